#include "VMHelper/editor/screens/VMToolBarView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameType.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/JXButton.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Values.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/BundleFixture.h"
#include "support/EditorInGame.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Point;
using plat::Rect;

namespace {

// One call the tool bar made on its delegate. `fromTheBar`: it came with the
// tool bar under test and, from the More menu, with its More button.
struct ToolBarCall {
  std::string method;
  std::int64_t index = 0;
  bool fromTheBar = true;
  bool operator==(const ToolBarCall&) const = default;
};

void PrintTo(const ToolBarCall& call, std::ostream* os) {
  *os << call.method << " " << call.index << (call.fromTheBar ? "" : " (from elsewhere)");
}

using ToolBarCalls = std::vector<ToolBarCall>;

const char* const kToolBarCreateTouchItem = "toolBarCreateTouchItem:menuIndex:";
const char* const kToolBarChangeData = "toolBarChangeData:index:";
const char* const kToolBarLoadData = "toolBarLoadData:";
const char* const kToolBarMoreChoice = "toolBarView:moreButtonClicked:menuIndex:";

class RecordingToolBarDelegate : public VMToolBarViewDelegate {
 public:
  void toolBarCreateTouchItem_menuIndex(VMToolBarView& toolBar, std::int64_t menuIndex) override {
    calls.push_back({kToolBarCreateTouchItem, menuIndex, &toolBar == bar});
  }
  void toolBarChangeData_index(VMToolBarView& toolBar, std::int64_t index) override {
    calls.push_back({kToolBarChangeData, index, &toolBar == bar});
  }
  void toolBarView_teachButtonClicked(VMToolBarView& toolBar, const std::shared_ptr<plat::Object>&) override {
    calls.push_back({"toolBarView:teachButtonClicked:", 0, &toolBar == bar});
  }
  void toolBarLoadData(VMToolBarView& toolBar) override { calls.push_back({kToolBarLoadData, 0, &toolBar == bar}); }
  void toolBarView_moreButtonClicked_menuIndex(VMToolBarView& toolBar, plat::Button& moreButton,
                                               std::int64_t menuIndex) override {
    calls.push_back({kToolBarMoreChoice, menuIndex, &toolBar == bar && &moreButton == more});
  }

  ToolBarCalls calls;
  const VMToolBarView* bar = nullptr;
  const plat::Button* more = nullptr;
};

// The tool bar's buttons, left to right.
enum class ToolBarButton { Add, DeviceKind, SwitchDevice, Layout, More, Close };

const std::vector<std::string> kToolBarShortDeviceNames = {"手柄", "brio", "单手键盘", "触摸手柄", "Fern", "Wisp"};
const std::vector<std::string> kToolBarModelDeviceNames = {"手柄",          "Brio/Brio2",    "单手键盘-Y4",
                                                           "触摸手柄-Dusk", "单手手柄-Fern", "单手手柄-Wisp"};

const std::filesystem::path kToolBarPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/tool-bar.png";
const std::filesystem::path kToolBarMoreMenuPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/tool-bar-more-menu.png";

}  // namespace

// The touch editor's window over an 812 x 375 game, with its translucent
// cover and the tool bar beside a 40-point handle at (20, 10), placed as the
// touch editor places it.
class VMToolBarViewTest : public WorldTest {
 protected:
  void SetUp() override {
    game->setBackgroundColor(plat::Color::rgb(58, 96, 64));
    game->makeKeyAndVisible();
    editor->setIsTouchWindow(true);
    editor->setWindowLevel(plat::kWindowLevelStatusBar);
    auto cover = std::make_shared<plat::View>(editor->bounds());
    cover->setBackgroundColor(plat::Color::rgb(0, 0, 0, 0.5));
    editor->addSubview(cover);
    editor->makeKeyAndVisible();
    placeBar();
    setGameType(VMGameType::TouchesOnly);
  }
  // A menu still shown holds the tool bar: let every one finish its fade.
  void TearDown() override { world.advance(plat::PopoverMenu::kAnimationDuration); }

  void placeBar() {
    if (bar) bar->removeFromSuperview();
    bar = VMToolBarView::instanceView();
    bar->setFrame(Rect::make(60, 10, VMToolBarView::kWidth, VMToolBarView::kHeight));
    bar->loadView();
    bar->setDelegate(recorder);
    editor->addSubview(bar);
    recorder->bar = bar.get();
    recorder->more = dynamic_cast<plat::Button*>(button(ToolBarButton::More).get());
  }
  static void setGameType(VMGameType type) {
    VMTouchManager::sharedManager()->setGameTypeSource([type] { return type; });
  }

