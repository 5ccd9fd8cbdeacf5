#include "VMHelper/editor/screens/VMMFIViewController.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMCFTips.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/editor/screens/VMMFISpeedCell.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "sim/HostGame.h"
#include "sim/HostGameControllers.h"
#include "sim/devices/SimGamepad.h"
#include "sim/devices/SimKeyboardMouse.h"
#include "support/ControllersInRange.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Point;

namespace {

// A game that reads controllers through the system's framework (type 3):
// its native output mode is the emulated MFi controller.
constexpr std::int64_t kNativeGameType = 3;
const char* const kNativePad = "Velmora VexLE";  // family "0": both sticks

// The action rows of the pad's family as the bundle's defaults give them:
// the action's name and the name of its key.
using NativeRowText = std::pair<std::string, std::string>;
const std::vector<NativeRowText> kNativeDefaultRows = {
    {"A键", "A"},     {"B键", "B"},     {"X键", "X"},      {"Y键", "Y"},     {"方向上", "上"},
    {"方向下", "下"}, {"方向左", "左"}, {"方向右", "右"},  {"L1", "L1"},     {"L2", "L2"},
    {"R1", "R1"},     {"R2", "R2"},     {"暂停", "start"}, {"慢速键", "L3"}, {"慢速锁定键", "R3"},
};

// A kind-"0" user layout for touch mode: key 4 taps (300, 200).
const Json kNativeScreenTouchLayout = {
    {"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
    {"data",
     {{"keysConfig",
       {{"4",
         {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"backpackMode", "0"}}}}}}}}}};

plat::WorldOptions nativeScreenWorld(const char* bundleIdentifier) {
  plat::WorldOptions options;
  options.bundleIdentifier = bundleIdentifier;
  return options;
}

