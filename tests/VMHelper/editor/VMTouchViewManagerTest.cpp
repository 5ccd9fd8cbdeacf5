#include "VMHelper/editor/VMTouchViewManager.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMButtonDisplayView.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "VMHelper/editor/screens/VMNoDeviceViewController.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/render/Renderer.h"
#include "sim/HostGame.h"
#include "support/BundleFixture.h"
#include "support/ControllersInRange.h"
#include "support/DefaultsAtLimit.h"
#include "support/HostGameTest.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

// What the shell shows: the editor's state, whether its window is up and
// whether the ball is on screen.
struct ShellView {
  VMEditorLoadState editor;
  bool window;
  bool ballOnScreen;
  bool operator==(const ShellView&) const = default;
};

void PrintTo(const ShellView& v, std::ostream* os) {
  *os << "editor " << static_cast<int>(v.editor) << (v.window ? ", window" : ", no window")
      << (v.ballOnScreen ? ", ball shown" : ", no ball");
}

const ShellView kClosedNoBall{VMEditorLoadState::Closed, false, false};
const ShellView kClosed{VMEditorLoadState::Closed, false, true};
const ShellView kOpen{VMEditorLoadState::Loaded, true, false};

// A kind-"0" user layout: key 4 (A) taps (300, 200), key 6 (X) is a
// two-point key from (600, 300) to (700, 320).
const plat::Json kShellLayout = {
    {"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
    {"data",
     {{"keysConfig",
       {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"backpackMode", "0"}}}}},
        {"6",
         {{"keyType", "twoPoint"},
          {"twoPoint", {{"down_x", "600"}, {"down_y", "300"}, {"up_x", "700"}, {"up_y", "320"}}}}}}}}}};

// A kind-"1" (the brand's mice) user layout: key 4 taps (500, 100).
const plat::Json kKeypadLayout = {
    {"info", {{"name", "键鼠"}, {"type", "1"}, {"kind", "1"}}},
    {"data",
     {{"keysConfig",
       {{"4",
         {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "500"}, {"y", "100"}}}}, {"backpackMode", "0"}}}}}}}}}};

// The first view of class T in the window's tree, front-most last.
template <class T>
std::shared_ptr<T> findView(plat::View& root) {
  std::shared_ptr<T> found;
  root.walk([&](plat::View& view) {
    if (found) return;
    if (auto* t = dynamic_cast<T*>(&view)) found = std::static_pointer_cast<T>(t->shared_from_this());
  });
  return found;
}

Point screenCentre(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

class VMTouchViewManagerTest : public ServedGameTest {
 protected:
  void startWithBall() {
    start();
    world.advance(VMTouchViewManager::kShowTouchDelay);
  }
  static std::shared_ptr<VMTouchViewManager> shell() { return VMTouchViewManager::sharedManager(); }
  static ShellView shown() {
    const auto& ball = VMFloatingBall::sharedInstance()->window();
    const auto& window = shell()->touchSettingWidows();
    return {VMTouchManager::sharedManager()->touchViewLoadST(), window && !window->isHidden(),
            ball && !ball->isHidden()};
  }
  static void key(std::int64_t id, bool pressed) {
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(keyEvent(id, pressed));
  }
  // The settings-window key of the keyboards.
  static void f12() {
    key(77, true);
    key(77, false);
  }
  static void post(const char* name) { plat::NotificationCenter::defaultCenter()->post(name); }
  void tapBall() {
    fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
    world.runUntilIdle();
  }
  // A pad connected with the user layout stored, handed over and past its wait.
  std::string connectPadWithLayout() {
    VMTouchUserDataManager::sharedManager()->addUserData(kShellLayout);
    const std::string id = pads.connect("Velmora VexLE");
    world.advance(2.0);
    return id;
  }
  static std::size_t selectedTab() { return shell()->tb()->selectedIndex(); }
  // Where the game's finger went down for a tap of the key; none when the tap
  // did not reach the game as one finger down and up.
  std::optional<Point> tapKey(std::int64_t id) {
    const std::size_t before = game.events().size();
    key(id, true);
    key(id, false);
    if (game.events().size() != before + 2) return std::nullopt;
    const auto& touch = game.events()[before].touches.at(0);
    return Point{touch.x, touch.y};
  }

  testing_ui::Fingers fingers{world};
  ControllersInRange pads{world};
};

TEST_F(VMTouchViewManagerTest, TheBallShowsSixSecondsAfterLaunchAndOnlyFromThenOnDoTheRequestsToggleTheEditor) {
  VMTouchManager::sharedManager()->setFloatingBallHide(true);  // hidden by the player in an earlier run
  start();
  std::vector<ShellView> seen;
  f12();
  post(VMTouchBluetoothManager::kRequestOpenSettingView);
  post(VMTouchViewManager::kRequestCloseSettigView);
  seen.push_back(shown());
  world.advance(5.9);
  f12();
  seen.push_back(shown());
  world.advance(0.1);
  seen.push_back(shown());
  f12();  // opens
  seen.push_back(shown());
  post(VMTouchViewManager::kRequestCloseSettigView);  // closes
  seen.push_back(shown());
  post(VMTouchBluetoothManager::kRequestOpenSettingView);  // opens
  seen.push_back(shown());
  post(VMTouchBluetoothManager::kRequestOpenSettingView);  // closes
  seen.push_back(shown());

  EXPECT_EQ(seen, (std::vector<ShellView>{kClosedNoBall, kClosedNoBall, kClosed, kOpen, kClosed, kOpen, kClosed}));
  EXPECT_FALSE(VMTouchManager::sharedManager()->floatingBallIsHide()) << "the player's hidden flag is cleared";
  EXPECT_EQ(VMFloatingBall::sharedInstance()->window()->frame(), Rect::make(173, 2, 60, 60))
      << "at its first place, a quarter in from the left at the top";
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), game.mainWindow()) << "the game has the key back";
  const auto icon = VMFloatingBall::sharedInstance()->navigationController()->contentItem()->icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->path().filename(), "icondisconnect.png") << "no controller is connected";
}