  std::shared_ptr<plat::Control> button(ToolBarButton which) const {
    std::vector<std::shared_ptr<plat::Control>> controls;
    for (const auto& view : bar->subviews())
      if (auto control = std::dynamic_pointer_cast<plat::Control>(view)) controls.push_back(control);
    std::sort(controls.begin(), controls.end(),
              [](const auto& a, const auto& b) { return a->frame().origin.x < b->frame().origin.x; });
    const auto n = static_cast<std::size_t>(which);
    return n < controls.size() ? controls[n] : nullptr;
  }
  void press(ToolBarButton which) {
    auto control = button(which);
    ASSERT_NE(control, nullptr);
    fingers.tap(control->convertPointToScreen(control->bounds().center()));
    world.advance(plat::PopoverMenu::kAnimationDuration);
  }
  // The menu on the editor's window that is not on its way out.
  std::shared_ptr<plat::PopoverMenu> shownMenu() const {
    for (const auto& view : editor->subviews())
      if (auto menu = std::dynamic_pointer_cast<plat::PopoverMenu>(view); menu && !menu->isDismissing()) return menu;
    return nullptr;
  }
  static std::vector<std::string> titles(const plat::PopoverMenu& menu) {
    std::vector<std::string> out;
    for (const auto& item : menu.items()) out.push_back(item.title);
    return out;
  }
  void choose(const plat::PopoverMenu& menu, std::size_t row) {
    fingers.tap(menu.convertPointToScreen(menu.rowFrame(row).center()));
    world.advance(plat::PopoverMenu::kAnimationDuration);
  }
  // Opens the menu of the button and chooses a row of it.
  void chooseFrom(ToolBarButton which, std::size_t row) {
    press(which);
    auto menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_LT(row, menu->items().size());
    choose(*menu, row);
    EXPECT_EQ(shownMenu(), nullptr) << "a choice takes the menu away";
  }

  std::shared_ptr<plat::Window> game = std::make_shared<plat::Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<RecordingToolBarDelegate> recorder = std::make_shared<RecordingToolBarDelegate>();
  std::shared_ptr<VMToolBarView> bar;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMToolBarViewTest, BothDeviceMenusListTheSixKindsAndEachRowSendsItsOwnNumber) {
  struct Case {
    ToolBarButton button;
    std::vector<std::string> titles;
  };
  for (const Case& c : {Case{ToolBarButton::DeviceKind, kToolBarShortDeviceNames},
                        Case{ToolBarButton::SwitchDevice, kToolBarModelDeviceNames}}) {
    press(c.button);
    auto menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), c.titles);
    EXPECT_EQ(menu->style(), plat::PopoverMenuStyle::Light);
    EXPECT_EQ(menu->superview(), editor) << "attached to the editor's window";
    EXPECT_NE(menu->backgroundColor(), plat::Color::clear()) << "with its shade";
    menu->dismiss();
    world.advance(plat::PopoverMenu::kAnimationDuration);

    for (std::size_t row = 0; row < c.titles.size(); ++row) {
      recorder->calls.clear();
      chooseFrom(c.button, row);
      const auto index = static_cast<std::int64_t>(row + 1);
      EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarChangeData, index}})) << c.titles[row];
    }
  }
}

TEST_F(VMToolBarViewTest, TheSwitchDeviceButtonIsTitledAndItsMenuAnchoredUnderIt) {
  auto teach = bar->teachButton();
  ASSERT_NE(teach, nullptr);
  EXPECT_EQ(std::static_pointer_cast<plat::Control>(teach), button(ToolBarButton::SwitchDevice));
  EXPECT_EQ(teach->titleForState(plat::ControlStateNormal), "切换设备");
  press(ToolBarButton::SwitchDevice);
  auto menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->pointsUp()) << "the bar is at the top: the menu hangs below it";
  EXPECT_NEAR(menu->arrowTip().x, teach->convertPointToScreen(teach->bounds().center()).x, 1);
}