Point centreOnScreen(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

class VMMFIViewControllerTest : public ::testing::Test {
 protected:
  explicit VMMFIViewControllerTest(const char* bundleIdentifier = "com.velmora.demo")
      : world(nativeScreenWorld(bundleIdentifier)) {}

  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   Json{{world.bundleIdentifier(), kNativeGameType}}));
    ASSERT_TRUE(plat::Settings::shared()->write(Json{{"companionPort", LoopbackServer::closedPort()}}));
    launch();
  }
  // A menu or toast still shown holds what it shows: each goes in its time.
  void TearDown() override {
    world.advance(VMMFIViewController::kPressKeyNoticeSeconds + VMAlertView::kSlideDuration + 0.5);
  }

  // The game with the library, as at every start of its process, and the
  // pad connected; from 6 s on the ball is there.
  void launch() {
    controllers.link();
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    controllers.start();
    world.runUntilIdle();
    beforeConnecting();
    ASSERT_NE(pads.connect(firstPad()), "");
    world.advance(VMTouchViewManager::kShowTouchDelay);
    heard.clear();
  }

  // What the player had before the pad came.
  virtual void beforeConnecting() {}
  // The pad the player plays with, connected first: the rows are its family's.
  virtual ControllersInRange::Device firstPad() { return ControllersInRange::makeDevice(kNativePad); }

  static std::shared_ptr<VMTouchViewManager> shell() { return VMTouchViewManager::sharedManager(); }
  static std::shared_ptr<VMMFIViewController> screen() {
    const auto tabs = shell()->tb();
    return tabs ? std::dynamic_pointer_cast<VMMFIViewController>(tabs->selectedViewController()) : nullptr;
  }
  static void key(std::int64_t id) {
    auto delegate = VMGameControllerManager::sharedManager()->delegate();
    delegate->onVMEvent(keyEvent(id, true));
    delegate->onVMEvent(keyEvent(id, false));
  }
  static void stick(float x, float y) {
    auto event = std::make_shared<VMStickEvent>();
    event->setStickType(0);
    event->setX(x);
    event->setY(y);
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(event);
  }
  // The pad's keys held together, then let go, last first.
  void padKeys(std::initializer_list<std::int64_t> ids) {
    auto delegate = VMGameControllerManager::sharedManager()->delegate();
    for (const auto id : ids) delegate->onVMEvent(keyEvent(id, true));
    world.advance(0.05);
    for (auto id = std::rbegin(ids); id != std::rend(ids); ++id) delegate->onVMEvent(keyEvent(*id, false));
    world.advance(1.0);
  }
  // The ball's tap, and the page once it has loaded.
  void openEditor() {
    fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
    world.advance(1.0);
    ASSERT_NE(screen(), nullptr) << "the native-mode page is the open tab";
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  }
  void closeWithBackButton() {
    fingers.tap({35, 22});
    world.advance(1.0);
    ASSERT_EQ(shell()->touchSettingWidows(), nullptr) << "the back button closed the editor";
  }
  // A row of the list brought towards the middle of the list, clear of the
  // toasts at the bottom of the screen.
  static std::shared_ptr<plat::TableViewCell> row(long index) {
    auto table = screen()->tableView();
    const auto path = plat::IndexPath::indexPathForRow(index, 0);
    table->scrollToRowAtIndexPath(path, plat::TableViewScrollPosition::Middle, false);
    return table->cellForRowAtIndexPath(path);
  }
  void tapRow(long index) {
    const auto cell = row(index);
    ASSERT_NE(cell, nullptr);
    fingers.tap(centreOnScreen(*cell));
    world.advance(0.3);
  }
  // What an action row shows, and whether its key shows as changed.
  static NativeRowText textOf(long index) {
    const auto cell = row(index);
    if (!cell) return {};
    return {cell->textLabel()->text(), cell->detailTextLabel()->text()};
  }
  static bool shownChanged(long index) {
    const auto cell = row(index);
    return cell && cell->detailTextLabel()->textColor() == VMMFISpeedCell::kChangedColor;
  }
  static std::shared_ptr<VMMFISpeedCell> speedRow(long index) {
    return std::dynamic_pointer_cast<VMMFISpeedCell>(row(index));
  }
  // The toasts over the editor window, oldest first.
  static std::vector<std::string> notices() {
    std::vector<std::string> texts;
    if (const auto window = VMNoStateBarWindow::visibleTouchWindow())
      window->walk([&](plat::View& view) {
        auto* button = dynamic_cast<plat::Button*>(&view);
        if (button && button->buttonType() == plat::ButtonType::System) texts.push_back(button->currentTitle());
      });
    return texts;
  }
  std::shared_ptr<plat::PopoverMenu> openMoreMenu() {
    fingers.tap(centreOnScreen(*screen()->moreButton()));
    world.advance(plat::PopoverMenu::kAnimationDuration);
    std::shared_ptr<plat::PopoverMenu> menu;
    VMNoStateBarWindow::visibleTouchWindow()->walk([&](plat::View& view) {
      if (auto* shown = dynamic_cast<plat::PopoverMenu*>(&view); shown && !shown->isDismissing())
        menu = std::static_pointer_cast<plat::PopoverMenu>(shown->shared_from_this());
    });
    return menu;
  }
  void chooseFromMoreMenu(std::size_t index) {
    const auto menu = openMoreMenu();
    ASSERT_NE(menu, nullptr);
    fingers.tap(menu->convertPointToScreen(menu->rowFrame(index).center()));
    world.advance(plat::PopoverMenu::kAnimationDuration);
  }
  // What the game's button handlers heard, "buttonA 1" for a press.
  std::vector<std::string> buttonsHeard() const {
    std::vector<std::string> out;
    for (const auto& change : heard)
      if (change.contains("element") && change["element"].get<std::string>().starts_with("button"))
        out.push_back(change["element"].get<std::string>() + (change["pressed"].get<bool>() ? " 1" : " 0"));
    return out;
  }
  std::vector<double> leftStickXHeard() const {
    std::vector<double> out;
    for (const auto& change : heard)
      if (change.value("element", "") == "leftThumbstick") out.push_back(change["x"].get<double>());
    return out;
  }

  plat::World world;
  sim::HostGame game{world};
  std::vector<Json> heard;
  sim::HostGameControllers controllers{world, sim::ControllerReading::GameController,
                                       [this](const Json& change) { heard.push_back(change); }};
  ControllersInRange pads{world};
  testing_ui::Fingers fingers{world};
};