// A ball hidden in an earlier run shows at the start whatever the defaults can
// keep: at their limit the flag taken out frees room and is kept so, and with
// a file that cannot be written it is gone for the run.
TEST_F(VMTouchViewManagerTest, AHiddenBallShowsAtTheStartWithTheDefaultsAtTheirLimit) {
  ASSERT_TRUE(VMTouchManager::sharedManager()->setFloatingBallHide(true));
  fillDefaultsLeaving(0);
  start();
  world.advance(6);
  EXPECT_EQ(shown(), kClosed);
  world.restartProcess();
  EXPECT_FALSE(VMTouchManager::sharedManager()->floatingBallIsHide()) << "read so at the next start";
}

TEST_F(VMTouchViewManagerTest, AHiddenBallShowsAtTheStartWhenTheDefaultsCannotBeWritten) {
  ASSERT_TRUE(VMTouchManager::sharedManager()->setFloatingBallHide(true));
  defaultsFileCannotBeWritten();
  start();
  world.advance(6);
  EXPECT_EQ(shown(), kClosed);
  defaultsFileCanBeWrittenAgain();
}

// The bundle's pictures can be replaced: an icon whose file does not decode
// leaves the ball empty, and the log names the file.
TEST_F(VMTouchViewManagerTest, ABallIconThatDoesNotDecodeIsNamedInTheLogAndTheBallShowsNone) {
  const auto resources = world.sandbox() / "tmp" / "resources";
  std::filesystem::copy(std::filesystem::path(VM_TESTS_DIR) / ".." / "resources", resources,
                        std::filesystem::copy_options::recursive);
  const auto bundle = resources / VMBundle::kBundleName;
  const std::vector<std::string> icons = {"icon-60-r.png", "icondisconnect.png"};
  // A sound header, but no end: the decoder refuses it, with no word of its own.
  const std::string cutShort = fixture::kTinyPng.substr(0, fixture::kTinyPng.size() - 12);
  for (const auto& icon : icons) ASSERT_TRUE(plat::files::writeAtomically(bundle / icon, cutShort));
  ASSERT_TRUE(plat::Settings::shared()->write(
      plat::Json{{"companionPort", LoopbackServer::closedPort()}, {"resourcesPath", resources.string()}}));
  plat::LogCapture log;
  startWithBall();
  EXPECT_EQ(shown(), kClosed) << "the ball shows all the same";
  EXPECT_EQ(VMFloatingBall::sharedInstance()->navigationController()->contentItem()->icon(), nullptr);
  for (const auto& icon : icons)
    EXPECT_TRUE(
        log.contains("VMFloatingBall: the icon " + (bundle / icon).string() + " does not decode; the ball shows none"))
        << ::testing::PrintToString(log.lines());
}

