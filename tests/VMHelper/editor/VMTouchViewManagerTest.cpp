#include "VMHelper/editor/VMTouchViewManager.h"

#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fingers.h"
#include "sim/HostGame.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

// What the shell shows: the editor's state and whether the ball is on screen.
struct ShellView {
  VMEditorLoadState editor;
  bool ballOnScreen;
  bool operator==(const ShellView&) const = default;
};

void PrintTo(const ShellView& v, std::ostream* os) {
  *os << "editor " << static_cast<int>(v.editor) << (v.ballOnScreen ? ", ball shown" : ", no ball");
}

}  // namespace

// A served game (type 2 from its cache file) with the library loaded before
// the launch: the shell is made at launch, as in a game.
class VMTouchViewManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   plat::Json{{world.bundleIdentifier(), 2}}));
    ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"companionPort", LoopbackServer::closedPort()}}));
  }
  void start() {
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    world.runUntilIdle();
  }
  static ShellView shown() {
    const auto& window = VMFloatingBall::sharedInstance()->window();
    return {VMTouchManager::sharedManager()->touchViewLoadST(), window && !window->isHidden()};
  }
  static void f12() {
    auto sdk = VMGameControllerManager::sharedManager()->delegate();
    sdk->onVMEvent(keyEvent(77, true));
    sdk->onVMEvent(keyEvent(77, false));
  }
  static void post(const char* name) { plat::NotificationCenter::defaultCenter()->post(name); }

  sim::HostGame game{world};
  testing_ui::Fingers fingers{world};
};

TEST_F(VMTouchViewManagerTest, TheBallShowsSixSecondsAfterLaunchAndOnlyFromThenOnDoTheRequestsToggleTheEditor) {
  VMTouchManager::sharedManager()->setFloatingBallHide(true);  // hidden by the player in an earlier run
  start();
  const ShellView closedNoBall{VMEditorLoadState::Closed, false};
  const ShellView closedBall{VMEditorLoadState::Closed, true};
  const ShellView open{VMEditorLoadState::Loaded, false};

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

  EXPECT_EQ(seen, (std::vector<ShellView>{closedNoBall, closedNoBall, closedBall, open, closedBall, open, closedBall}));
  EXPECT_EQ(VMTouchViewManager::sharedManager()->toggleCount(), 4);
  EXPECT_FALSE(VMTouchManager::sharedManager()->floatingBallIsHide()) << "the player's hidden flag is cleared";
  EXPECT_EQ(VMFloatingBall::sharedInstance()->window()->frame(), Rect::make(173, 2, 60, 60))
      << "at its first place, a quarter in from the left at the top";
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), game.mainWindow()) << "the game keeps the key";
  const auto icon = VMFloatingBall::sharedInstance()->navigationController()->contentItem()->icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->path().filename(), "icondisconnect.png") << "no controller is connected";
}

TEST_F(VMTouchViewManagerTest, ATapOnTheBallOpensTheEditorAndClosingBringsTheBallBackAtFullSizeWithAFreshTimer) {
  start();
  world.advance(VMTouchViewManager::kShowTouchDelay);
  auto ball = VMFloatingBall::sharedInstance();
  auto controller = ball->navigationController();
  world.advance(VMFloatingBallLayout::activeDuration());
  ASSERT_EQ(controller->contentAlpha(), 0.4) << "idle: faded and half off the top edge";
  ASSERT_EQ(ball->window()->frame(), Rect::make(183, -18, 40, 40));

  fingers.tap({203, 10});  // on the visible half of the idle ball
  EXPECT_EQ(shown(), (ShellView{VMEditorLoadState::Loaded, false})) << "the tap reached the shell";
  EXPECT_EQ(controller->timer(), nullptr);
  EXPECT_TRUE(game.events().empty()) << "the tap was the ball's, not the game's";
  fingers.tap({203, 10});
  EXPECT_EQ(game.events().size(), 2u) << "with the ball hidden the game gets the finger";

  f12();  // closes
  EXPECT_EQ(shown(), (ShellView{VMEditorLoadState::Closed, true}));
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  EXPECT_EQ(ball->window()->frame(), Rect::make(173, 2, 60, 60)) << "full size, back on its edge";
  world.advance(VMFloatingBallLayout::activeDuration() - 0.1);
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  world.advance(0.1);
  EXPECT_EQ(controller->contentAlpha(), 0.4) << "the timer began again at the close";
}