TEST_F(VMMFIViewControllerTest, TappingTheButtonARowAndPressingKey5GivesButtonAToKey5AndANewProcessKeepsIt) {
  key(4);
  ASSERT_EQ(buttonsHeard(), (std::vector<std::string>{"buttonA 1", "buttonA 0"})) << "key 4 is button A by default";
  heard.clear();

  openEditor();
  EXPECT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
  const long buttonARow = VMMFIViewController::kSpeedRows;
  ASSERT_EQ(textOf(buttonARow), (NativeRowText{"A键", "A"}));
  tapRow(buttonARow);
  EXPECT_TRUE(row(buttonARow)->isSelected()) << "the row waits, highlighted";
  EXPECT_EQ(notices(), std::vector<std::string>{VMMFIViewController::kPressKeyNotice});
  key(5);
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "B"}));
  EXPECT_TRUE(shownChanged(buttonARow));
  EXPECT_FALSE(row(buttonARow)->isSelected()) << "bound: the row no longer waits";
  EXPECT_EQ(textOf(buttonARow + 1), (NativeRowText{"B键", "未设置"})) << "key 5 left button B";
  EXPECT_TRUE(shownChanged(buttonARow + 1));
  EXPECT_TRUE(heard.empty()) << "while the editor is open the keys are the editor's";

  closeWithBackButton();
  key(5);
  key(4);
  EXPECT_EQ(buttonsHeard(), (std::vector<std::string>{"buttonA 1", "buttonA 0"})) << "key 5 is button A, key 4 nothing";

  world.restartProcess();
  heard.clear();
  launch();
  key(5);
  key(4);
  EXPECT_EQ(buttonsHeard(), (std::vector<std::string>{"buttonA 1", "buttonA 0"})) << "the binding was kept";
  openEditor();
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "B"}));
}

TEST_F(VMMFIViewControllerTest, RowsWaitForAKeyAsThePlayerExpects) {
  openEditor();
  const long a = VMMFIViewController::kSpeedRows;
  auto model = VMMFIItemManager::sharedManager();

  // A second tap on the waiting row cancels the wait, without a notice.
  tapRow(a);
  tapRow(a);
  EXPECT_FALSE(model->selected());
  EXPECT_FALSE(row(a)->isSelected());
  EXPECT_EQ(notices().size(), 1u) << "only the first tap's";
  key(9);
  EXPECT_EQ(textOf(a), (NativeRowText{"A键", "A"})) << "no row waited";

  // Stick directions are no keys to bind; W is refused with its notice and
  // the row still waits for the next key.
  world.advance(3.0);
  tapRow(a);
  key(16);
  key(94);
  EXPECT_EQ(notices().back(), VMMFIViewController::kMoveKeysNotice);
  EXPECT_TRUE(model->selected());
  EXPECT_EQ(textOf(a), (NativeRowText{"A键", "A"}));
  key(9);
  EXPECT_EQ(textOf(a), (NativeRowText{"A键", "L2"}));

  // The row's own key clears it.
  tapRow(a);
  key(9);
  EXPECT_EQ(textOf(a), (NativeRowText{"A键", "未设置"}));
  EXPECT_TRUE(shownChanged(a));

  // Tapping another row moves the wait; leaving the page ends it.
  tapRow(a);
  tapRow(a + 2);
  EXPECT_EQ(model->selectedIndex(), 2);
  EXPECT_FALSE(row(a)->isSelected());
  closeWithBackButton();
  EXPECT_FALSE(model->selected()) << "the page went away";
}

