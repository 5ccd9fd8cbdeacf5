#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMKeyPressItem.h"
#include "VMHelper/items/VMTIDetail.h"
#include "VMHelper/items/VMTouchResetItem.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/panels/VMKeyPressView.h"
#include "VMHelper/panels/VMPanelView.h"
#include "VMHelper/panels/VMTouchResetView.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/render/Renderer.h"
#include "sim/devices/SimGamepad.h"
#include "support/EditorInGame.h"
#include "support/ReferencePicture.h"
#include "support/ShownText.h"

using plat::Json;
using plat::Point;

// Items of no kind of the layouts, in the key section, with panels of their
// own: what the host does with a ring preview and with the gesture
// recorder's block, before the panels of those kinds exist. They are in no
// candidate list, so no row is their own.
inline constexpr char kDetailHostTestItemName[] = "VMDetailHostTestItem";
inline constexpr char kDetailHostTestViewName[] = "VMDetailHostTestView";
inline constexpr char kDetailRecorderTestItemName[] = "VMDetailRecorderTestItem";
inline constexpr char kDetailRecorderTestViewName[] = "VMDetailRecorderTestView";

template <const char* Name>
class VMDetailTestItem : public VMDragItem {
 public:
  VMDetailTestItem() : VMDragItem(Name) {}
};
template <const char* Name>
class VMDetailTestView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = Name;
  VMDetailTestView() : VMPanelView(kPanelClass) {}
};
using VMDetailHostTestItem = VMDetailTestItem<kDetailHostTestItemName>;
using VMDetailHostTestView = VMDetailTestView<kDetailHostTestViewName>;
using VMDetailRecorderTestItem = VMDetailTestItem<kDetailRecorderTestItemName>;
using VMDetailRecorderTestView = VMDetailTestView<kDetailRecorderTestViewName>;

namespace {

const std::filesystem::path kDetailPictures = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures";

const char* const kDetailHostTestNib = R"({"objects": [{"id": "panel", "class": "VMDetailHostTestView",
  "frame": [0, 0, 541, 200], "properties": {"backgroundColor": [244, 244, 244]}, "subviews": [
    {"id": "info", "class": "UILabel", "frame": [8, 8, 520, 30]},
    {"id": "value", "class": "UILabel", "frame": [8, 50, 60, 30]},
    {"id": "r", "class": "UISlider", "frame": [120, 50, 300, 30],
     "properties": {"minimumValue": 20, "maximumValue": 200}}]}],
  "outlets": [{"object": "panel", "name": "infoLabel", "destination": "info"},
    {"object": "panel", "name": "rSlider", "destination": "r"},
    {"object": "panel", "name": "rValueLabel", "destination": "value"}],
  "actions": [{"control": "r", "event": "valueChanged", "target": "panel", "selector": "rSliderChanged:"},
    {"control": "r", "event": "touchDown", "target": "panel", "selector": "rSliderTouchDownAction:"},
    {"control": "r", "event": "touchUpInside", "target": "panel", "selector": "rSliderTouchUpInsideAction:"},
    {"control": "r", "event": "touchUpOutside", "target": "panel", "selector": "rSliderTouchUpOutside:"}]})";

std::shared_ptr<VMPanelView> makeDetailHostTestView() {
  return plat::Nib::loadText(kDetailHostTestNib, "VMDetailHostTestView.nib.json", nullptr, nullptr)
      .first<VMPanelView>();
}

const VMPanelClass<VMDetailHostTestView> kVMDetailHostTestViewPanel(
    VMPanelDescription(VMDetailHostTestView::kPanelClass, "VMDetailHostTestItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(200))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMValueRow(VMValueRowKind::WholeNumber, itemRadius(), "rSlider", "rValueLabel",
                              "rSliderChanged:", "minusButtonClicked:", "plusButtonClicked:")
                       .writing(itemDottedCircleR())
                       .previewing(VMRowPreview::Ring, "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:",
                                   "rSliderTouchUpOutside:")}),
    [](auto&) {}, plat::NibRole::None, makeDetailHostTestView);

