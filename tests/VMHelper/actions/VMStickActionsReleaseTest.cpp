// A release in the middle of every timed state of the joysticks and the view
// controls (a walk, an auto-run, a pending stick reset, a re-touch delay, the
// fire key held, a pointer click, a wheel swipe, a backpack closing) leaves no finger down and sends nothing
// afterwards.
#include <string>

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/actions/sticks/VMDpadNormalTouchAction.h"
#include "VMHelper/actions/sticks/VMStickNormalTouchAction.h"
#include "VMHelper/actions/sticks/VMTouchpadNormalAction.h"
#include "VMHelper/actions/view/VMKeyFpsViewTouchAction.h"
#include "VMHelper/actions/view/VMMouseFPSAction.h"
#include "VMHelper/actions/view/VMStickFpsTouchAction.h"
#include "VMHelper/actions/view/VMTouchpadFPSAction.h"
#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/device/VMVirturlDevice.h"

namespace {

auto releasedStick() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMStickNormalTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setR(100);
    action->setAutoRunKeyId(6);
    return action;
  };
}

auto releasedDpad() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMDpadNormalTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setR(100);
    action->setUp(0);
    action->setDown(1);
    action->setLeft(2);
    action->setRight(3);
    action->setAutoRunKeyId(6);
    return action;
  };
}

auto releasedFpsStick() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMStickFpsTouchAction>();
    action->setX(400);
    action->setY(200);
    action->setR(20);
    action->setV(10);
    action->setRetouchDelayTime(30);
    action->setFireKeyId(9);
    action->setFire_x(700);
    action->setFire_y(300);
    return action;
  };
}

auto releasedTouchpad() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMTouchpadNormalAction>();
    action->setX(300);
    action->setY(200);
    action->setR(100);
    action->setMouse_v(1);
    action->setModeSwitchKey(7);
    action->setMouseClickKey(4);
    return action;
  };
}

// Switch key 27, click key 25, a wheel notch of 400 points; at the square's
// edge 100 points off the centre the view comes back after 200 ms.
auto releasedMouseFps(std::int64_t autoRetouch) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMMouseFPSAction>();
    action->setSwitchModeKey(27);
    action->setNormal_v(1);
    action->setNormal_clickKeyId(25);
    action->setFps_x(400);
    action->setFps_y(200);
    action->setFps_r(100);
    action->setFps_v(1);
    action->setFireKeyId(9);
    action->setFire_x(700);
    action->setFire_y(300);
    action->setRetouchDelayTime(200);
    action->setAutoRetouchMode(autoRetouch);
    action->setScrolls(true);
    action->setSpeed(400);
    return action;
  };
}

auto releasedTouchpadFps() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMTouchpadFPSAction>();
    action->setModeSwitchKey(7);
    action->setMouseClickKey(4);
    action->setMouse_v(1);
    action->setFps_x(400);
    action->setFps_y(200);
    action->setFps_r(100);
    action->setFps_v(1);
    action->setRetouchDelayTime(200);
    action->setAutoRetouchMode(1);
    return action;
  };
}

auto releasedFreeLook() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyFpsViewTouchAction>();
    action->setX(300);
    action->setY(150);
    action->setV(10);
    action->setControllerId(1);
    return action;
  };
}

// Each case ends with the release at kReleaseMs; its expected lines are
// whatever came before, not checked here.
constexpr double kReleaseMs = 100;

