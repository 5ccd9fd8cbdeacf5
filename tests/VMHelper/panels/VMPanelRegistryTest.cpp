// Every item kind the editor can show gets a settings panel: the registry
// answers the panel class named after the item's class, its nib makes that
// panel, and the host hands it the block its kind needs. A kind whose panel
// is not built yet is listed by name below, and nowhere else.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMItemKinds.h"
#include "VMHelper/panels/VMPanelRegistry.h"
#include "VMHelper/panels/VMPanelView.h"
#include "platform/foundation/JsonReader.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

// Every item kind: its section, class, the block its panel is handed and
// its panel's height on the 812 x 375 screen of the tests (0: the shorter
// side).
struct PanelKind {
  const char* section;
  const char* itemClass;
  VMPanelBlock block;
  double height;
};
constexpr VMPanelBlock kNone = VMPanelBlock::None;
constexpr VMPanelBlock kRadius = VMPanelBlock::Radius;
const PanelKind kEveryPanelKind[] = {
    {"keysConfig", "VMKeyNormalItem", kNone, 430},
    {"keysConfig", "VMKeyMobaItem", kRadius, 287},
    {"keysConfig", "VMKeyFireItem", kNone, 205},
    {"keysConfig", "VMKeyMultiClickItem", kNone, 299},
    {"keysConfig", "VMKeyTwoPointItem", kNone, 558},
    {"keysConfig", "VMKeySmobaMapItem", kNone, 217},
    {"keysConfig", "VMKeyFPSViewItem", kRadius, 407},
    {"keysConfig", "VMTouchResetItem", kNone, 375},
    {"keysConfig", "VMKeyTouchRecordItem", VMPanelBlock::Recorder, 375 - 44},
    {"keysConfig", "VMKeyPressItem", kNone, 375},
    {"keysConfig", "VMKeySwipeItem", kRadius, 286},
    {"keysConfig", "VMKeyDivideMultiClickItem", kNone, 299},
    {"keysConfig", "VMKeyDivideClickItem", kNone, 434},
    {"joySticksConfig", "VMJoyStickNormalItem", kRadius, 457},
    {"joySticksConfig", "VMJoyStickFpsItem", kRadius, 481},
    {"dpadsConfig", "VMDpadNormalItem", kRadius, 632},
    {"mouseConfig", "VMMouseFPSItem", kRadius, 859},
    {"mouseConfig", "VMMouseScrollItem", kNone, 150},
    {"mouseConfig", "VMMouseScrollModeItem", kRadius, 286},
    {"combinedKeysConfig", "VMCombineKeyNormalItem", kNone, 430},
    {"combinedKeysConfig", "VMCombineKeyTwoPointItem", kNone, 566},
    {"combinedKeysConfig", "VMCombineKeyMultiClickItem", kNone, 293},
    {"touchpadConfig", "VMTPadStickItem", kRadius, 263},
    {"touchpadConfig", "VMTPadMouseItem", kRadius, 596},
};