TEST_F(VMTouchViewManagerTest, ATapOnTheBallOpensTheEditorAndClosingBringsTheBallBackAtFullSizeWithAFreshTimer) {
  startWithBall();
  auto ball = VMFloatingBall::sharedInstance();
  auto controller = ball->navigationController();
  world.advance(VMFloatingBallLayout::activeDuration());
  ASSERT_EQ(controller->contentAlpha(), 0.4) << "idle: faded and half off the top edge";
  ASSERT_EQ(ball->window()->frame(), Rect::make(183, -18, 40, 40));

  fingers.tap({203, 10});  // on the visible half of the idle ball
  EXPECT_EQ(shown(), kOpen) << "the tap reached the shell";
  EXPECT_EQ(controller->timer(), nullptr);
  EXPECT_TRUE(game.events().empty()) << "the tap was the ball's, not the game's";
  const auto window = shell()->touchSettingWidows();
  EXPECT_EQ(window->windowLevel(), plat::kWindowLevelStatusBar);
  EXPECT_TRUE(window->isTouchWindow());
  EXPECT_EQ(window->frame(), Rect::make(0, 0, 812, 375));
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), window);
  EXPECT_EQ(shell()->appWindow(), game.mainWindow());

  fingers.tap({203, 10});  // where the ball was: it is hidden, the editor lies there
  EXPECT_EQ(shown(), kOpen) << "a second tap there does not toggle";
  EXPECT_TRUE(game.events().empty()) << "the editor's window takes every finger";

  f12();  // closes
  EXPECT_EQ(shown(), kClosed);
  EXPECT_EQ(shell()->touchSettingWidows(), nullptr);
  EXPECT_EQ(shell()->tb(), nullptr);
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  EXPECT_EQ(ball->window()->frame(), Rect::make(173, 2, 60, 60)) << "full size, back on its edge";
  world.advance(VMFloatingBallLayout::activeDuration() - 0.1);
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  world.advance(0.1);
  EXPECT_EQ(controller->contentAlpha(), 0.4) << "the timer began again at the close";
  fingers.tap({400, 300});
  EXPECT_EQ(game.events().size(), 2u) << "with the editor gone the game gets the finger";
}

TEST_F(VMTouchViewManagerTest, WithNoControllerTheBallOpensTheNoDeviceScreenWithTheVersionAndItsCloseButtonClosesIt) {
  startWithBall();
  game.mainWindow()->setBackgroundColor(plat::Color::rgb(90, 120, 90));
  tapBall();
  ASSERT_EQ(shown(), kOpen);
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kNoDeviceTab);
  const auto screen = std::dynamic_pointer_cast<VMNoDeviceViewController>(shell()->tb()->selectedViewController());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->verLabel(), nullptr);
  EXPECT_EQ(screen->verLabel()->text(), "v: 3.156");
  EXPECT_EQ(screen->view()->frame(), Rect::make(0, 0, 812, 375)) << "the screen fills the window";
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/no-device-screen.png");

  const auto close = findView<plat::Button>(*screen->view());
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->currentTitle(), "关闭");
  fingers.tap(screenCentre(*close));
  EXPECT_EQ(shown(), kClosed);
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), game.mainWindow());
  EXPECT_TRUE(game.events().empty()) << "neither tap reached the game";
}

struct ShellTabCase {
  bool controller;
  VMGameKind mode;
  std::size_t tab;
};

class VMTouchViewManagerTabTest : public VMTouchViewManagerTest, public ::testing::WithParamInterface<ShellTabCase> {};

TEST_P(VMTouchViewManagerTabTest, OpeningPicksTheTabByControllerAndOutputMode) {
  const ShellTabCase c = GetParam();
  VMTouchManager::sharedManager()->setGameKind(c.mode);
  start();
  if (c.controller) {
    ASSERT_NE(pads.connect("Velmora VexLE"), "");
  }
  world.advance(VMTouchViewManager::kShowTouchDelay);
  tapBall();
  EXPECT_EQ(shown(), kOpen);
  EXPECT_EQ(selectedTab(), c.tab);
}

INSTANTIATE_TEST_SUITE_P(ControllerAndMode, VMTouchViewManagerTabTest,
                         ::testing::Values(ShellTabCase{false, VMGameKind::Touches,
                                                        VMTabBarViewController::kNoDeviceTab},
                                           ShellTabCase{false, VMGameKind::MFI, VMTabBarViewController::kNoDeviceTab},
                                           ShellTabCase{true, VMGameKind::Touches, VMTabBarViewController::kTouchTab},
                                           ShellTabCase{true, VMGameKind::MFI, VMTabBarViewController::kNativeTab}));

// What the game reads of the emulated controller of an output mode: button A
// held, and the right stick's x.
struct EmulatedReading {
  bool a;
  float rightX;
  bool operator==(const EmulatedReading&) const = default;
};

void PrintTo(const EmulatedReading& r, std::ostream* os) {
  *os << "A " << (r.a ? "held" : "up") << ", right stick x " << r.rightX;
}

EmulatedReading emulatedReading(VMGameKind mode) {
  if (mode == VMGameKind::GSGamePad) {
    const auto gamePad = VMGSGamePad::sharedGamePad();
    return {gamePad->buttonA()->isPressed(), gamePad->rightThumbStick()->xAxis()->value()};
  }
  const auto& pad = MFIGameController::sharedInstance()->controller()->extendedGamepad();
  return {pad->buttonA()->isPressed(), pad->rightThumbstick()->xAxis()->value()};
}

class VMTouchViewManagerNativeTest : public VMTouchViewManagerTest, public ::testing::WithParamInterface<VMGameKind> {};