std::shared_ptr<VMPanelView> makeDetailRecorderTestView() {
  return plat::Nib::loadText(R"({"objects": [{"id": "panel", "class": "VMDetailRecorderTestView"}]})",
                             "VMDetailRecorderTestView.nib.json", nullptr, nullptr)
      .first<VMPanelView>();
}

const VMPanelClass<VMDetailRecorderTestView> kVMDetailRecorderTestViewPanel(
    VMPanelDescription(VMDetailRecorderTestView::kPanelClass, "VMDetailRecorderTestItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::shorterSide(-44))
        .withBlock(VMPanelBlock::Recorder),
    [](auto&) {}, plat::NibRole::None, makeDetailRecorderTestView);

// A kind-"0" layout: key A (4) taps (300, 200), key B (5) is a press click
// at (500, 150), key Y (7) a touch reset at (600, 260).
Json detailLayout() {
  return {
      {"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
      {"data",
       {{"keysConfig",
         {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"backpackMode", "0"}}}}},
          {"5", {{"keyType", "pressClick"}, {"pressClick", {{"x", 500}, {"y", 150}, {"detail", ""}}}}},
          {"7", {{"keyType", "touchreset"}, {"touchreset", {{"x", 600}, {"y", 260}, {"detail", ""}}}}}}}}}};
}

}  // namespace

class VMTouchItemDetailSettingViewControllerTest : public EditorInGameTest {
 protected:
  void startEditor() { openEditorWith(detailLayout()); }
  // The detail screen of an item no button shows, opened as the editor opens one.
  void presentDetailOf(const std::shared_ptr<VMDragItem>& item) {
    auto detailOf = std::make_shared<VMTIDetail>();
    detailOf->initWithTouchItem(item);
    detail = std::make_shared<VMTouchItemDetailSettingViewController>();
    detail->setDetailManager(detailOf);
    editor()->presentViewController(detail, false);
    world.runUntilIdle();
    column = detail->rightScrollView();
    panel = detail->panel();
  }
  // The row's cell as the table shows it, scrolled into view first.
  std::shared_ptr<plat::TableViewCell> row(long index) const {
    const auto path = plat::IndexPath::indexPathForRow(index, 0);
    detail->leftTableView()->scrollToRowAtIndexPath(path, plat::TableViewScrollPosition::Middle, false);
    return detail->leftTableView()->cellForRowAtIndexPath(path);
  }
  std::vector<std::string> rowTitles() const {
    std::vector<std::string> titles;
    for (long i = 0; i < detail->leftTableView()->numberOfRowsInSection(0); ++i)
      titles.push_back(row(i)->textLabel()->text());
    return titles;
  }
  long rowTitled(const std::string& title) const {
    const auto titles = rowTitles();
    return static_cast<long>(std::find(titles.begin(), titles.end(), title) - titles.begin());
  }
  void pickRow(long index) {
    auto cell = row(index);
    ASSERT_NE(cell, nullptr);
    fingers.tap(centreOnScreen(*cell));
    world.advance(0.2);
  }
  static std::shared_ptr<VMDragItem> registryItemOfKey(const std::string& key) {
    return firstItemWhere([&](const VMDragItem& item) {
      return item.configType() == VMLayoutFormat::kKeysConfig && item.touchIDText() == key;
    });
  }
  static Json storedKeyEntry(const char* key) {
    return plat::valueFor(
        plat::valueFor(plat::valueFor(VMTouchDataManager::sharedManager()->currentDataDict(), "data"), "keysConfig"),
        key);
  }
};