TEST_F(VMMFIViewControllerTest, RestoringTheDefaultsBringsTheDefaultListBackAtOnce) {
  openEditor();
  const long first = VMMFIViewController::kSpeedRows;
  tapRow(first);  // A键 takes key 9 (L2's)
  key(9);
  tapRow(first + 13);  // 慢速键 takes key 4 (A's)
  key(4);
  tapRow(first + 3);  // 方向上 waits
  ASSERT_EQ(textOf(first), (NativeRowText{"A键", "L2"}));

  chooseFromMoreMenu(0);
  std::vector<NativeRowText> shown;
  std::vector<long> changed;
  for (long i = 0; i < static_cast<long>(kNativeDefaultRows.size()); ++i) {
    shown.push_back(textOf(first + i));
    if (shownChanged(first + i)) changed.push_back(i);
  }
  EXPECT_EQ(shown, kNativeDefaultRows);
  EXPECT_TRUE(changed.empty()) << "no row shows as changed";
  EXPECT_FALSE(VMMFIItemManager::sharedManager()->selected()) << "no row waits for a key after the restore";
  const auto saved = plat::plist::read(VMMFIItemManager::sharedManager()->savePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["0"], "4") << "the defaults are saved";
  EXPECT_EQ((*saved)["13"], "10");
}

// The player plays with an NVex2 (family "0"), whose keys and sticks reach
// the page as its reports.
class VMMFIViewControllerNVex2Test : public VMMFIViewControllerTest {
 protected:
  ControllersInRange::Device firstPad() override {
    nvex2 = sim::SimGamepad::make(sim::GamepadModel::NVex2);
    return nvex2;
  }
  // A key of a pad pressed and let go.
  using PadKey = std::function<bool(std::int64_t, bool)>;
  void press(const PadKey& pad, std::int64_t id) {
    ASSERT_TRUE(pad(id, true));
    ASSERT_TRUE(pad(id, false));
    world.advance(0.3);
  }
  PadKey onNVex2() const {
    return [pad = nvex2](std::int64_t id, bool down) { return pad->key(id, down); };
  }

  std::shared_ptr<sim::SimGamepad> nvex2;
};

// A stick pushed sends the direction keys beside its values (16-19 the left
// stick's, 20-23 the right one's): none of them is a key to bind.
TEST_F(VMMFIViewControllerNVex2Test, NeitherStickBindsItsDirectionKeysToAWaitingRow) {
  openEditor();
  const long buttonARow = VMMFIViewController::kSpeedRows;
  tapRow(buttonARow);
  for (const std::int64_t stickId : {0, 1})
    for (const Point push : {Point{0, 1}, Point{0, -1}, Point{-1, 0}, Point{1, 0}}) {
      ASSERT_TRUE(nvex2->stick(stickId, static_cast<float>(push.x), static_cast<float>(push.y)));
      world.advance(0.1);
      ASSERT_TRUE(nvex2->stick(stickId, 0, 0));
      world.advance(0.1);
    }
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "A"}));
  EXPECT_TRUE(VMMFIItemManager::sharedManager()->selected()) << "the row still waits";
  EXPECT_EQ(notices(), std::vector<std::string>{VMMFIViewController::kPressKeyNotice});
  press(onNVex2(), 9);  // L2
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "L2"}));
}