// The editor opens on a key (F12) and, in the same report, key A and the
// right stick move: they reach the mapping the opening has just released,
// which must not drive the emulated controller any more, since nothing would
// ever let go of what it pressed then: their later changes go to the editor.
TEST_P(VMTouchViewManagerNativeTest, InputInTheTurnTheEditorOpensLeavesTheEmulatedControllerAtRest) {
  const VMGameKind mode = GetParam();
  VMTouchManager::sharedManager()->setGameKind(mode);
  startWithBall();
  ASSERT_NE(pads.connect("Velmora VexLE"), "");
  world.advance(2.0);
  auto& delegate = *VMGameControllerManager::sharedManager()->delegate();
  delegate.onVMEvent(rightStickEvent(0.5f, 0));
  ASSERT_EQ(emulatedReading(mode), (EmulatedReading{false, 0.5f})) << "the native assignment drives it";
  delegate.onVMEvent(rightStickEvent(0, 0));

  key(77, true);
  key(77, false);
  key(4, true);
  delegate.onVMEvent(rightStickEvent(0.5f, 0));
  world.advance(2.0);
  ASSERT_EQ(shown(), kOpen);
  key(4, false);
  delegate.onVMEvent(rightStickEvent(0, 0));
  world.advance(1.0);
  EXPECT_EQ(emulatedReading(mode), (EmulatedReading{false, 0}));
}

INSTANTIATE_TEST_SUITE_P(OutputModes, VMTouchViewManagerNativeTest,
                         ::testing::Values(VMGameKind::MFI, VMGameKind::GSGamePad));

TEST_F(VMTouchViewManagerTest, EveryTouchIsReleasedAtOpeningAndTheLayoutIsHandedBackAtClosing) {
  startWithBall();
  connectPadWithLayout();
  ASSERT_NE(VMHelper::sharedStore()->device(), nullptr) << "the pad's layout is running";
  key(4, true);
  ASSERT_EQ(game.events().size(), 1u) << "key A holds a finger at (300, 200)";

  tapBall();
  EXPECT_EQ(shown(), kOpen);
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kTouchTab) << "a controller is connected";
  // The player's tap on the ball shares the touches event with the held
  // finger, which the game sees resting; then the opening lifts it.
  std::vector<plat::TouchPhase> heldPhases;
  for (const auto& event : game.events())
    for (const auto& touch : event.touches) heldPhases.push_back(touch.phase);
  EXPECT_EQ(heldPhases, (std::vector<plat::TouchPhase>{plat::TouchPhase::Began, plat::TouchPhase::Stationary,
                                                       plat::TouchPhase::Cancelled}));
  EXPECT_EQ(VMHelper::sharedStore()->device(), nullptr);
  const std::size_t seen = game.events().size();
  key(4, false);
  key(4, true);
  key(4, false);
  EXPECT_EQ(game.events().size(), seen) << "while the editor is open the keys are the editor's";

  f12();  // closes
  EXPECT_EQ(shown(), kClosed);
  world.advance(1.0);
  ASSERT_NE(VMHelper::sharedStore()->device(), nullptr) << "the layout went back to the runtime";
  key(4, true);
  key(4, false);
  ASSERT_EQ(game.events().size(), seen + 2);
  EXPECT_EQ(game.events()[seen].touches.at(0).x, 300) << "key A taps again";
  EXPECT_EQ(game.events()[seen].touches.at(0).y, 200);
}

TEST_F(VMTouchViewManagerTest, AFingerRestingOnTheBallWhileAKeyOpensTheEditorDoesNotCloseItWhenLifted) {
  startWithBall();
  const int f = fingers.down(VMFloatingBall::sharedInstance()->ballPoint());
  f12();  // opens; the ball goes from under the finger
  world.runUntilIdle();
  ASSERT_EQ(shown(), kOpen);
  world.advance(0.1);
  fingers.up(f);
  world.runUntilIdle();
  EXPECT_EQ(shown(), kOpen) << "the hidden ball's tap toggles nothing";
  f12();
  EXPECT_EQ(shown(), kClosed);
  tapBall();
  world.runUntilIdle();
  EXPECT_EQ(shown(), kOpen) << "the ball shown again opens the editor";
}