TEST_F(VMTouchItemDetailSettingViewControllerTest, ATapOnAButtonShowsTheKindsOfItsKeyAndThePanelOfItsKind) {
  startEditor();
  openDetailAt({500, 150});
  // Its own row at the top of the list, the press click's panel with its point.
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kDetailPictures / "item-detail-press-click.png");
  EXPECT_EQ(VMTouchManager::sharedManager()->touchDetailSettingViewLoadST(), VMScreenLoadState::Shown);
  const auto item = detail->detailManager()->item();
  ASSERT_TRUE(item->isMemberOfClass("VMKeyPressItem"));
  EXPECT_EQ(rowTitles().size(), detail->detailManager()->items()->size());
  const long own = rowTitled(item->keyTypeName());
  ASSERT_LT(own, static_cast<long>(rowTitles().size()));
  EXPECT_EQ(row(own)->backgroundColor(), VMTouchItemDetailSettingViewController::kCurrentRowBackground);
  EXPECT_EQ(row(own)->textLabel()->textColor(), plat::Color::black());
  EXPECT_EQ(row(own == 0 ? 1 : 0)->textLabel()->textColor(), VMTouchItemDetailSettingViewController::kDimText);
  const auto icon = row(own)->imageView()->image();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixelWidth(), 90u) << "redrawn at 30 points, 3 pixels per point";
  EXPECT_EQ(icon->pixelHeight(), 90u);
  EXPECT_EQ(detail->iconButton()->titleForState(plat::ControlStateNormal), "B");
  EXPECT_EQ(detail->iconButton()->titleColorForState(plat::ControlStateNormal), plat::Color::rgb(255, 0, 0));
  EXPECT_EQ(detail->rightTitleLabel()->text(), item->keyTypeName());

  auto pressPanel = std::dynamic_pointer_cast<VMKeyPressView>(panel);
  ASSERT_NE(pressPanel, nullptr);
  EXPECT_EQ(pressPanel->infoLabel()->text(), item->keyTypeInfo());
  EXPECT_EQ(pressPanel->xLabel()->text(), "X:500.00");
  EXPECT_EQ(pressPanel->yLabel()->text(), "Y:150.00");
  EXPECT_EQ(detail->rightScrollView()->frame(), plat::Rect::make(812.0 / 3, 44, 812.0 / 3 * 2, 375 - 44));
  EXPECT_DOUBLE_EQ(detail->rightScrollView()->contentSize().height, 375);

  // While the screen is open a key press makes no button in the editor.
  key(6, true);
  key(6, false);
  EXPECT_EQ(editor()->pendingButton(), nullptr);
}

TEST_F(VMTouchItemDetailSettingViewControllerTest, AnotherKindTakesTheKeyAndPointAndBackStoresItAndTheKeyPlaysAsIt) {
  startEditor();
  openDetailAt({500, 150});
  const auto before = detail->detailManager()->item();
  const auto reset = newItem<VMTouchResetItem>();
  pickRow(rowTitled(reset->keyTypeName()));
  const auto picked = detail->detailManager()->item();
  ASSERT_TRUE(picked->isMemberOfClass("VMTouchResetItem"));
  EXPECT_EQ(picked->touchIDText(), "5");
  EXPECT_DOUBLE_EQ(picked->x(), 500);
  EXPECT_DOUBLE_EQ(picked->y(), 150);
  const auto items = editorItems();
  EXPECT_EQ(std::count(items.begin(), items.end(), picked), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), before), 0) << "the old item left the registry";
  EXPECT_NE(std::dynamic_pointer_cast<VMTouchResetView>(detail->panel()), nullptr);
  EXPECT_EQ(detail->rightTitleLabel()->text(), picked->keyTypeName());

  tap(*detail->backButton());
  EXPECT_EQ(VMTouchManager::sharedManager()->touchDetailSettingViewLoadST(), VMScreenLoadState::Shown)
      << "the screen counts as open until its dismissal has ended";
  EXPECT_EQ(plat::stringFor(storedKeyEntry("5"), "keyType"), VMLayoutFormat::kTouchReset) << "stored before that";
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(VMTouchManager::sharedManager()->touchDetailSettingViewLoadST(), VMScreenLoadState::Closed);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(registryItemOfKey("5")->className(), "VMTouchResetItem") << "the editor rebuilt from the stored layout";

  // In play the key no longer taps its point.
  pressKeyboardSettingsKey();  // closes the editor
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
  const std::size_t seen = game.events().size();
  key(5, true);
  key(5, false);
  world.advance(0.5);
  for (std::size_t i = seen; i < game.events().size(); ++i)
    for (const auto& touch : game.events()[i].touches)
      EXPECT_FALSE(touch.phase == plat::TouchPhase::Began && touch.x == 500 && touch.y == 150)
          << "the press click is gone";
  key(4, true);
  key(4, false);
  EXPECT_GT(game.events().size(), seen) << "the layout in play is the stored one";
}