// A Brio beside the NVex2 (family "2") numbers its keys otherwise: a key of
// it bound here would leave the NVex2 a key it does not have.
TEST_F(VMMFIViewControllerNVex2Test, AKeyOfAPadOfAnotherFamilyIsRefusedWithAToastAndTheRightPadStillBinds) {
  auto brio = sim::SimKeyboardMouse::make(sim::KeyboardMouseModel::Brio);
  ASSERT_NE(pads.connect(brio), "");
  world.advance(10);  // the converter's initial check
  ASSERT_EQ(VMTouchBluetoothManager::sharedManager()->connectedController().size(), 2u);
  const PadKey onBrio = [brio](std::int64_t id, bool down) { return brio->key(id, down); };
  auto model = VMMFIItemManager::sharedManager();
  const auto fileText = [&] { return plat::files::read(model->savePath()); };

  openEditor();
  const long buttonARow = VMMFIViewController::kSpeedRows;
  ASSERT_EQ(textOf(buttonARow), (NativeRowText{"A键", "A"}));
  const auto before = fileText();
  tapRow(buttonARow);
  press(onBrio, 93);  // Q
  EXPECT_EQ(notices().back(), plat::format(VMMFIViewController::kOtherFamilyNotice, {"VM Nvex2"}));
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "A"}));
  EXPECT_FALSE(shownChanged(buttonARow));
  EXPECT_EQ(fileText(), before) << "nothing written";
  EXPECT_TRUE(model->selected()) << "the row still waits for the NVex2's key";

  press(onNVex2(), 5);  // B
  EXPECT_EQ(textOf(buttonARow), (NativeRowText{"A键", "B"}));
  const auto saved = plat::plist::read(model->savePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["0"], "5") << "the NVex2's B drives button A";

  closeWithBackButton();
  heard.clear();
  press(onNVex2(), 5);
  press(onNVex2(), 4);
  EXPECT_EQ(buttonsHeard(), (std::vector<std::string>{"buttonA 1", "buttonA 0"})) << "B is button A, A nothing";
}

// The page is the first pad's: when that one goes, the pad left takes the
// page with its own family's rows, and its keys bind there.
TEST_F(VMMFIViewControllerNVex2Test, WhenThePagesPadGoesThePadLeftTakesThePageWithItsFamilysRows) {
  auto brio = sim::SimKeyboardMouse::make(sim::KeyboardMouseModel::Brio);
  ASSERT_NE(pads.connect(brio), "");
  world.advance(10);  // the converter's initial check
  const auto bridge = VMTouchBluetoothManager::sharedManager();
  ASSERT_EQ(bridge->connectedController().size(), 2u);
  const PadKey onBrio = [brio](std::int64_t id, bool down) { return brio->key(id, down); };
  auto model = VMMFIItemManager::sharedManager();

  openEditor();
  const long buttonARow = VMMFIViewController::kSpeedRows;
  ASSERT_EQ(model->chip(), "0");
  tapRow(buttonARow);
  pads.switchOff(plat::stringFor(bridge->connectedController().front(), "deviceId"));
  world.advance(2.0);
  ASSERT_EQ(bridge->connectedController().size(), 1u);
  EXPECT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
  EXPECT_EQ(model->chip(), "2") << "the Brio's family's rows";
  EXPECT_FALSE(model->selected()) << "no row of the new rows waits unseen";

  tapRow(buttonARow);
  press(onBrio, 93);  // Q
  EXPECT_EQ(textOf(buttonARow).second, "Q");
  for (const auto& notice : notices())
    EXPECT_NE(notice, plat::format(VMMFIViewController::kOtherFamilyNotice, {"VM Nvex2"}));
  EXPECT_NE(model->savePath().filename().string().find("VM_MFIData_2_"), std::string::npos);
  const auto saved = plat::plist::read(model->savePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["0"], "93") << "the Brio's Q drives button A";
}