TEST_F(VMToolBarViewTest, TheMoreMenuHasTheNativeModeRowOnlyInAGameWithANativeModeAndEachRowSendsItsFixedIndex) {
  struct Case {
    VMGameType game;
    std::vector<std::string> titles;
    std::vector<std::int64_t> indexes;
  };
  const Case cases[] = {
      {VMGameType::TouchesOnly, {"数据另存", "设置"}, {2, 1}},
      {VMGameType::GameControllerA, {"数据另存", "设置", "切换原生"}, {2, 1, 3}},
      {VMGameType::GSGamePad, {"数据另存", "设置", "切换原生"}, {2, 1, 3}},
      {VMGameType::TouchesOnly, {"数据另存", "设置"}, {2, 1}},  // read again at each press
  };
  for (const auto& c : cases) {
    setGameType(c.game);
    press(ToolBarButton::More);
    auto menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), c.titles) << "game type " << static_cast<int>(c.game);
    EXPECT_EQ(menu->style(), plat::PopoverMenuStyle::Light);
    menu->dismiss();
    world.advance(plat::PopoverMenu::kAnimationDuration);

    for (std::size_t row = 0; row < c.indexes.size(); ++row) {
      recorder->calls.clear();
      chooseFrom(ToolBarButton::More, row);
      EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarMoreChoice, c.indexes[row]}})) << c.titles[row];
    }
  }
}

TEST_F(VMToolBarViewTest, TheDarkAddMenuAsksForADpadOrAnyOtherKey) {
  press(ToolBarButton::Add);
  auto menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(titles(*menu), (std::vector<std::string>{"十字键", "其他按键"}));
  EXPECT_EQ(menu->style(), plat::PopoverMenuStyle::Dark);
  menu->dismiss();
  world.advance(plat::PopoverMenu::kAnimationDuration);

  chooseFrom(ToolBarButton::Add, 0);
  chooseFrom(ToolBarButton::Add, 1);
  EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarCreateTouchItem, 1}, {kToolBarCreateTouchItem, 2}}));
}

TEST_F(VMToolBarViewTest, TheLayoutButtonAsksForTheLoadScreenWithoutAMenu) {
  press(ToolBarButton::Layout);
  EXPECT_EQ(shownMenu(), nullptr);
  EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarLoadData, 0}}));
}

TEST_F(VMToolBarViewTest, TheCloseButtonAsksTheShellToToggleTheEditorAndTellsTheDelegateNothing) {
  std::vector<plat::Notification> heard;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      VMTouchBluetoothManager::kRequestOpenSettingView, nullptr,
      [&heard](const plat::Notification& n) { heard.push_back(n); });
  press(ToolBarButton::Close);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].object.empty());
  EXPECT_TRUE(heard[0].userInfo.is_null());
  EXPECT_EQ(shownMenu(), nullptr);
  EXPECT_EQ(recorder->calls, ToolBarCalls{});
}

TEST_F(VMToolBarViewTest, AChoiceGoesToTheDelegateOfTheMomentOfTheChoiceAndWithoutOneDoesNothing) {
  bar->setDelegate(nullptr);
  for (const ToolBarButton b :
       {ToolBarButton::Add, ToolBarButton::DeviceKind, ToolBarButton::SwitchDevice, ToolBarButton::More}) {
    press(b);
    auto menu = shownMenu();
    ASSERT_NE(menu, nullptr) << "the menu opens without a delegate";
    choose(*menu, 1);
    EXPECT_EQ(shownMenu(), nullptr);
  }
  press(ToolBarButton::Layout);
  EXPECT_EQ(recorder->calls, ToolBarCalls{});

  // Opened without a delegate, chosen once the editor has set one.
  press(ToolBarButton::DeviceKind);
  auto menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  bar->setDelegate(recorder);
  choose(*menu, 2);
  EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarChangeData, 3}}));

  // Opened with a delegate that is gone by the time of the choice.
  auto passing = std::make_shared<RecordingToolBarDelegate>();
  bar->setDelegate(passing);
  press(ToolBarButton::More);
  menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  passing.reset();
  choose(*menu, 0);
  EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(VMToolBarViewTest, TheMenuRowsHoldTheBarUntilTheMenuIsGone) {
  press(ToolBarButton::More);
  auto menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  std::weak_ptr<VMToolBarView> weakBar = bar;
  bar->removeFromSuperview();
  bar.reset();
  ASSERT_FALSE(weakBar.expired()) << "held by the open menu's rows";
  choose(*menu, 1);
  EXPECT_EQ(recorder->calls, (ToolBarCalls{{kToolBarMoreChoice, 1}}));
  menu.reset();
  EXPECT_TRUE(weakBar.expired()) << "and let go with the menu";
}