TEST_F(VMTouchItemDetailSettingViewControllerTest, AKindPickedAfterThePadWentAwayKeepsTheRestOfTheLayout) {
  startEditor();
  openDetailAt({500, 150});
  // The pad's battery gives out while the screen is open: the editor turns
  // to its no-device tab behind the screen, which stays.
  const Json connected = VMTouchBluetoothManager::sharedManager()->connectedController();
  ASSERT_FALSE(connected.empty());
  pads.switchOff(plat::stringFor(connected.front(), "deviceId"));
  world.advance(2.0);
  ASSERT_FALSE(VMTouchBluetoothManager::sharedManager()->isConnectedController());
  ASSERT_NE(detail->presentingViewController(), nullptr) << "the screen is still up";

  // The player goes on: B becomes a touch reset, and back stores the layout.
  pickRow(rowTitled(newItem<VMTouchResetItem>()->keyTypeName()));
  tap(*detail->backButton());
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(plat::stringFor(storedKeyEntry("5"), "keyType"), VMLayoutFormat::kTouchReset);
  EXPECT_EQ(plat::stringFor(storedKeyEntry("4"), "keyType"), "normal") << "A is still in the layout";
  EXPECT_EQ(plat::stringFor(storedKeyEntry("7"), "keyType"), VMLayoutFormat::kTouchReset) << "Y too";
}

namespace {
struct TakenAwayCase {
  plat::Size screen;
  bool byBackButton;  // tapped by another finger; else a second pad comes and goes
};
void PrintTo(const TakenAwayCase& c, std::ostream* os) {
  *os << onScreenName(c.byBackButton ? "back" : "pad", c.screen);
}
}  // namespace

class VMTouchItemDetailTakenAwayTest : public VMTouchItemDetailSettingViewControllerTest,
                                       public ::testing::WithParamInterface<TakenAwayCase> {
 protected:
  void SetUp() override {
    VMTouchItemDetailSettingViewControllerTest::SetUp();
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(GetParam().screen));
  }
};

// A finger rests on the touch-reset row of B's kinds when the screen goes
// (the editor stores the layout and rebuilds its items); it is lifted there.
TEST_P(VMTouchItemDetailTakenAwayTest, ARowLetGoAfterTheScreenWentChangesNoKeyOfTheLayout) {
  startEditor();
  openDetailAt({500, 150});
  const auto cell = row(rowTitled(newItem<VMTouchResetItem>()->keyTypeName()));
  ASSERT_NE(cell, nullptr);
  const int finger = fingers.down(centreOnScreen(*cell));
  world.advance(0.05);
  if (GetParam().byBackButton) {
    tap(*detail->backButton());
  } else {
    const std::string second = pads.connect(sim::SimGamepad::make(sim::GamepadModel::W5));
    ASSERT_FALSE(second.empty());
    pads.switchOff(second);
  }
  world.advance(2.0);
  ASSERT_EQ(editor()->presentedViewController(), nullptr) << "the screen went";
  fingers.up(finger);
  world.advance(0.5);

  std::vector<std::string> kindsOfB;
  for (const auto& item : editorItems())
    if (item->configType() == VMLayoutFormat::kKeysConfig && item->touchIDText() == "5")
      kindsOfB.push_back(item->keyType());
  EXPECT_EQ(kindsOfB, std::vector<std::string>{"pressClick"}) << "B is one item, of the kind its button shows";
  // A moved: the layout is stored with B as the player sees it.
  fingers.drag({300, 200}, {320, 220});
  world.advance(0.5);
  EXPECT_EQ(plat::stringFor(storedKeyEntry("5"), "keyType"), "pressClick");
}