// The menu stays over the editor when the pad goes and the no-device screen
// takes the page's place: the restore chosen then is the pad's family's,
// kept as any other, not left to whatever load comes next.
TEST_F(VMMFIViewControllerTest, RestoringTheDefaultsAfterThePadWentKeepsThemForTheNextStart) {
  openEditor();
  const long first = VMMFIViewController::kSpeedRows;
  tapRow(first);  // A键 takes key 9 (L2's)
  key(9);
  ASSERT_EQ(textOf(first), (NativeRowText{"A键", "L2"}));
  const auto menu = openMoreMenu();
  ASSERT_NE(menu, nullptr);
  pads.switchOff(kNativePad);
  world.advance(2.0);
  ASSERT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kNoDeviceTab);
  ASSERT_FALSE(menu->isDismissing()) << "the menu is still there to choose from";
  fingers.tap(menu->convertPointToScreen(menu->rowFrame(0).center()));
  world.advance(plat::PopoverMenu::kAnimationDuration);
  const auto saved = plat::plist::read(VMMFIItemManager::sharedManager()->savePath());
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["0"], "4") << "button A's default key is saved";

  world.restartProcess();
  heard.clear();
  launch();
  key(4);
  EXPECT_EQ(buttonsHeard(), (std::vector<std::string>{"buttonA 1", "buttonA 0"})) << "key 4 is button A again";
  openEditor();
  EXPECT_EQ(textOf(first), (NativeRowText{"A键", "A"}));
}

// The player also has a touch layout for the pad's kind.
class VMMFIViewControllerTouchLayoutTest : public VMMFIViewControllerTest {
 protected:
  void beforeConnecting() override { VMTouchUserDataManager::sharedManager()->addUserData(kNativeScreenTouchLayout); }
};

TEST_F(VMMFIViewControllerTouchLayoutTest,
       SwitchingToTouchMappingOpensTheTouchEditorAndClosingHandsTheTouchLayoutOver) {
  openEditor();
  chooseFromMoreMenu(1);
  EXPECT_EQ(VMTouchManager::sharedManager()->gameKind(), VMGameKind::Touches);
  EXPECT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kTouchTab);
  world.advance(1.0);
  EXPECT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);

  plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
  world.advance(1.0);
  ASSERT_EQ(shell()->touchSettingWidows(), nullptr);
  game.clearEvents();
  heard.clear();
  key(4);
  ASSERT_EQ(game.events().size(), 2u) << "key 4 taps the touch layout's point";
  EXPECT_EQ(game.events()[0].touches.at(0).x, 300);
  EXPECT_EQ(game.events()[0].touches.at(0).y, 200);
  EXPECT_TRUE(buttonsHeard().empty()) << "and no longer presses button A";
}

// The more menu stays when the pad goes and the no-device page takes the
// native page's place; the touch editor chosen then would wait behind its
// spinner for a controller, with nothing to close the editor by.
TEST_F(VMMFIViewControllerTouchLayoutTest,
       SwitchingToTouchMappingAfterThePadWentLeavesTheNoDevicePageWhoseButtonClosesTheEditor) {
  openEditor();
  const auto menu = openMoreMenu();
  ASSERT_NE(menu, nullptr);
  pads.switchOff(kNativePad);
  world.advance(2.0);
  fingers.tap(menu->convertPointToScreen(menu->rowFrame(1).center()));
  world.advance(1.0);
  EXPECT_EQ(VMTouchManager::sharedManager()->gameKind(), VMGameKind::Touches);
  EXPECT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kNoDeviceTab);
  std::shared_ptr<plat::Button> close;
  VMNoStateBarWindow::visibleTouchWindow()->walk([&](plat::View& view) {
    auto* button = dynamic_cast<plat::Button*>(&view);
    if (button && button->currentTitle() == "关闭")
      close = std::static_pointer_cast<plat::Button>(button->shared_from_this());
  });
  ASSERT_NE(close, nullptr) << "the no-device page's close button is in sight";
  fingers.tap(centreOnScreen(*close));
  world.advance(1.0);
  EXPECT_EQ(shell()->touchSettingWidows(), nullptr) << "the player is back in the game";

  ASSERT_NE(pads.connect(kNativePad), "");
  world.advance(3.0);
  game.clearEvents();
  heard.clear();
  key(4);
  ASSERT_EQ(game.events().size(), 2u) << "back, the pad taps the touch layout's point";
  EXPECT_EQ(game.events()[0].touches.at(0).x, 300);
  EXPECT_TRUE(buttonsHeard().empty());
}