// The player holds the ball and moves it about while keys open and close the
// editor. The ball is theirs until they let go: the close's fresh idle timer
// must not fade and shrink it under the finger, and it ends on the edge next
// to where it was let go.
TEST_F(VMTouchViewManagerTest, TheBallHeldThroughAnOpenAndACloseStaysUnderTheFingerAndSnapsWhereLetGo) {
  startWithBall();
  auto ball = VMFloatingBall::sharedInstance();
  const Point grabbed = ball->ballPoint();
  const int f = fingers.down(grabbed);
  Point at = grabbed;
  const auto moveBy = [&](double dx, double dy) {
    at = {at.x + dx, at.y + dy};
    fingers.move(f, at);
    world.advance(0.02);
  };
  for (int i = 0; i < 10; ++i) moveBy(5, 5);  // the drag has begun
  f12();
  world.runUntilIdle();
  ASSERT_EQ(shown(), kOpen);
  f12();
  world.runUntilIdle();
  ASSERT_EQ(shown(), kClosed);
  // Held on, slowly across the screen to (700, 200), past the idle time.
  for (int i = 0; i < 250; ++i) moveBy(1.788, 0.472);
  EXPECT_EQ(ball->navigationController()->contentAlpha(), 1.0) << "faded under the finger";
  const auto& icon = *ball->navigationController()->contentItem();
  EXPECT_EQ(icon.iconStatus(), VMFloatingBallItemView::kFullIcon) << "shrunk under the finger";
  ASSERT_EQ(icon.layer().sublayers().size(), 1u);
  EXPECT_EQ(icon.layer().sublayers().front()->bounds().size.width, VMFloatingBallLayout::itemImageWidth())
      << "shrunk under the finger";
  const Point iconCentre = screenCentre(icon);
  EXPECT_LT(std::hypot(iconCentre.x - at.x, iconCentre.y - at.y), VMFloatingBallLayout::itemImageWidth() / 2)
      << "the ball left the finger";

  fingers.up(f);
  world.advance(2 * VMFloatingBallLayout::animationDuration());
  // Let go nearer the right edge than the others.
  EXPECT_EQ(ball->ballPoint().x, 812 - VMFloatingBallLayout::margin() - VMFloatingBallLayout::itemImageWidth() / 2);
  EXPECT_NEAR(ball->ballPoint().y, 200, VMFloatingBallLayout::itemImageWidth() / 2);
  EXPECT_EQ(ball->window()->frame().size.width, VMFloatingBallLayout::itemImageWidth());
  EXPECT_EQ(ball->navigationController()->contentAlpha(), 1.0);
}

TEST_F(VMTouchViewManagerTest, TheBallsItemListHasNoItemsWithTheShellAsItsUser) {
  startWithBall();
  const auto& pages = VMFloatingBall::sharedInstance()->navigationController()->viewControllers();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages.front()->items().empty()) << "the tap on the ball is its only action";
}

TEST_F(VMTouchViewManagerTest, AToggleWhileTheEditorIsStillOpeningIsIgnored) {
  startWithBall();
  connectPadWithLayout();
  fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
  const ShellView opening{VMEditorLoadState::Opening, true, false};
  ASSERT_EQ(shown(), opening) << "the touch editor is releasing";
  post(VMTouchBluetoothManager::kRequestOpenSettingView);
  EXPECT_EQ(shown(), opening) << "the request closed nothing";
  fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
  EXPECT_EQ(shown(), opening);
  world.runUntilIdle();
  EXPECT_EQ(shown(), kOpen) << "nothing was queued";
}

TEST_F(VMTouchViewManagerTest, ClosingAutoSavesOnlyWhileTheDetailOrTheSettingsScreenIsOpen) {
  struct Case {
    const char* open;
    bool detail;
    bool settings;
    bool saves;
  };
  startWithBall();
  connectPadWithLayout();
  auto store = VMTouchManager::sharedManager();
  for (const Case& c : {Case{"the plain editor", false, false, false}, Case{"the item detail", true, false, true},
                        Case{"the settings", false, true, true}}) {
    SCOPED_TRACE(c.open);
    tapBall();
    ASSERT_EQ(shown(), kOpen);
    // What the touch editor reads when it loads.
    VMTouchItemManager::sharedManager()->dataChangeToTouchItem(VMTouchDataManager::sharedManager()->currentDataDict());
    if (c.detail) store->setTouchDetailSettingViewLoadST(VMScreenLoadState::Shown);
    if (c.settings) store->setTouchSettingViewLoadST(VMScreenLoadState::Shown);
    f12();
    world.runUntilIdle();
    ASSERT_EQ(shown(), kClosed);
    // The auto-save becomes the current layout.
    const auto current = VMTouchDataManager::sharedManager()->currentDataDict();
    EXPECT_EQ(current["info"]["name"], c.saves ? "自动存档" : "我的");
    EXPECT_EQ(store->touchDetailSettingViewLoadST(), VMScreenLoadState::Closed);
    EXPECT_EQ(store->touchSettingViewLoadST(), VMScreenLoadState::Closed);
    // The player's own layout again for the next case.
    VMTouchDataManager::sharedManager()->updateCurrentData(kShellLayout);
  }
}

TEST_F(VMTouchViewManagerTest, TheWindowWillCloseBlockHearsEveryClose) {
  startWithBall();
  int heard = 0;
  VMTouchManager::sharedManager()->setWindowWillClosedBlock([&] { ++heard; });
  tapBall();
  EXPECT_EQ(heard, 0);
  f12();
  EXPECT_EQ(heard, 1);
}