INSTANTIATE_TEST_SUITE_P(Ways, VMTouchItemDetailTakenAwayTest,
                         ::testing::Values(TakenAwayCase{kDrawnFor, false}, TakenAwayCase{kSmallest, false},
                                           TakenAwayCase{kDrawnFor, true}));

TEST_F(VMTouchItemDetailSettingViewControllerTest, PickingTheCurrentRowTwiceKeepsOneCopyOfTheItemAtTheEnd) {
  startEditor();
  openDetailAt({500, 150});
  const auto item = detail->detailManager()->item();
  const long own = rowTitled(item->keyTypeName());
  pickRow(own);
  pickRow(own);
  const auto items = editorItems();
  EXPECT_EQ(std::count(items.begin(), items.end(), item), 1);
  EXPECT_EQ(items.back(), item);
  EXPECT_EQ(detail->detailManager()->item(), item);
}

TEST_F(VMTouchItemDetailSettingViewControllerTest, TheHeaderNamesTheKeyOfTheCurrentItem) {
  startEditor();
  openDetailAt({300, 200});
  auto header = detail->leftTableView()->headerViewForSection(0);
  ASSERT_NE(header, nullptr);
  std::vector<std::string> texts;
  header->walk([&](plat::View& view) {
    if (auto* label = dynamic_cast<plat::Label*>(&view)) texts.push_back(label->text());
  });
  EXPECT_EQ(texts, std::vector<std::string>{"请设置 A 的功能"});
}

TEST_F(VMTouchItemDetailSettingViewControllerTest,
       HoldingARadiusSliderMakesTheScreenTransparentOverTheRingUntilRelease) {
  startEditor();
  // The item of no listed kind, opened as the editor opens any item.
  auto item = newItem<VMDetailHostTestItem>();
  item->setConfigType(VMLayoutFormat::kKeysConfig);
  item->setTouchID("4");
  item->setName("A");
  item->setImage("keynormal");
  item->setKeyTypeInfo("半径预览");
  item->setX(300);
  item->setY(200);
  item->setR(60);
  presentDetailOf(item);
  for (long i = 0; i < detail->leftTableView()->numberOfRowsInSection(0); ++i)
    EXPECT_EQ(row(i)->backgroundColor(), plat::Color::whiteColor()) << "no row is the item's own";
  ASSERT_NE(panel, nullptr);
  auto slider = panel->outlet<plat::Slider>("rSlider");
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());

  const int finger = fingers.down(thumb);
  fingers.move(finger, {thumb.x + 40, thumb.y});
  EXPECT_DOUBLE_EQ(detail->view()->alpha(), 0.0);
  EXPECT_GT(item->r(), 60) << "the radius follows the finger";
  EXPECT_EQ(item->dottedCircleR(), item->r());
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kDetailPictures / "item-detail-radius-preview.png");
  fingers.up(finger);
  EXPECT_DOUBLE_EQ(detail->view()->alpha(), 1.0);
  EXPECT_EQ(panel->rIndicatorView()->superview(), nullptr) << "the ring went with the finger";
}

TEST_F(VMTouchItemDetailSettingViewControllerTest, TheScreenIsTransparentWhileThePanelsGestureRecorderIsUp) {
  startEditor();
  auto item = newItem<VMDetailRecorderTestItem>();
  item->setConfigType(VMLayoutFormat::kKeysConfig);
  item->setTouchID("4");
  presentDetailOf(item);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->rChangedBlock()) << "the recorder's block only";
  ASSERT_TRUE(panel->showOrCloseBlock());
  EXPECT_DOUBLE_EQ(panel->frame().size.height, 375 - 44);
  // What the gesture panel tells the host when its recorder shows and closes.
  panel->showOrCloseBlock()(true);
  EXPECT_DOUBLE_EQ(detail->view()->alpha(), 0.0);
  panel->showOrCloseBlock()(false);
  EXPECT_DOUBLE_EQ(detail->view()->alpha(), 1.0);
}

