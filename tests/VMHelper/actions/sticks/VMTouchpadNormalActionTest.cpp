#include "VMHelper/actions/sticks/VMTouchpadNormalAction.h"

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/editor/VMMouseIcon.h"

namespace {

// The game's stick at (300, 200), radius 100; pointer speed 1; the mode
// switch is key 7, the click key 4.
std::shared_ptr<VMTouchpadNormalAction> makePad() {
  auto action = std::make_shared<VMTouchpadNormalAction>();
  action->setX(300);
  action->setY(200);
  action->setR(100);
  action->setMouse_v(1);
  action->setModeSwitchKey(7);
  action->setMouseClickKey(4);
  return action;
}

auto pad() {
  return []() -> std::shared_ptr<VMAction> { return makePad(); };
}

// The same pad with the stick's slow key 8 at half the reach and its lock
// run key 9 at twice.
auto padWithSlowAndRun() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = makePad();
    action->setSlowModeKeyId(8);
    action->setSlowFactor(0.5f);
    action->setLockRunModeKeyId(9);
    action->setRunFactor(2.0f);
    return action;
  };
}

// The cursor starts at (400, 175.75) on the 812 x 375 screen.
const std::vector<TimelineCase> kPadCases = {
    {"InJoystickModeAPointPutsAFingerDownWalksItAndRestLiftsIt",
     pad(),
     {{0, "key 7 down"},
      {0, "key 7 up"},
      {0, "pad point 1 0 moved"},
      {100, "pad point 0 0 up"},
      {150, "key 7 down"},
      {150, "key 7 up"}},
     200,
     {"16 began 300,200", "32 moved 300,200", "48 moved 305,200", "64 moved 320,200", "80 moved 350,200",
      "96 moved 400,200", "112 ended 400,200"}},
    {"LeavingJoystickModeLiftsTheFingerItHolds",
     pad(),
     {{0, "key 7 down"}, {0, "key 7 up"}, {0, "pad point 0.5 0 moved"}, {20, "key 7 down"}, {20, "key 7 up"}},
     100,
     {"16 began 300,200", "20 ended 300,200"}},
    {"PointsInPointerModeWalkNoFinger", pad(), {{0, "pad point 0.5 0 moved"}, {20, "pad point 1 1 moved"}}, 100, {}},
    {"TheModeSwitchActsOnReleaseOnly", pad(), {{0, "key 7 down"}}, 100, {}},
    // A release whose press came before the layout (Start, held while the
    // pad's keys closed the editor) switches nothing.
    {"AReleaseWithoutItsPressSwitchesNothing", pad(), {{0, "key 7 up"}, {0, "pad point 1 0 moved"}}, 100, {}},
    {"InPointerModeTheClickKeyTouchesAtTheCursorAndFollowsIt",
     pad(),
     {{0, "key 4 down"}, {10, "pad point 0.25 0 down"}, {20, "pad point 0.5 0.25 moved"}, {30, "key 4 up"}},
     100,
     {"0 began 400,175.75", "10 moved 400,175.75", "20 moved 425,200.75", "30 ended 425,200.75"}},
    // A pointer speed near the float limit carries the hidden cursor to the
    // end of the float range and back, never to infinity and from there to no
    // number at all, where the click would touch the game.
    {"APointerSpeedNearTheFloatLimitKeepsTheCursorAtANumber",
     [] {
       auto action = makePad();
       action->setMouse_v(1e30f);
       return std::shared_ptr<VMAction>(action);
     },
     {{0, "pad point 0 0 down"},
      {10, "pad point 1 0 moved"},
      {20, "pad point 0 0 moved"},
      {30, "key 4 down"},
      {40, "key 4 up"}},
     100,
     {"30 began 0,175.75", "40 ended 0,175.75"}},
    {"ARepeatedClickPressLeavesOneFinger",
     pad(),
     {{0, "key 4 down"}, {10, "key 4 down"}, {30, "key 4 up"}},
     100,
     {"0 began 400,175.75", "10 ended 400,175.75", "10 began 400,175.75", "30 ended 400,175.75"}},
    {"TheSlowKeyHeldShortensTheStickAndItsReleaseGivesTheWholeReachBack",
     padWithSlowAndRun(),
     {{0, "key 7 down"},
      {0, "key 7 up"},
      {0, "key 8 down"},
      {0, "pad point 1 0 moved"},
      {100, "key 8 up"},
      {150, "pad point 0 0 up"}},
     200,
     {"16 began 300,200", "32 moved 300,200", "48 moved 305,200", "64 moved 320,200", "80 moved 350,200",
      "112 moved 400,200", "160 ended 400,200"}},
    {"TheLockRunKeyDoublesTheReachUntilItIsPressedAgain",
     padWithSlowAndRun(),
     {{0, "key 7 down"},
      {0, "key 7 up"},
      {0, "key 9 down"},
      {0, "key 9 up"},
      {0, "pad point 0.5 0 moved"},
      {100, "key 9 down"}},
     150,
     {"16 began 300,200", "32 moved 300,200", "48 moved 305,200", "64 moved 320,200", "80 moved 350,200",
      "96 moved 400,200", "112 moved 350,200"}},
    {"TheSlowAndRunKeysAreNoModeSwitchOrClickInPointerMode",
     padWithSlowAndRun(),
     {{0, "key 8 down"}, {10, "key 9 down"}, {20, "pad point 0.5 0 moved"}},
     100,
     {}},
    {"AReleaseCancelsTheClickFinger",
     pad(),
     {{0, "key 4 down"}, {10, "release"}},
     100,
     {"0 began 400,175.75", "10 cancelled 400,175.75"}},
};

}  // namespace

