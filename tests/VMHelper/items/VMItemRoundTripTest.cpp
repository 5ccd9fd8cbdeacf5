// Every entry of one layout that holds every item kind: the entry becomes an
// item, and the item writes the entry back. Kinds that keep less than their
// entry holds are listed with exactly what they change; kinds without an item
// class make none.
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
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "support/WorldTest.h"

using F = VMLayoutFormat;
using plat::Json;

namespace {

const std::filesystem::path kEveryKind = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/items/every-kind.layout.json";

Json everyKindLayout() {
  std::ifstream in(kEveryKind);
  std::stringstream text;
  text << in.rdbuf();
  plat::JsonReading reading = plat::readJson(text.str(), "the every-kind layout");
  EXPECT_TRUE(reading.value) << (reading.error ? reading.error->message() : "");
  return F::layoutOf(reading.value.value_or(Json::object()));
}

// One entry of the layout: its section, its place there ("4", "mouseXY",
// "#2" for the third element of an array section, "" for the touchpad) and
// its value.
struct EntryPlace {
  std::string section;
  std::string member;
  Json entry;
  std::string name() const { return section + "/" + member; }
};

std::vector<EntryPlace> placesOf(const Json& layout) {
  std::vector<EntryPlace> places;
  for (const char* section : {F::kKeysConfig, F::kJoySticksConfig, F::kMouseConfig})
    for (auto& [member, entry] : F::keyedEntries(F::sectionOf(layout, section)))
      places.push_back({section, member, entry});
  for (const char* section : {F::kDpadsConfig, F::kCombinedKeysConfig}) {
    const auto entries = F::listedEntries(F::sectionOf(layout, section));
    for (std::size_t i = 0; i < entries.size(); ++i) places.push_back({section, "#" + std::to_string(i), entries[i]});
  }
  places.push_back({F::kTouchpadConfig, "", F::sectionOf(layout, F::kTouchpadConfig)});
  return places;
}

// What the lossy kinds change, as a merge patch on the original entry.
const std::map<std::string, Json> kChanged = {
    // A plain click has one point: "up" is written on the "down" point.
    {"keysConfig/19", Json::parse(R"({"normal": {"up": [{"touchType": "up", "x": 10, "y": 10}]}})")},
    // The skill point is also the rotation centre.
    {"keysConfig/20", Json::parse(R"({"moba": {"x_rotationCenter": 500, "y_rotationCenter": 300}})")},
    // Whole degrees, and a swipe that moves.
    {"keysConfig/21", Json::parse(R"({"swipeMode": {"angle": 45, "speed": 1}})")},
    // Gestures replay at speed 1.
    {"keysConfig/22", Json::parse(R"({"touchRecord": {"speed": 1}})")},
    // The view control's re-touch delay is the game's own (none here).
    {"joySticksConfig/1", Json::parse(R"({"fps": {"retouchDelayTime": 0}})")},
};

// Entries whose kind has no item: the editor leaves them out.
const std::set<std::string> kWithoutItem = {
    "keysConfig/23",          // "smobaScan"
    "keysConfig/24",          // "mfi"
    "dpadsConfig/#1",         // "mfi": an emulated-controller d-pad
    "mouseConfig/mouseLeft",  // no wheel notch, no view control
    "combinedKeysConfig/#0",  // "setting": the store writes the function key
    "combinedKeysConfig/#4",  // "swipeMode"
};

}  // namespace

class VMItemRoundTripTest : public WorldTest {};

TEST_F(VMItemRoundTripTest, EveryEntryOfALayoutComesBackFromItsItemAsItWasOrWithItsListedChanges) {
  const Json layout = everyKindLayout();
  const std::vector<EntryPlace> places = placesOf(layout);
  ASSERT_FALSE(places.empty());

  // The view controls write the fire keys of the registry, so all items are
  // in it before any writes.
  auto registry = VMTouchItemManager::sharedManager();
  std::map<std::string, std::shared_ptr<VMDragItem>> items;
  for (const EntryPlace& place : places) {
    auto item = VMItemKinds::itemForEntry(place.section, place.member, place.entry);
    EXPECT_EQ(item == nullptr, kWithoutItem.count(place.name()) == 1) << place.name();
    if (!item) continue;
    EXPECT_EQ(item->configType(), place.section) << place.name();
    items[place.name()] = item;
    registry->allTouchItem().push_back(item);
  }

  std::set<std::string> patchesUsed;
  for (const EntryPlace& place : places) {
    auto it = items.find(place.name());
    if (it == items.end()) continue;
    Json expected = place.entry;
    if (auto patch = kChanged.find(place.name()); patch != kChanged.end()) {
      expected.merge_patch(patch->second);
      patchesUsed.insert(place.name());
    }
    EXPECT_EQ(it->second->layoutEntry(registry->fireKeys()), expected) << place.name();
  }
  EXPECT_EQ(patchesUsed.size(), kChanged.size());

  const Json global = F::sectionOf(layout, F::kGlobalConfig);
  EXPECT_EQ(VMItemKinds::magicLineForSection(global)->layoutEntry(), global[F::kWzryLines]);
}