TEST_F(VMTouchItemDetailSettingViewControllerTest, TheListOpensScrolledToTheRowOfTheItemsKind) {
  startEditor();
  openDetailAt({600, 260});
  auto table = detail->leftTableView();
  const auto& items = *detail->detailManager()->items();
  const long own = std::find(items.begin(), items.end(), detail->detailManager()->item()) - items.begin();
  ASSERT_EQ(own, static_cast<long>(items.size()) - 1) << "the touch reset is the last kind";
  EXPECT_GT(table->contentOffset().y, 0);
  const auto cell = table->cellForRowAtIndexPath(plat::IndexPath::indexPathForRow(own, 0));
  ASSERT_NE(cell, nullptr) << "its row is in view without scrolling";
  EXPECT_EQ(cell->backgroundColor(), VMTouchItemDetailSettingViewController::kCurrentRowBackground);
  EXPECT_NE(std::dynamic_pointer_cast<VMTouchResetView>(detail->panel()), nullptr);
}

// ---- On every phone ----

namespace {
// The right stick's key pushed right, whose name is long: a click on it.
Json detailLongNameLayout(plat::Size screen) {
  Json data = {
      {"keysConfig",
       {{"19", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", 300}, {"y", 200}}}}, {"backpackMode", "0"}}}}}}}};
  return {{"info", {{"name", "长名"}, {"type", "1"}, {"kind", "0"}}}, {"data", placedOn(data, screen)}};
}
constexpr char kDetailLongKeyName[] = "leftJoy_right";
}  // namespace

// The detail screen of the long-named key, opened by a tap on its button, on
// the phone of the parameter.
class VMTouchItemDetailOnPhoneTest : public VMTouchItemDetailSettingViewControllerTest,
                                     public ::testing::WithParamInterface<plat::Size> {
 protected:
  void openLongNamedKey() {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(GetParam()));
    openEditorWith(detailLongNameLayout(GetParam()));
    const auto item = registryItemOfKey("19");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->name(), kDetailLongKeyName);
    openPanelOf(item);
  }
};

// The kinds take the left third and the panel the rest, as the panel's
// column begins there: the title bar above them is split at the same edge,
// a line on it, each side's views wholly on their side, the item's icon as
// far into the column on the smallest phone as on the one the nib is drawn
// for.
TEST_P(VMTouchItemDetailOnPhoneTest, TheKindsEndWhereThePanelBeginsAndTheTitleBarIsSplitThere) {
  openLongNamedKey();
  ASSERT_NE(detail, nullptr);
  const double longer = GetParam().width;
  const double edge = frameOnScreen(*column).minX();
  ASSERT_NEAR(edge, longer / 3, 0.01);
  const plat::Rect list = frameOnScreen(*detail->leftTableView());
  EXPECT_NEAR(list.minX(), 0, 0.01);
  EXPECT_NEAR(list.maxX(), edge, 0.5) << "the list reaches the panel and goes under it nowhere";

  bool lineAtTheEdge = false;
  detail->view()->walk([&](plat::View& view) {
    const plat::Rect r = frameOnScreen(view);
    if (&view == detail->view().get() || view.isHidden() ||
        r.minY() >= VMTouchItemDetailSettingViewController::kTopOfPanel || r.size.width >= longer ||
        &view == detail->versionLabel().get())
      return;
    for (auto v = view.superview(); v; v = v->superview())
      if (v == detail->leftTableView() || v == column) return;  // rows and panel: tested elsewhere
    if (r.size.width <= 1 && std::abs(r.minX() - edge) <= 0.5) lineAtTheEdge = true;
    EXPECT_TRUE(r.maxX() <= edge + 0.5 || r.minX() >= edge - 0.5)
        << view.className() << " from " << r.minX() << " to " << r.maxX() << " crosses the edge at " << edge;
  });
  EXPECT_TRUE(lineAtTheEdge) << "a line parts the two sides";
  const plat::Rect icon = frameOnScreen(*detail->iconButton());
  EXPECT_NEAR(icon.minX() - edge, 284 - 812.0 / 3, 0.5);
  EXPECT_GE(frameOnScreen(*detail->rightTitleLabel()).minX(), icon.maxX());
  EXPECT_LE(frameOnScreen(*detail->rightTitleLabel()).maxX(), longer);
}

// The header asks for the key's function by name, within the list: a name too
// long for it ends in an ellipsis at a character.
TEST_P(VMTouchItemDetailOnPhoneTest, TheHeaderOfALongKeyNameEndsInAnEllipsisWithinTheList) {
  openLongNamedKey();
  ASSERT_NE(detail, nullptr);
  auto header = detail->leftTableView()->headerViewForSection(0);
  ASSERT_NE(header, nullptr);
  std::shared_ptr<plat::Label> title;
  header->walk([&](plat::View& view) {
    if (auto* label = dynamic_cast<plat::Label*>(&view))
      title = std::static_pointer_cast<plat::Label>(label->shared_from_this());
  });
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), plat::format("请设置 %@ 的功能", {std::string(kDetailLongKeyName)}));
  EXPECT_LE(frameOnScreen(*title).maxX(), frameOnScreen(*detail->leftTableView()).maxX());
  const std::vector<std::string> lines = title->linesAsDrawn();
  ASSERT_EQ(lines.size(), 1u);
  // Whole on the phone the nib is drawn for; the smallest has no room for it.
  if (GetParam() == kDrawnFor) {
    EXPECT_EQ(lines.front(), title->text());
    return;
  }
  EXPECT_TRUE(lines.front().starts_with("请设置 left")) << lines.front();
  EXPECT_TRUE(lines.front().ends_with("\u2026")) << lines.front();
}