using VMTouchpadNormalActionTimeline = ActionTimelineTest;
TEST_P(VMTouchpadNormalActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMTouchpadNormalActionTimeline, ::testing::ValuesIn(kPadCases), timelineCaseName);

class VMTouchpadNormalActionTest : public HostGameTest {};

TEST_F(VMTouchpadNormalActionTest, TheCursorIsTheActionsOwnAndGoesWithItsRelease) {
  auto action = makePad();
  action->makeActive();
  ASSERT_NE(action->mouseIcon(), nullptr);
  std::weak_ptr<VMMouseIconWindow> window = action->mouseIcon()->mouseWindow();
  EXPECT_EQ(action->mouseIcon()->speed(), 1);
  action->releseSelf();
  EXPECT_EQ(action->mouseIcon(), nullptr);
  EXPECT_TRUE(window.expired());
}

TEST_F(VMTouchpadNormalActionTest, JoystickModeTakesPriorityOneAndPointerModeTwoAfterTheFirstSwitchBack) {
  auto action = makePad();
  action->makeActive();
  EXPECT_EQ(action->permissions(), 1);
  action->processEvent(keyEvent(7, true));
  action->processEvent(keyEvent(7, false));
  EXPECT_EQ(action->permissions(), 1);
  action->processEvent(keyEvent(7, true));
  action->processEvent(keyEvent(7, false));
  EXPECT_EQ(action->permissions(), 2);
  action->releseSelf();
}

TEST_F(VMTouchpadNormalActionTest, TheNextLayoutsPadMeasuresTheFingersMoveFromThePointTheLastOneSaw) {
  auto first = makePad();
  first->makeActive();
  first->processEvent(timeline::eventFor("pad point 0.5 0 down"));
  first->releseSelf();

  auto next = makePad();
  next->makeActive();
  ASSERT_NE(next->mouseIcon(), nullptr);
  const plat::Point start = next->mouseIcon()->getMousePoint();
  next->processEvent(timeline::eventFor("pad point 0.75 0 moved"));
  // A quarter of the pad is 25 points at pointer speed 1, not the 75 from the
  // pad's edge an action of its own would count.
  EXPECT_FLOAT_EQ(next->mouseIcon()->getMousePoint().x, start.x + 25);
  EXPECT_FLOAT_EQ(next->mouseIcon()->getMousePoint().y, start.y);
  next->releseSelf();
}