TEST_F(VMTouchViewManagerTest, ControllersComingAndGoingWhileTheEditorIsOpenChangeItsTab) {
  startWithBall();
  tapBall();
  ASSERT_EQ(selectedTab(), VMTabBarViewController::kNoDeviceTab);
  const std::string pad = connectPadWithLayout();
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kTouchTab) << "the first controller came";
  EXPECT_EQ(shown(), kOpen);
  const auto icon = VMFloatingBall::sharedInstance()->navigationController()->contentItem()->icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->path().filename(), "icon-60-r.png");

  pads.switchOff(pad);
  world.advance(2.0);
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kNoDeviceTab) << "the last controller went";
  EXPECT_EQ(VMFloatingBall::sharedInstance()->navigationController()->contentItem()->icon()->path().filename(),
            "icondisconnect.png");
}

// The pad goes and a Q1 (a mouse, kind "1") takes its place with the editor
// closed: the game is played by the Q1's own layout, not by the pad's, which
// the running device recompiled at the connection.
TEST_F(VMTouchViewManagerTest, AControllerOfAnotherKindConnectingWithTheEditorClosedPlaysByItsOwnLayout) {
  VMTouchUserDataManager::sharedManager()->addUserData(kKeypadLayout);
  startWithBall();
  const std::string pad = connectPadWithLayout();
  ASSERT_EQ(tapKey(4), (Point{300, 200}));
  pads.switchOff(pad);
  world.advance(2.0);

  ASSERT_NE(pads.connect("Velmora Q1"), "");
  world.advance(2.0);
  ASSERT_EQ(shell()->touchSettingWidows(), nullptr);
  EXPECT_EQ(plat::stringFor(plat::valueFor(VMHelper::sharedStore()->configData(), "info"), "kind"), "1");
  EXPECT_EQ(tapKey(4), (Point{500, 100})) << "the Q1's layout plays";
  EXPECT_EQ(game.touchesDownCount(), 0u);

  // The same kind again keeps the running device: nothing is released.
  const auto device = VMHelper::sharedStore()->device();
  pads.switchOff("Velmora Q1");
  world.advance(2.0);
  ASSERT_NE(pads.connect("Velmora Q1"), "");
  world.advance(2.0);
  EXPECT_EQ(VMHelper::sharedStore()->device(), device);
}

// A Q1 (kind "1") and a pad (kind "0") at once, the Q1 first: when the Q1
// goes, the pad left over plays by its own kind's layout, not by the Q1's,
// which the running device recompiled at the disconnection.
TEST_F(VMTouchViewManagerTest, TheControllerLeftOverWhenTheFirstGoesPlaysByItsOwnKindsLayout) {
  VMTouchUserDataManager::sharedManager()->addUserData(kKeypadLayout);
  VMTouchUserDataManager::sharedManager()->addUserData(kShellLayout);
  startWithBall();
  ASSERT_NE(pads.connect("Velmora Q1"), "");
  world.advance(2.0);
  ASSERT_NE(pads.connect("Velmora VexLE"), "");
  world.advance(2.0);
  ASSERT_EQ(tapKey(4), (Point{500, 100})) << "the Q1's layout plays";

  pads.switchOff("Velmora Q1");
  world.advance(2.0);
  ASSERT_EQ(shell()->touchSettingWidows(), nullptr);
  EXPECT_EQ(plat::stringFor(plat::valueFor(VMHelper::sharedStore()->configData(), "info"), "kind"), "0");
  EXPECT_EQ(tapKey(4), (Point{300, 200})) << "the pad's layout plays";
  EXPECT_EQ(game.touchesDownCount(), 0u);
}

TEST_F(VMTouchViewManagerTest, TheScreensSwitchTheOutputModeAndTheTab) {
  startWithBall();
  connectPadWithLayout();
  tapBall();
  auto touchEditor = std::dynamic_pointer_cast<VMTouchViewController>(shell()->tb()->viewControllers().at(1));
  auto nativeScreen = std::dynamic_pointer_cast<VMMFIViewController>(shell()->tb()->viewControllers().at(2));
  ASSERT_TRUE(touchEditor && nativeScreen);
  ASSERT_EQ(touchEditor->delegate(), shell());
  ASSERT_EQ(nativeScreen->delegate(), shell());
  touchEditor->delegate()->touchViewControllerChangeToNative(*touchEditor);
  EXPECT_EQ(VMTouchManager::sharedManager()->gameKind(), VMTouchManager::sharedManager()->gameRealKind());
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kNativeTab);
  nativeScreen->delegate()->mfiViewControllerChangeToTouch(*nativeScreen);
  EXPECT_EQ(VMTouchManager::sharedManager()->gameKind(), VMGameKind::Touches);
  EXPECT_EQ(selectedTab(), VMTabBarViewController::kTouchTab);
}