// The icon of a key whose name does not fit on it keeps the name's start and
// its end within the ring of the item's image, the middle given up to an
// ellipsis; so would the name of every other key.
TEST_P(VMTouchItemDetailOnPhoneTest, TheIconOfALongKeyNameKeepsItsStartAndItsEnd) {
  openLongNamedKey();
  ASSERT_NE(detail, nullptr);
  const auto icon = detail->iconButton();
  const std::vector<std::string> lines = icon->titleLinesAsDrawn();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("\u2026"), std::string::npos) << lines.front() << ": the name fits the icon";
  EXPECT_TRUE(testing_ui::readsWholeOrKeepsItsEnds(lines, kDetailLongKeyName));
  // The ring takes the icon's outer three points: the name's ink (what the
  // icon draws with it and not without) stays inside.
  const plat::Picture named = plat::Renderer::renderView(*icon, 1.0);
  icon->setTitle("", plat::ControlStateNormal);
  const plat::Picture bare = plat::Renderer::renderView(*icon, 1.0);
  int inkLeft = named.width(), inkRight = -1;
  for (int y = 0; y < named.height(); ++y)
    for (int x = 0; x < named.width(); ++x)
      if (named.pixel(x, y) != bare.pixel(x, y)) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
  ASSERT_GE(inkRight, 0) << "the name is drawn";
  EXPECT_GE(inkLeft, 3);
  EXPECT_LT(inkRight, named.width() - 3);
  for (std::int64_t key = 0; key < kVMKeyIdCount; ++key) {
    const std::string name = VMDragItem::titleAtIndex(key);
    icon->setTitle(name, plat::ControlStateNormal);
    EXPECT_TRUE(testing_ui::readsWholeOrKeepsItsEnds(icon->titleLinesAsDrawn(), name)) << "key " << key;
  }
}

TEST_P(VMTouchItemDetailOnPhoneTest, TheScreenOfALongKeyNameLooksAsItsReference) {
  openLongNamedKey();
  ASSERT_NE(detail, nullptr);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            kDetailPictures / (onScreenName("item-detail-long-name", GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Phones, VMTouchItemDetailOnPhoneTest, ::testing::Values(kDrawnFor, kSmallest),
                         [](const auto& c) { return onScreenName("phone", c.param, '_'); });
