#include "VMHelper/actions/sticks/VMStickNormalTouchAction.h"

#include <cmath>

#include "VMHelper/ActionTimeline.h"

namespace {

// The game's stick at (300, 200) with radius 100; slow key 4 (factor 0.1),
// run key 5 (layout "runFactor" 1.0), lock keys 7 and 8, auto-run key 6.
auto stick() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMStickNormalTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setR(100);
    action->setSlowModeKeyId(4);
    action->setSlowFactor(0.1f);
    action->setRunModeKeyId(5);
    action->setRunFactor(2);
    action->setAutoRunKeyId(6);
    action->setLockSlowModeKeyId(7);
    action->setLockRunModeKeyId(8);
    return action;
  };
}

// Ticks every 30 ms from set-up; steps of 8, 24, 48 and then 80 points.
const std::vector<TimelineCase> kStickCases = {
    {"PushedToTheEdgeItWalksFromTheCentreInGrowingStepsAndLiftsWhereItIsAtRest",
     stick(),
     {{0, "stick 1 0"}, {200, "stick 0 0"}},
     400,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 400,200",
      "210 ended 400,200"}},
    {"AtRestItSendsNothingTickAfterTick", stick(), {{0, "stick 0 0"}}, 400, {}},
    {"TheRunKeyDoublesTheDistanceAndTheLastStepLandsOnTheTarget",
     stick(),
     {{0, "key 5 down"}, {0, "stick 1 0"}},
     250,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 460,200",
      "180 moved 500,200"}},
    {"TheSlowKeyShortensTheDistance",
     stick(),
     {{0, "key 4 down"}, {0, "stick 1 0"}},
     200,
     {"30 began 300,200", "60 moved 308,200", "90 moved 310,200"}},
    {"SlowAndRunHeldTogetherGiveTheFullDistance",
     stick(),
     {{0, "key 4 down"}, {0, "key 5 down"}, {0, "stick 1 0"}},
     200,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 400,200"}},
    {"BothLocksOnGiveTheFullDistanceWithNothingHeld",
     stick(),
     {{0, "key 7 down"}, {0, "key 7 up"}, {0, "key 8 down"}, {0, "key 8 up"}, {0, "stick 0 1"}},
     200,
     {"30 began 300,200", "60 moved 300,208", "90 moved 300,232", "120 moved 300,280", "150 moved 300,300"}},
    {"AutoRunWalksTwiceTheRadiusUpUntilTheNextStickEvent",
     stick(),
     {{0, "key 4 down"}, {0, "key 6 down"}, {0, "key 6 up"}, {200, "stick 0 0"}},
     300,
     {"30 began 300,200", "60 moved 300,192", "90 moved 300,168", "120 moved 300,120", "150 moved 300,40",
      "180 moved 300,0", "210 ended 300,0"}},
    {"ATwoPointKeyPressedAtRestLiftsTheFingerFiftyMsAfterItsReleaseForAFreshGrip",
     stick(),
     {{0, "order twoPointClickEventPostToStick down"},
      {10, "stick 1 0"},
      {200, "order twoPointClickEventPostToStick up"}},
     280,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 400,200",
      "250 ended 400,200", "270 began 300,200"}},
    {"ATwoPointKeyPressedWhileMovingChangesNothing",
     stick(),
     {{10, "stick 1 0"},
      {100, "order twoPointClickEventPostToStick down"},
      {200, "order twoPointClickEventPostToStick up"}},
     280,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 400,200"}},
    {"AStickBackAtRestWhileATwoPointKeyIsHeldGetsAFreshGripAfterTheRelease",
     stick(),
     {{10, "stick 1 0"},
      {100, "order twoPointClickEventPostToStick down"},
      {160, "stick 0 0"},
      {190, "stick 1 0"},
      {250, "order twoPointClickEventPostToStick up"}},
     340,
     // Back at rest at the tick of 180 ms with the key held: 50 ms after the
     // key's release the finger walking again is lifted and put down afresh.
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "120 moved 380,200", "150 moved 400,200",
      "180 ended 400,200", "210 began 300,200", "240 moved 308,200", "270 moved 332,200", "300 moved 380,200",
      "300 ended 380,200", "330 began 300,200"}},
    {"AReleaseMidWalkCancelsTheFingerAndStopsTheTick",
     stick(),
     {{0, "stick 1 0"}, {100, "release"}},
     400,
     {"30 began 300,200", "60 moved 308,200", "90 moved 332,200", "100 cancelled 332,200"}},
};

}  // namespace

using VMStickNormalTouchActionTimeline = ActionTimelineTest;
TEST_P(VMStickNormalTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMStickNormalTouchActionTimeline, ::testing::ValuesIn(kStickCases), timelineCaseName);

class VMStickNormalTouchActionTest : public HostGameTest {};

// A radius near the float limit, doubled by auto-run, lies beyond it: the
// finger still walks at points the game can place, never at infinity.
TEST_F(VMStickNormalTouchActionTest, ARadiusAtTheFloatLimitKeepsEveryPointFinite) {
  auto action = std::make_shared<VMStickNormalTouchAction>();
  action->setX(300);
  action->setY(200);
  action->setR(3e38f);
  action->setAutoRunKeyId(6);
  action->makeActive();
  action->processEvent(keyEvent(6, true));
  world.advance(0.2);
  ASSERT_GE(game.events().size(), 4u);
  for (const auto& event : game.events())
    for (const auto& touch : event.touches) {
      EXPECT_TRUE(std::isfinite(touch.x)) << touch.x;
      EXPECT_TRUE(std::isfinite(touch.y)) << touch.y;
    }
  action->releseSelf();
}