// One item of every kind, read from the layout that holds every kind.
std::map<std::string, std::shared_ptr<VMDragItem>> itemOfEveryKind() {
  using F = VMLayoutFormat;
  std::ifstream in(std::filesystem::path(VM_TESTS_DIR) / "VMHelper/items/every-kind.layout.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json layout = F::layoutOf(plat::readJson(text.str(), "the every-kind layout").value.value_or(Json::object()));
  std::map<std::string, std::shared_ptr<VMDragItem>> items;
  auto keep = [&](std::shared_ptr<VMDragItem> item) {
    if (item) items.emplace(item->className(), std::move(item));
  };
  for (const char* section : {F::kKeysConfig, F::kJoySticksConfig, F::kMouseConfig})
    for (auto& [member, entry] : F::keyedEntries(F::sectionOf(layout, section)))
      keep(VMItemKinds::itemForEntry(section, member, entry));
  for (const char* section : {F::kDpadsConfig, F::kCombinedKeysConfig})
    for (const Json& entry : F::listedEntries(F::sectionOf(layout, section)))
      keep(VMItemKinds::itemForEntry(section, "", entry));
  keep(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", F::sectionOf(layout, F::kTouchpadConfig)));
  // The touchpad section holds one entry: its other kind stands beside it.
  keep(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", Json::parse(R"({"mode": "normal", "normal": {}})")));
  return items;
}

}  // namespace

class VMPanelRegistryTest : public WorldTest {};

TEST_F(VMPanelRegistryTest, EveryItemKindTheEditorCanShowHasARowHere) {
  std::set<std::string> listed;
  for (const PanelKind& kind : kEveryPanelKind) listed.insert(kind.itemClass);
  std::set<std::string> made;
  for (const auto& [itemClass, item] : itemOfEveryKind()) made.insert(itemClass);
  EXPECT_EQ(made, listed);
}

TEST_F(VMPanelRegistryTest, EveryItemKindGetsThePanelNamedAfterItsClassWithItsBlockAndHeight) {
  const auto items = itemOfEveryKind();
  for (const PanelKind& kind : kEveryPanelKind) {
    SCOPED_TRACE(kind.itemClass);
    const auto found = items.find(kind.itemClass);
    ASSERT_NE(found, items.end());
    const VMDragItem& item = *found->second;
    EXPECT_EQ(item.configType(), kind.section);
    const VMPanelRegistry::Entry* entry = VMPanelRegistry::entryForItem(item);
    ASSERT_NE(entry, nullptr) << "no panel for this item kind";
    const std::string panelClass = VMPanelRegistry::panelClassForItemClass(kind.itemClass);
    EXPECT_EQ(entry->description.panelClass, panelClass);
    EXPECT_EQ(entry->description.itemClass, std::string(kind.itemClass));
    EXPECT_EQ(entry->description.block, kind.block);
    auto panel = entry->make();
    ASSERT_NE(panel, nullptr) << "its nib makes no panel";
    EXPECT_EQ(panel->className(), panelClass);
    EXPECT_DOUBLE_EQ(panel->frame().size.width, 812.0 / 3 * 2);
    EXPECT_DOUBLE_EQ(panel->frame().size.height, kind.height == 0 ? 375 : kind.height);
  }
}

TEST_F(VMPanelRegistryTest, TheDpadSectionTakesItsPanelWhateverTheItemsClassAndOtherSectionsNone) {
  auto stray = std::make_shared<VMDragItem>();
  stray->setConfigType(VMLayoutFormat::kDpadsConfig);
  const auto* entry = VMPanelRegistry::entryForItem(*stray);
  ASSERT_NE(entry, nullptr) << "any class of the d-pad section";

  for (const char* section : {"globalConfig", "", "keysconfig"}) {
    auto item = newItem<VMDragItem>();
    item->setConfigType(section);
    EXPECT_EQ(VMPanelRegistry::entryForItem(*item), nullptr) << section;
  }
  // A key-section item of a class its section does not list: no panel.
  auto keyOfNoKind = newItem<VMDragItem>();
  keyOfNoKind->setConfigType(VMLayoutFormat::kKeysConfig);
  EXPECT_EQ(VMPanelRegistry::entryForItem(*keyOfNoKind), nullptr);
}

TEST_F(VMPanelRegistryTest, APanelClassIsItsItemClassWithViewForItem) {
  EXPECT_EQ(VMPanelRegistry::panelClassForItemClass("VMKeyPressItem"), "VMKeyPressView");
  EXPECT_EQ(VMPanelRegistry::panelClassForItemClass("VMKeyFPSViewItem"), "VMKeyFPSViewView");
  EXPECT_EQ(VMPanelRegistry::panelClassForItemClass("VMTPadMouseItem"), "VMTPadMouseView");
}

TEST_F(VMPanelRegistryTest, EachRowKindHasItsStepAndFormat) {
  const struct {
    VMValueRowKind kind;
    double step;
    const char* format;
    bool truncates;
  } kinds[] = {
      {VMValueRowKind::WholeNumber, 1, "%.0f", false},
      {VMValueRowKind::Integer, 1, "%d", true},
      {VMValueRowKind::Hundredths, 0.01, "%.2f", false},
      {VMValueRowKind::Thousandths, 0.001, "%.3f", false},
  };
  for (const auto& k : kinds) {
    const VMValueRowKindInfo info = valueRowKindInfo(k.kind);
    EXPECT_DOUBLE_EQ(info.step, k.step) << k.format;
    EXPECT_STREQ(info.format, k.format);
    EXPECT_EQ(info.truncates, k.truncates) << k.format;
  }
}

namespace {

// Every value row of every panel of an item kind: its panel, the property it
// writes with its companions, its kind (step and format), its preview and the
// range its code sets ("nib" when the nib's). Whoever adds a panel with rows
// adds them here.
// (The free-look key's speed row is its panel's own: its step follows the
// device kind.)
const std::vector<std::string> kEveryValueRow = {
    "VMKeyMultiClickView mutClickInterval %.0f nib",
    "VMCombineKeyMultiClickView mutClickInterval %.0f nib",
    "VMKeyDivideMultiClickView mutClickInterval %.0f nib",
    "VMKeySwipeView len+dottedCircleR %.0f line nib",
    "VMKeySwipeView speed %d nib",
    "VMMouseScrollModeView len+dottedCircleR %.0f line nib",
    "VMMouseScrollModeView speed %d nib",
    "VMKeyMobaView mobaR+dottedCircleR %.0f ring nib",
    "VMKeyFPSViewView fpsViewR+dottedCircleR %.0f ring nib",
    "VMKeySmobaMapView mapV %.0f nib",
    "VMKeyFireView fireR+dottedCircleR %.0f nib",
    "VMDpadNormalView dpadR+r+dottedCircleR %.0f ring nib",
    "VMJoyStickFpsView aimModeV %.2f nib",
    "VMJoyStickFpsView joystickR+r+dottedCircleR %.0f ring nib",
    "VMJoyStickFpsView joystickV %.2f nib",
    "VMJoyStickNormalView joystickR+r+dottedCircleR %.0f ring nib",
    "VMMouseFPSView aimModeV %.2f nib",
    "VMMouseFPSView mouseR+dottedCircleR %.0f ring nib",
    "VMMouseFPSView mouseSpeialV %.3f nib",
    "VMMouseFPSView mouseV %.2f nib",
    "VMMouseFPSView speed %d nib",
    "VMTPadMouseView aimModeV %.2f nib",
    "VMTPadMouseView mouseR+r+dottedCircleR %.0f ring nib",
    "VMTPadMouseView mouseSpeialV %.3f nib",
    "VMTPadMouseView mouseV %.2f nib",
    "VMTPadStickView joystickR+r+dottedCircleR %.0f ring nib",
    "VMTPadStickView pointV %.2f nib",
};

std::string rowText(const VMPanelDescription& panel, const VMValueRow& row) {
  std::string text = std::string(panel.panelClass) + " " + row.property.name;
  for (const VMItemNumber& companion : row.companions) text += "+" + std::string(companion.name);
  const VMValueRowKindInfo info = valueRowKindInfo(row.kind);
  text += std::string(" ") + info.format;
  text += row.preview == VMRowPreview::Ring ? " ring" : row.preview == VMRowPreview::Line ? " line" : "";
  std::ostringstream range;
  if (row.minimum && row.maximum)
    range << " " << *row.minimum << ".." << *row.maximum;
  else
    range << " nib";
  return text + range.str();
}

}  // namespace

TEST_F(VMPanelRegistryTest, TheValueRowsOfThePanelsAreTheOnesListedHere) {
  std::set<std::string> itemKinds;
  for (const PanelKind& kind : kEveryPanelKind) itemKinds.insert(std::string(kind.section) + " " + kind.itemClass);
  std::vector<std::string> rows;
  for (const VMPanelRegistry::Entry* entry : VMPanelRegistry::entries()) {
    // Panels made for tests edit no item kind of the editor.
    if (!itemKinds.count(std::string(entry->description.section) + " " + entry->description.itemClass)) continue;
    for (const VMValueRow& row : entry->description.rows) {
      rows.push_back(rowText(entry->description, row));
      EXPECT_TRUE(row.preview == VMRowPreview::None || (row.touchDown && row.touchUpInside && row.touchUpOutside))
          << rows.back() << ": a preview row needs its three touch actions";
    }
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> listed = kEveryValueRow;
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(rows, listed);
}