TEST_F(VMMFIViewControllerTest, ATurnSpeedRaisedOnItsRowScalesTheEmulatedSticksOnceTheEditorCloses) {
  stick(0.5f, 0);
  stick(0, 0);
  ASSERT_EQ(leftStickXHeard(), (std::vector<double>{0.5, 0.0})) << "at the default turn speed 1.0";
  heard.clear();

  openEditor();
  const auto turn = speedRow(1);
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->nameLabel()->text(), "转向速度");
  EXPECT_EQ(turn->valueLabel()->text(), "1.00");
  const auto stepper = turn->stepper();
  const Point plus = stepper->convertPointToScreen({stepper->bounds().size.width * 0.75, stepper->bounds().center().y});
  for (int press = 0; press < 5; ++press) fingers.tap(plus);
  world.advance(0.3);
  EXPECT_EQ(turn->valueLabel()->text(), "1.50");
  EXPECT_EQ(turn->valueLabel()->textColor(), VMMFISpeedCell::kChangedColor);
  EXPECT_DOUBLE_EQ(turn->slider()->value(), stepper->value()) << "the slider follows";
  EXPECT_EQ(speedRow(0)->valueLabel()->text(), "1.00") << "the pointer speed is another row";

  closeWithBackButton();
  stick(0.5f, 0);
  stick(0, 0);
  const auto xs = leftStickXHeard();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], 0.75, 1e-6) << "the same push, one and a half times as far";
  EXPECT_EQ(xs[1], 0.0);
}

// The pad's Start and Select close the editor while a finger still drags
// the turn speed's slider: no lift ever reaches the row that saves on it.
TEST_F(VMMFIViewControllerTest, ATurnSpeedStillUnderTheFingerWhenThePadClosesTheEditorIsTheOneTheNextStartPlays) {
  openEditor();
  const auto turn = speedRow(1);
  ASSERT_NE(turn, nullptr);
  const auto slider = turn->slider();
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.2);
  fingers.move(finger, {thumb.x + 60, thumb.y});
  world.advance(0.05);
  const std::string shown = turn->valueLabel()->text();
  ASSERT_NE(shown, "1.00") << "the slider moved";
  padKeys({14, 15});
  ASSERT_EQ(shell()->touchSettingWidows(), nullptr) << "the pad's keys closed the editor";
  fingers.up(finger);
  world.advance(0.5);
  stick(0.5f, 0);
  stick(0, 0);
  const auto played = leftStickXHeard();
  ASSERT_EQ(played.size(), 2u);
  ASSERT_GT(played[0], 0.5) << "the game plays the speed the row showed";

  world.restartProcess();
  heard.clear();
  launch();
  stick(0.5f, 0);
  stick(0, 0);
  const auto xs = leftStickXHeard();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], played[0], 1e-5) << "the next start plays the same speed";
  openEditor();
  EXPECT_EQ(speedRow(1)->valueLabel()->text(), shown);
}

TEST_F(VMMFIViewControllerTest, TheNativeModeScreenLooksAsItsReference) {
  game.mainWindow()->setBackgroundColor(plat::Color::rgb(90, 120, 90));
  openEditor();
  const long first = VMMFIViewController::kSpeedRows;
  tapRow(first);
  key(5);
  tapRow(first + 2);                     // X键 waits, with the notice
  fingers.drag({400, 150}, {400, 330});  // the list back at its top
  world.advance(0.5);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/native-mode-screen.png");
}