TEST_F(VMTouchViewManagerTest, ABluetoothFailureShowsTheNoticeForThreeSeconds) {
  start();
  plat::NotificationCenter::defaultCenter()->post(VMGameControllerManager::kBLENotEnableNotification);
  world.advance(0.5);
  std::vector<std::string> titles;
  game.mainWindow()->walk([&](plat::View& view) {
    if (auto* button = dynamic_cast<plat::Button*>(&view)) titles.push_back(button->currentTitle());
  });
  EXPECT_EQ(titles, std::vector<std::string>{"蓝牙异常或未开启,请重启蓝牙"});
  world.advance(3.0);
  titles.clear();
  game.mainWindow()->walk([&](plat::View& view) {
    if (dynamic_cast<plat::Button*>(&view)) titles.push_back("banner");
  });
  EXPECT_TRUE(titles.empty()) << "gone after its 3 s";
}

TEST_F(VMTouchViewManagerTest, AGameInPortraitIsTurnedToLandscapeRightAtBallStartAndItsWindowsGetTheLandscapeFrame) {
  auto app = plat::Application::sharedApplication();
  app->setStatusBarOrientation(plat::InterfaceOrientation::Portrait);
  start();
  game.mainWindow()->setFrame(Rect::make(0, 0, 375, 812));
  world.advance(VMTouchViewManager::kShowTouchDelay);
  EXPECT_EQ(plat::Device::currentDevice()->orientation(), plat::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(app->statusBarOrientation(), plat::InterfaceOrientation::LandscapeRight);
  EXPECT_EQ(game.mainWindow()->frame(), Rect::make(0, 0, 812, 375));
}

// The player turns the phone while a key holds a finger down and while the
// editor is open. The two landscapes differ only in the status bar: the
// held finger stays where it is, portrait is turned back to landscape right,
// and an editor opened in one landscape closes in the other with the layout
// handed back.
TEST_F(VMTouchViewManagerTest, TurningThePhoneLeavesAHeldFingerInPlaceAndTheEditorWorkingInEitherLandscape) {
  using plat::DeviceOrientation;
  using plat::InterfaceOrientation;
  startWithBall();
  connectPadWithLayout();
  key(4, true);
  const auto held = game.touchesDown();
  ASSERT_EQ(held.size(), 1u) << "A holds a finger at (300, 200)";
  auto app = plat::Application::sharedApplication();
  const struct {
    DeviceOrientation device;
    InterfaceOrientation shown;
  } turns[] = {{DeviceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft},
               {DeviceOrientation::Portrait, InterfaceOrientation::LandscapeRight},
               {DeviceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft},
               {DeviceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(static_cast<long>(turn.device));
    plat::Device::currentDevice()->setOrientation(turn.device);
    world.advance(0.5);
    EXPECT_EQ(app->statusBarOrientation(), turn.shown);
    EXPECT_EQ(game.touchesDown(), held);
    EXPECT_EQ(game.mainWindow()->frame(), Rect::make(0, 0, 812, 375));
  }
  key(4, false);
  EXPECT_EQ(game.touchesDownCount(), 0u) << "the finger lifts after the turns";

  plat::Device::currentDevice()->setOrientation(DeviceOrientation::LandscapeRight);
  tapBall();
  ASSERT_EQ(shown(), kOpen);
  plat::Device::currentDevice()->setOrientation(DeviceOrientation::LandscapeLeft);
  world.advance(0.5);
  EXPECT_EQ(shell()->touchSettingWidows()->frame(), Rect::make(0, 0, 812, 375));
  EXPECT_EQ(shell()->tb()->view()->frame(), Rect::make(0, 0, 812, 375));
  f12();
  EXPECT_EQ(shown(), kClosed);
  world.advance(1.0);
  EXPECT_EQ(tapKey(4), (Point{300, 200})) << "the layout is back";
}

class VMTouchViewManagerWDSJTest : public ::testing::Test {
 protected:
  plat::World world{worldOfGame("com.netease.mc")};
  sim::HostGame game{world};
};

TEST_F(VMTouchViewManagerWDSJTest, TheGameThatTurnsItselfIsNeitherTurnedNorReframed) {
  ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"companionPort", LoopbackServer::closedPort()}}));
  auto app = plat::Application::sharedApplication();
  app->setStatusBarOrientation(plat::InterfaceOrientation::Portrait);
  ASSERT_TRUE(game.loadLibrary());
  game.launch();
  world.runUntilIdle();
  game.mainWindow()->setFrame(Rect::make(0, 0, 375, 812));
  VMTouchViewManager::sharedManager()->showTouch();
  EXPECT_EQ(app->statusBarOrientation(), plat::InterfaceOrientation::Portrait);
  EXPECT_EQ(game.mainWindow()->frame(), Rect::make(0, 0, 375, 812));
}

class VMTouchViewManagerCFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"companionPort", LoopbackServer::closedPort()}}));
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    world.runUntilIdle();
    world.advance(VMTouchViewManager::kShowTouchDelay);
  }
  void toggle() {
    plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
    world.advance(1.0);
  }
  // The tips on the editor window, back to front.
  static std::vector<std::shared_ptr<VMCAlertView>> tips() {
    std::vector<std::shared_ptr<VMCAlertView>> found;
    if (const auto window = VMTouchViewManager::sharedManager()->touchSettingWidows())
      window->walk([&](plat::View& view) {
        if (auto* tip = dynamic_cast<VMCAlertView*>(&view))
          found.push_back(std::static_pointer_cast<VMCAlertView>(tip->shared_from_this()));
      });
    return found;
  }

  plat::World world{worldOfGame("com.tencent.tmgp.cf")};
  sim::HostGame game{world};
  testing_ui::Fingers fingers{world};
};

TEST_F(VMTouchViewManagerCFTest,
       TheFirstOpenShowsBothTipsTheNativeOneOnTopAndOnceTheirButtonsArePressedNoneShowsAgain) {
  auto store = VMTouchManager::sharedManager();
  ASSERT_TRUE(store->isCF());
  toggle();
  auto shown = tips();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->titleLabel()->text(), "通知");
  EXPECT_EQ(shown[0]->detailText()->text(), VMTouchViewManager::kFirstLaunchTip);
  EXPECT_NE(shown[0]->imageView(), nullptr) << "with its picture";
  EXPECT_EQ(shown[1]->detailText()->text(), VMTouchViewManager::kNativeModeTip) << "the native-mode tip on top";
  ASSERT_EQ(shown[1]->buttonArray().size(), 1u);
  EXPECT_EQ(shown[1]->buttonArray()[0]->currentTitle(), "知道了");

  fingers.tap(screenCentre(*shown[1]->buttonArray()[0]));
  world.advance(1.0);
  EXPECT_TRUE(store->alertNotPrompt(VMTouchViewManager::kNativeTipFlag));
  EXPECT_TRUE(store->isFirstLaunch()) << "the tip below is still up";
  ASSERT_EQ(tips().size(), 1u);
  fingers.tap(screenCentre(*shown[0]->buttonArray()[0]));
  world.advance(1.0);
  EXPECT_FALSE(store->isFirstLaunch());
  EXPECT_TRUE(tips().empty());

  toggle();  // closes
  toggle();  // opens again
  ASSERT_NE(VMTouchViewManager::sharedManager()->touchSettingWidows(), nullptr);
  EXPECT_TRUE(tips().empty()) << "no tip shows again";
}

// A game whose main window is of a class of its own: the library's touches
// go to the key window.
class VMTouchViewManagerOwnWindowClassTest : public ServedGameTest {
 protected:
  VMTouchViewManagerOwnWindowClassTest()
      : ServedGameTest({}, VMGameType::TouchesOnly, {.mainWindowClass = "GameWindow"}) {}
  testing_ui::Fingers fingers{world};
};

TEST_F(VMTouchViewManagerOwnWindowClassTest, TheViewFingerTheClosingEditorsLayoutPutsDownReachesTheGame) {
  // A mouse view control puts its finger down at (600, 180) the moment its
  // layout is handed over, as a layout given from outside is.
  const plat::Json mouseView = plat::Json::parse(R"({
    "info": {"name": "鼠标", "type": "1", "kind": "1"},
    "data": {"mouseConfig": {"mouseXY": {
      "switchModeKey": "27", "normalMouse": {"v": 2, "clickKeyId": 25},
      "specialMouse": {"specialMode": "fps",
                       "fps": {"x": "600", "y": "180", "r": 60, "v": 2, "fireKeyId": "-1", "aimModeKey": "-1",
                               "mode": "0", "autoRetouchMode": "0", "retouchDelayTime": 30}}}}}})");
  start();
  VMDataManager::sharedManager()->updateConfigData()(mouseView, VMGameKind::Touches);
  ASSERT_EQ(game.touchesDownCount(), 1u);
  world.advance(VMTouchViewManager::kShowTouchDelay);

  fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
  world.runUntilIdle();
  ASSERT_EQ(game.touchesDownCount(), 0u) << "the editor lifted the view finger";
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  for (const bool pressed : {true, false})  // F12 closes it
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(keyEvent(77, pressed));
  world.runUntilIdle();

  ASSERT_EQ(VMTouchViewManager::sharedManager()->touchSettingWidows(), nullptr);
  const auto down = game.touchesDown();
  ASSERT_EQ(down.size(), 1u) << "the view finger is down on the game again";
  EXPECT_EQ(down[0].point, (Point{600, 180}));
}