TEST_F(VMToolBarViewTest, UpdateViewShowsTheDeviceKindAndTheLayoutNameOfTheUsageRecord) {
  struct Case {
    Json record;
    std::string kindLabel;
    std::string nameLabel;
  };
  const auto kindOnly = [](const char* kind) {
    return Json{{"lastKind", kind}, {kind, {{"name", std::string("配置") + kind}, {"type", "1"}}}};
  };
  // In order: each case starts from the labels the one before left.
  const Case cases[] = {
      {kindOnly("0"), "手柄", "配置0"},
      {kindOnly("1"), "brio", "配置1"},
      {kindOnly("2"), "单手键盘", "配置2"},
      {kindOnly("3"), "触摸手柄", "配置3"},
      {kindOnly("4"), "单手手柄", "配置4"},
      {kindOnly("5"), "单手手柄", "配置5"},
      {kindOnly("7"), "单手手柄", "配置7"},       // an unknown kind keeps the label, the name still changes
      {Json{{"lastKind", "2"}}, "单手键盘", ""},  // no entry for the kind: no name
      {kindOnly("1"), "brio", "配置1"},
      {Json{{"lastKind", 3}, {"3", {{"name", "数字"}}}}, "触摸手柄", "数字"},  // a kind written as a number
      {Json(), "触摸手柄", ""},                                                // no record at all
  };
  for (const auto& c : cases) {
    VMTouchDataManager::sharedManager()->setDataRecord(c.record);
    bar->updateView();
    EXPECT_EQ(bar->deviceKindLabel()->text(), c.kindLabel) << c.record.dump();
    EXPECT_EQ(bar->dataTypeLabel()->text(), c.nameLabel) << c.record.dump();
  }
}

TEST_F(VMToolBarViewTest, EachRowAndTheSwitchDeviceButtonShowTheirBundleImageAndAMissingImageLeavesNone) {
  // A bundle of the tool bar's description and tiny pictures, one row's missing.
  const auto shipped = plat::files::read(VMBundle::pUhAYaMzREMyUfcE()->bundlePath() / "VMToolBarView.nib.json");
  ASSERT_TRUE(shipped);
  fixture::Files files = {{"VMToolBarView.nib.json", *shipped}};
  for (const char* name : {"baradd", "barmore", "barclose", "barchange2", "btndpad100", "keynormal100", "pophandle",
                           "poplark1", "pophandle2", "pophandle3", "pophandle4", "popsave", "popsetting", "popchange"})
    files.push_back({std::string(name) + ".png", fixture::kTinyPng});
  const auto folder = world.sandbox() / "tmp" / "resources";
  fixture::makeFolder(folder / VMBundle::kBundleName, files);
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{"resourcesPath", folder.string()}}));
  placeBar();
  setGameType(VMGameType::GameControllerA);

  const auto imageNames = [this](ToolBarButton which) {
    press(which);
    std::vector<std::string> names;
    auto menu = shownMenu();
    if (!menu) return names;
    for (const auto& item : menu->items()) names.push_back(item.image ? item.image->path().stem().string() : "");
    menu->dismiss();
    world.advance(plat::PopoverMenu::kAnimationDuration);
    return names;
  };
  const std::vector<std::string> devices = {"pophandle", "", "poplark1", "pophandle2", "pophandle3", "pophandle4"};
  EXPECT_EQ(imageNames(ToolBarButton::Add), (std::vector<std::string>{"btndpad100", "keynormal100"}));
  EXPECT_EQ(imageNames(ToolBarButton::DeviceKind), devices);
  EXPECT_EQ(imageNames(ToolBarButton::SwitchDevice), devices);
  EXPECT_EQ(imageNames(ToolBarButton::More), (std::vector<std::string>{"popsave", "popsetting", "popchange"}));
  auto teachImage = bar->teachButton()->imageForState(plat::ControlStateNormal);
  ASSERT_NE(teachImage, nullptr);
  EXPECT_EQ(teachImage->path().stem(), "barchange2");
}

TEST_F(VMToolBarViewTest, WithoutItsDescriptionTheBarIsBareAndTheEditorsCallsDoNothing) {
  const auto folder = fixture::makeFolder(world.sandbox() / "tmp" / "empty" / VMBundle::kBundleName, {});
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{"resourcesPath", folder.parent_path().string()}}));
  auto bare = VMToolBarView::instanceView();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->subviews().empty());
  bare->loadView();
  bare->updateView();
  EXPECT_EQ(bare->teachButton(), nullptr);
}