TEST_F(VMMFIViewControllerTest, TheMoreMenuLooksAsItsReference) {
  game.mainWindow()->setBackgroundColor(plat::Color::rgb(90, 120, 90));
  openEditor();
  const auto menu = openMoreMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_LOOKS_AS_REFERENCE(
      plat::Renderer::renderScreen(1.0),
      std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/native-mode-screen-more-menu.png");
}

// The shooter that needs tips, with both already seen at the opening.
class VMMFIViewControllerCFTest : public VMMFIViewControllerTest {
 protected:
  VMMFIViewControllerCFTest() : VMMFIViewControllerTest("com.tencent.tmgp.cf") {}
};

TEST_F(VMMFIViewControllerCFTest, TheTipsRowShowsBothTipsOnlyInTheShooterThatNeedsThem) {
  auto store = VMTouchManager::sharedManager();
  ASSERT_TRUE(store->isCF());
  store->setDidLaunched();
  store->setAlert(VMCFTips::kNativeTipFlag, true);
  openEditor();
  chooseFromMoreMenu(2);
  std::vector<std::pair<std::string, std::string>> tips;
  VMNoStateBarWindow::visibleTouchWindow()->walk([&](plat::View& view) {
    if (auto* tip = dynamic_cast<VMCAlertView*>(&view))
      tips.emplace_back(tip->titleLabel()->text(), tip->detailText()->text());
  });
  EXPECT_EQ(tips, (std::vector<std::pair<std::string, std::string>>{{"卡顿提示", VMCFTips::kFirstLaunchTip},
                                                                    {"连接提示", VMCFTips::kNativeModeTip}}));
  // Each goes with its button, the top one first.
  for (int shown = 2; shown > 0; --shown) {
    std::shared_ptr<VMCAlertView> top;
    VMNoStateBarWindow::visibleTouchWindow()->walk([&](plat::View& view) {
      if (auto* tip = dynamic_cast<VMCAlertView*>(&view))
        top = std::static_pointer_cast<VMCAlertView>(tip->shared_from_this());
    });
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->buttonArray().size(), 1u);
    EXPECT_EQ(top->buttonArray()[0]->currentTitle(), VMCFTips::kButton);
    fingers.tap(centreOnScreen(*top->buttonArray()[0]));
    world.advance(1.0);
  }
  bool left = false;
  VMNoStateBarWindow::visibleTouchWindow()->walk(
      [&](plat::View& view) { left = left || dynamic_cast<VMCAlertView*>(&view) != nullptr; });
  EXPECT_FALSE(left);
}

TEST_F(VMMFIViewControllerTest, TheTipsRowDoesNothingInAnyOtherGame) {
  openEditor();
  chooseFromMoreMenu(2);
  bool tip = false;
  VMNoStateBarWindow::visibleTouchWindow()->walk(
      [&](plat::View& view) { tip = tip || dynamic_cast<VMCAlertView*>(&view) != nullptr; });
  EXPECT_FALSE(tip);
  EXPECT_EQ(shell()->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
}

// The page alone, in a process where no assignment load was ever started.
class VMMFIViewControllerLoadTest : public WorldTest {};

TEST_F(VMMFIViewControllerLoadTest, WithNoLoadUnderWayThePageShowsWhatThereIsInsteadOfWaitingForEver) {
  ASSERT_EQ(VMDataManager::sharedManager()->nativeDataLoadST(), 0);
  auto store = VMTouchManager::sharedManager();
  store->setTouchViewLoadST(VMEditorLoadState::Opening);
  auto window = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 812, 375));
  auto page = std::make_shared<VMMFIViewController>();
  window->setRootViewController(page);
  window->makeKeyAndVisible();
  // The list is the page's once loading has ended.
  auto shownList = [&]() -> std::shared_ptr<plat::TableView> {
    for (const auto& view : page->view()->subviews())
      if (auto table = std::dynamic_pointer_cast<plat::TableView>(view)) return table;
    return nullptr;
  };
  world.advance(VMMFIViewController::kLoadReadInterval);
  EXPECT_EQ(store->touchViewLoadST(), VMEditorLoadState::Loaded);
  const auto list = shownList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->numberOfRowsInSection(0), VMMFIViewController::kSpeedRows)
      << "no controller: the two speeds and no action row";
}