const std::vector<TimelineCase> kReleaseCases = {
    {"StickWalking", releasedStick(), {{0, "stick 1 0"}, {kReleaseMs, "release"}}, 1000, {}},
    {"StickOnAutoRun", releasedStick(), {{0, "key 6 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"StickWithAResetPending",
     releasedStick(),
     {{0, "order twoPointClickEventPostToStick down"},
      {10, "stick 1 0"},
      {80, "order twoPointClickEventPostToStick up"},
      {kReleaseMs, "release"}},
     1000,
     {}},
    {"DpadWalking", releasedDpad(), {{0, "key 0 down"}, {0, "key 2 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"DpadOnAutoRun", releasedDpad(), {{0, "key 6 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"FpsStickDragging", releasedFpsStick(), {{20, "stick 0.3 0"}, {kReleaseMs, "release"}}, 1000, {}},
    // The square's edge is crossed at 64 ms; the new touch would come at 94.
    {"FpsStickInAReTouchDelay", releasedFpsStick(), {{20, "stick 1 0"}, {kReleaseMs - 20, "release"}}, 1000, {}},
    {"FpsStickBackAtRestBeforeThePutDown",
     releasedFpsStick(),
     {{20, "stick 0.3 0"}, {80, "stick 0 0"}, {kReleaseMs - 2, "release"}},
     1000,
     {}},
    {"TouchpadWalkingInJoystickMode",
     releasedTouchpad(),
     {{0, "key 7 down"}, {0, "key 7 up"}, {0, "pad point 1 0 moved"}, {kReleaseMs, "release"}},
     1000,
     {}},
    {"TouchpadClickHeld", releasedTouchpad(), {{0, "key 4 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"FpsStickWithTheFireKeyHeld", releasedFpsStick(), {{20, "key 9 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"MouseViewDragging", releasedMouseFps(0), {{20, "mouse 5 0"}, {kReleaseMs, "release"}}, 1000, {}},
    {"MouseInAReTouchDelay", releasedMouseFps(0), {{20, "mouse 150 0"}, {kReleaseMs, "release"}}, 1000, {}},
    {"MouseWithAnAutoReTouchPending", releasedMouseFps(1), {{60, "mouse 5 0"}, {kReleaseMs, "release"}}, 1000, {}},
    {"MouseWithTheFireKeyHeld", releasedMouseFps(0), {{20, "key 9 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"MousePointerClickHeld",
     releasedMouseFps(0),
     {{0, "key 27 up"}, {10, "key 25 down"}, {kReleaseMs, "release"}},
     1000,
     {}},
    {"MouseWheelSwiping",
     releasedMouseFps(0),
     {{0, "key 27 up"}, {10, "wheel up"}, {kReleaseMs + 30, "release"}},
     1000,
     {}},
    {"TouchpadViewInAReTouchDelay",
     releasedTouchpadFps(),
     {{10, "pad offset 1.5 0"}, {kReleaseMs, "release"}},
     1000,
     {}},
    {"TouchpadViewWithAnAutoReTouchPending",
     releasedTouchpadFps(),
     {{60, "pad offset 0.1 0"}, {kReleaseMs, "release"}},
     1000,
     {}},
    {"TouchpadPointerClickHeld",
     releasedTouchpadFps(),
     {{0, "key 7 up"}, {10, "key 4 down"}, {kReleaseMs, "release"}},
     1000,
     {}},
    // The free-look touch would go down at 116 ms; the view would come back
    // 100 ms after the key's release is handled.
    {"FreeLookTakingTheView", releasedFreeLook(), {{0, "key 5 down"}, {kReleaseMs, "release"}}, 1000, {}},
    {"FreeLookHoldingTheView",
     releasedFreeLook(),
     {{0, "key 5 down"}, {0, "stick 1 0"}, {kReleaseMs + 40, "release"}},
     1000,
     {}},
    {"FreeLookGivingTheViewBack",
     releasedFreeLook(),
     {{0, "key 5 down"}, {120, "key 5 up"}, {kReleaseMs + 60, "release"}},
     1000,
     {}},
    {"MouseBackpackClosing",
     releasedMouseFps(0),
     {{0, "order didOpenBackPack"}, {kReleaseMs - 50, "order didCloseBackPack"}, {kReleaseMs, "release"}},
     1000,
     {}},
};

double timeOf(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }

}  // namespace

using VMStickActionsRelease = ActionTimelineTest;
TEST_P(VMStickActionsRelease, LeavesNoFingerDownAndSendsNothingAfterwards) {
  const auto lines = playCase();
  ASSERT_FALSE(lines.empty()) << "the case never put a finger down";
  double releaseMs = 0;
  for (const auto& step : GetParam().steps)
    if (step.what == "release") releaseMs = step.ms;
  for (const auto& line : lines) EXPECT_LE(timeOf(line), releaseMs) << line;
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
  EXPECT_EQ(game.touchesDownCount(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, VMStickActionsRelease, ::testing::ValuesIn(kReleaseCases), timelineCaseName);

class VMStickActionsNewLayout : public HostGameTest {};

// The device compiles a new layout while the joystick walks and the view
// control holds its finger: both fingers end with the old actions, and their
// ticks send nothing afterwards.
TEST_F(VMStickActionsNewLayout, ReleasesTheJoystickAndViewFingersMidWalk) {
  const plat::Json sticks = plat::Json::parse(R"({"info": {}, "data": {"joySticksConfig": {
      "0": {"joyStickType": "normal", "normal": {"x": 150, "y": 260, "r": 60, "slowModeKeyId": -1,
            "lockSlowModeKeyId": -1, "runModeKeyId": -1, "lockRunModeKeyId": -1, "autoRunKeyId": -1}},
      "1": {"joyStickType": "fps", "fps": {"x": 600, "y": 180, "r": 40, "v": 10, "fireKeyId": -1,
            "aimModeKey": -1, "retouchDelayTime": 30}}}}})");
  auto device = std::make_shared<VMVirturlDevice>();
  device->updateAction(sticks, VMGameKind::Touches);
  world.advance(0.3);
  auto push = std::make_shared<VMStickEvent>();
  push->setStickType(0);
  push->setX(1);
  device->setVMEvent(push);
  world.advance(0.07);
  ASSERT_EQ(game.touchesDownCount(), 2u) << "the joystick walking and the view finger held";

  device->updateAction(plat::Json::parse(R"({"info": {}, "data": {}})"), VMGameKind::Touches);
  world.runUntilIdle();
  EXPECT_EQ(game.touchesDownCount(), 0u);
  const std::size_t events = game.events().size();
  world.advance(1.0);
  EXPECT_EQ(game.events().size(), events);
}