TEST_F(VMToolBarViewTest, TheBarLooksAsItsReferencePicture) {
  VMTouchDataManager::sharedManager()->setDataRecord(
      Json{{"lastKind", "0"}, {"0", {{"name", "王者荣耀默认"}, {"type", "0"}}}});
  bar->updateView();
  const plat::Picture picture = plat::Renderer::renderView(*bar, 2.0);
  EXPECT_LOOKS_AS_REFERENCE(picture, kToolBarPicture);
  EXPECT_EQ(picture.width(), 688);
  EXPECT_EQ(picture.height(), 80);
  // Whatever the reference: a dark strip with the two names in light type.
  EXPECT_EQ(picture.pixel(2 * 104, 4), (plat::Rgba{37, 37, 37, 255})) << "between the kind and the switch button";
  const Rect kindInk = picture.inkBounds(Rect::make(2 * 44, 2 * 8, 2 * 60, 2 * 24), {66, 66, 66, 255});
  EXPECT_FALSE(kindInk.isEmpty()) << "the device kind is written";
  const Rect nameInk = picture.inkBounds(Rect::make(2 * 168, 2 * 8, 2 * 92, 2 * 24), {66, 66, 66, 255});
  EXPECT_FALSE(nameInk.isEmpty()) << "the layout name is written";
}

TEST_F(VMToolBarViewTest, TheBarWithItsMoreMenuOpenLooksAsItsReferencePicture) {
  VMTouchDataManager::sharedManager()->setDataRecord(
      Json{{"lastKind", "1"}, {"1", {{"name", "我的配置2"}, {"type", "1"}}}});
  bar->updateView();
  setGameType(VMGameType::GameControllerA);
  press(ToolBarButton::More);
  auto menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  const plat::Picture picture = plat::Renderer::renderScreen(1.0);
  EXPECT_LOOKS_AS_REFERENCE(picture, kToolBarMoreMenuPicture);
  const Rect panel = menu->panelFrame();
  EXPECT_EQ(picture.pixel(static_cast<int>(panel.maxX()) - 4, static_cast<int>(panel.center().y)),
            (plat::Rgba{255, 255, 255, 255}))
      << "a light panel";
}

// ---- In the touch editor, on every phone ----