TEST_F(VMItemRoundTripTest, TheLayoutHoldsAnEntryOfEveryItemClass) {
  std::set<std::string> classes;
  for (const EntryPlace& place : placesOf(everyKindLayout()))
    if (auto item = VMItemKinds::itemForEntry(place.section, place.member, place.entry))
      classes.insert(item->className());
  // The touchpad section holds one entry: its other kind stands beside it.
  classes.insert(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", Json::parse(R"({"mode": "normal", "normal": {}})"))
                     ->className());
  EXPECT_EQ(classes, (std::set<std::string>{
                         "VMKeyNormalItem",
                         "VMKeyPressItem",
                         "VMKeyTwoPointItem",
                         "VMKeyMultiClickItem",
                         "VMKeyDivideClickItem",
                         "VMKeyDivideMultiClickItem",
                         "VMTouchResetItem",
                         "VMKeyMobaItem",
                         "VMKeyFireItem",
                         "VMKeySmobaMapItem",
                         "VMKeyFPSViewItem",
                         "VMKeySwipeItem",
                         "VMKeyTouchRecordItem",
                         "VMJoyStickNormalItem",
                         "VMJoyStickFpsItem",
                         "VMDpadNormalItem",
                         "VMMouseFPSItem",
                         "VMMouseScrollItem",
                         "VMMouseScrollModeItem",
                         "VMTPadStickItem",
                         "VMTPadMouseItem",
                         "VMCombineKeyNormalItem",
                         "VMCombineKeyTwoPointItem",
                         "VMCombineKeyMultiClickItem",
                     }));
}

// The native-mode mouse drives the emulated controller's stick: read as the
// view-control mouse it has no view point, and the editor's next save made
// it a view control holding its finger at the screen's corner.
TEST_F(VMItemRoundTripTest, AnEmulatedControllerMouseMakesNoItem) {
  for (const char* kind : {"mfi", "gs"}) {
    const Json entry = {{"switchModeKey", "27"},
                        {"switchMode2Key", "-1"},
                        {"normalMouse", {{"v", "1"}, {"clickKeyId", "25"}}},
                        {"specialMouse", {{"specialMode", kind}, {kind, {{"v", "2"}, {"stickId", "1"}}}}}};
    EXPECT_EQ(VMItemKinds::itemForEntry(F::kMouseConfig, F::kMouseXY, entry), nullptr) << kind;
  }
}

TEST_F(VMItemRoundTripTest, ATouchpadStickEntryComesBackWithThePadsOwnKeysAndItsSlowAndRunKeys) {
  const Json entry = Json::parse(R"({"mode": "normal", "normal": {"x": 150, "y": 260, "r": 75, "modeSwitchKey": 14,
                                     "mouseClickKey": 12, "mouse_v": 1.5, "slowModeKeyId": "8",
                                     "lockSlowModeKeyId": "-1", "slowFactor": 0.25, "runModeKeyId": "-1",
                                     "lockRunModeKeyId": "9", "runFactor": 1.5, "detail": "pad"}})");
  EXPECT_EQ(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", entry)->layoutEntry({}), entry);
  // Keys the pad does not have are not kept: the writer names the pad's own.
  Json otherKeys = entry;
  otherKeys["normal"]["modeSwitchKey"] = 3;
  otherKeys["normal"]["mouseClickKey"] = 4;
  EXPECT_EQ(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", otherKeys)->layoutEntry({}), entry);
}

TEST_F(VMItemRoundTripTest, ATouchpadStickEntryWithoutSlowAndRunKeysReadsAsNoKeysWithTheNewItemsFactors) {
  const Json entry = Json::parse(R"({"mode": "normal", "normal": {"x": 150, "y": 260, "r": 75, "modeSwitchKey": 14,
                                     "mouseClickKey": 12, "mouse_v": 1.5, "detail": "pad"}})");
  const auto item =
      std::dynamic_pointer_cast<VMTPadStickItem>(VMItemKinds::itemForEntry(F::kTouchpadConfig, "", entry));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(std::vector<std::string>({item->slowSetp1(), item->slowSetp2(), item->runSetp1(), item->runSetp2()}),
            std::vector<std::string>(4, "-1"));
  EXPECT_DOUBLE_EQ(item->slowFactor(), 0.1);
  EXPECT_DOUBLE_EQ(item->runFactor(), 1.0);
}

TEST_F(VMItemRoundTripTest, AnEntryWithANumberBeyondTheFloatRangeMakesNoItem) {
  struct Row {
    const char* section;
    const char* member;
    const char* entry;
    const char* key;
  };
  const std::vector<Row> rows = {
      {"keysConfig", "4", R"({"keyType": "pressClick", "pressClick": {"x": "1e39", "y": 2}})", "x"},
      {"keysConfig", "8", R"({"keyType": "divideClick", "divideClick": {"points": [{"x": 1, "y": -1e39}]}})", "y"},
      {"joySticksConfig", "0", R"({"joyStickType": "normal", "normal": {"r": 1e40}})", "r"},
      {"combinedKeysConfig", "", R"({"type": "normal", "normal": {"x": 1e39, "keys": ["15", "40"]}})", "x"},
  };
  for (const Row& row : rows) {
    plat::LogCapture log;
    EXPECT_EQ(VMItemKinds::itemForEntry(row.section, row.member, Json::parse(row.entry)), nullptr) << row.entry;
    EXPECT_TRUE(log.contains(std::string("\"") + row.key + "\" is no finite number")) << row.entry;
  }
  // The largest float is a number like any other.
  EXPECT_NE(VMItemKinds::itemForEntry("keysConfig", "4",
                                      Json::parse(R"({"keyType": "pressClick", "pressClick": {"x": 3.4e38}})")),
            nullptr);
}