namespace {

// Where the player leaves the tool bar's handle: where the editor first puts
// it, or dragged to the middle of the screen's height or near its bottom
// (fractions of the screen's size).
struct ToolBarHandlePlace {
  const char* name;
  double x;  // 0: where the editor puts it
  double y;
};
const ToolBarHandlePlace kToolBarHandlePlaces[] = {{"first", 0, 0}, {"middle", 0.2, 0.5}, {"bottom", 0.2, 0.85}};

struct ToolBarDeviceMenuCase {
  ToolBarHandlePlace place;
  plat::Size screen;
  bool switchDevice;  // the switch-device button's menu; else the device-kind button's
};
void PrintTo(const ToolBarDeviceMenuCase& c, std::ostream* os) {
  *os << onScreenName(c.place.name, c.screen) << (c.switchDevice ? " switch" : " kind");
}

std::vector<ToolBarDeviceMenuCase> toolBarDeviceMenuCases() {
  std::vector<ToolBarDeviceMenuCase> cases;
  for (const plat::Size screen : {kDrawnFor, kSmallest})
    for (const ToolBarHandlePlace& place : kToolBarHandlePlaces)
      for (const bool switchDevice : {false, true}) cases.push_back({place, screen, switchDevice});
  return cases;
}

Json toolBarEditorLayout(plat::Size screen) {
  Json data = {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", 600}, {"y", 300}}}}}}}}}}};
  return {{"info", {{"name", "一键"}, {"type", "1"}, {"kind", "0"}}}, {"data", placedOn(data, screen)}};
}

}  // namespace

// The touch editor on a phone, the tool bar's handle where the player left it.
class VMToolBarInEditorTest : public EditorInGameTest {
 protected:
  void openWithHandleAt(plat::Size screen, const ToolBarHandlePlace& place) {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
    openEditorWith(toolBarEditorLayout(screen));
    if (HasFatalFailure() || place.x == 0) return;
    const auto handle = editor()->toolBarButton();
    fingers.drag(centreOnScreen(*handle), {screen.width * place.x, screen.height * place.y});
    world.runUntilIdle();
  }
  // The tool bar's switch-device button or its device-kind button.
  static std::shared_ptr<plat::Control> deviceButton(bool switchDevice) {
    const auto bar = editor()->toolBarView();
    if (switchDevice) return bar->teachButton();
    std::shared_ptr<plat::Control> kind;
    for (const auto& view : bar->subviews())
      if (auto control = std::dynamic_pointer_cast<plat::Control>(view);
          control && bar->deviceKindLabel() && bar->deviceKindLabel()->superview() == view)
        kind = control;
    return kind;
  }
  static std::shared_ptr<plat::PopoverMenu> menuShown() {
    for (const auto& view : VMNoStateBarWindow::visibleTouchWindow()->subviews())
      if (auto menu = std::dynamic_pointer_cast<plat::PopoverMenu>(view); menu && !menu->isDismissing()) return menu;
    return nullptr;
  }
  // A tap on the button; its menu, once in.
  std::shared_ptr<plat::PopoverMenu> openDeviceMenu(bool switchDevice) {
    const auto button = deviceButton(switchDevice);
    if (!button) return nullptr;
    tap(*button);
    world.advance(plat::PopoverMenu::kAnimationDuration);
    return menuShown();
  }
};

class VMToolBarDeviceMenuTest : public VMToolBarInEditorTest,
                                public ::testing::WithParamInterface<ToolBarDeviceMenuCase> {};

// Open, the six rows lie within the screen and leave the tool bar, its handle
// and the pressed button in sight; a row chosen there changes the kind edited.
TEST_P(VMToolBarDeviceMenuTest, TheDeviceMenuLeavesTheToolBarInSightAndItsRowsWork) {
  const ToolBarDeviceMenuCase& c = GetParam();
  openWithHandleAt(c.screen, c.place);
  const plat::Rect bar = frameOnScreen(*editor()->toolBarView());
  ASSERT_GE(bar.minY(), 0);
  ASSERT_LE(bar.maxY(), c.screen.height) << "the handle was left where the bar shows";
  auto menu = openDeviceMenu(c.switchDevice);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items().size(), 6u);
  // The rows' panel on the screen.
  const plat::Point at = menu->convertPointToScreen(menu->panelFrame().origin);
  const plat::Rect rows = plat::Rect::make(at.x, at.y, menu->panelFrame().size.width, menu->panelFrame().size.height);
  const auto apart = [](const plat::Rect& a, const plat::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
  };
  EXPECT_TRUE(apart(rows, bar)) << "the menu lies over the tool bar";
  EXPECT_TRUE(apart(rows, frameOnScreen(*editor()->toolBarButton()))) << "the menu lies over the handle";
  EXPECT_GE(rows.minX(), 0);
  EXPECT_LE(rows.maxX(), c.screen.width);
  EXPECT_GE(rows.minY(), 0);
  EXPECT_LE(rows.maxY(), c.screen.height);

  // The third row: the one-hand keyboard, kind "2".
  fingers.tap(menu->convertPointToScreen(menu->rowFrame(2).center()));
  world.advance(plat::PopoverMenu::kAnimationDuration);
  world.runUntilIdle();
  EXPECT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "2");
  EXPECT_EQ(editor()->toolBarView()->deviceKindLabel()->text(), "单手键盘");
}

INSTANTIATE_TEST_SUITE_P(PhonesAndPlaces, VMToolBarDeviceMenuTest, ::testing::ValuesIn(toolBarDeviceMenuCases()),
                         [](const auto& c) {
                           return onScreenName(c.param.place.name, c.param.screen, '_') +
                                  (c.param.switchDevice ? "_switch" : "_kind");
                         });

// The switch-device menu from the bar where the editor first puts it, on the
// phone the layouts are drawn for and on the smallest.
class VMToolBarMenuPictureTest : public VMToolBarInEditorTest, public ::testing::WithParamInterface<plat::Size> {};

TEST_P(VMToolBarMenuPictureTest, TheDeviceMenuLooksAsItsReference) {
  openWithHandleAt(GetParam(), kToolBarHandlePlaces[0]);
  ASSERT_NE(openDeviceMenu(true), nullptr);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures" /
                                (onScreenName("tool-bar-device-menu", GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Phones, VMToolBarMenuPictureTest, ::testing::Values(kDrawnFor, kSmallest),
                         [](const auto& c) { return onScreenName("phone", c.param, '_'); });
