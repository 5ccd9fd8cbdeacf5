#include "VMHelper/actions/moba/VMKeyMobaTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// The skill button at (500, 250), the aiming circle around (600, 250) with
// radius 100; the tick runs every 20 ms from set-up.
auto skillKey(std::int64_t controller = 0, float downX = 500) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyMobaTouchAction>();
    action->setX_touchDown(downX);
    action->setY_touchDown(250);
    action->setR(100);
    action->setX_rotationCenter(600);
    action->setY_rotationCenter(250);
    action->setControllerId(controller);
    return action;
  };
}

const std::vector<TimelineCase> kSkillKeyCases = {
    {"APressWalksFromTheButtonToTheCentreInStepsOfFiveFifteenThirtyAndTheRestThenLiftsThere",
     skillKey(),
     {{10, "key 4 down"}, {110, "key 4 up"}},
     200,
     {"10 began 500,250", "20 moved 505,250", "40 moved 520,250", "60 moved 550,250", "80 moved 600,250",
      "110 ended 600,250"}},
    {"TheFingerFollowsTheStickWithTheStepCappedAtOneHundredAndFive",
     skillKey(),
     {{5, "stick 1 0"}, {10, "key 4 down"}, {130, "stick -1 0"}, {200, "key 4 up"}},
     260,
     // 5, 15, 30, 50, 75 and the last 25 onto (700, 250); then 105 a tick back to (500, 250)
     {"10 began 500,250", "20 moved 505,250", "40 moved 520,250", "60 moved 550,250", "80 moved 600,250",
      "100 moved 675,250", "120 moved 700,250", "140 moved 595,250", "160 moved 500,250", "200 ended 500,250"}},
    {"ALaterPressStartsItsStepFromNothingSoItsFirstTickStandsStill",
     skillKey(0, 590),
     {{10, "key 4 down"}, {50, "key 4 up"}, {70, "key 4 down"}, {130, "key 4 up"}},
     200,
     {"10 began 590,250", "20 moved 595,250", "40 moved 600,250", "50 ended 600,250", "70 began 590,250",
      "80 moved 590,250", "100 moved 595,250", "120 moved 600,250", "130 ended 600,250"}},
    {"AimingWhileTheKeyIsUpSendsTheNextPressStraightToTheAimedPoint",
     skillKey(0, 600),
     {{5, "stick 0 1"}, {6, "stick 0 -0.5"}, {10, "key 4 down"}, {90, "key 4 up"}},
     120,
     {"10 began 600,250", "20 moved 600,245", "40 moved 600,230", "60 moved 600,200", "90 ended 600,200"}},
    {"TheMouseMovesTheAimWithinTheCircleAndBackFromItsEdge",
     skillKey(2, 600),
     {{5, "mouse 300 0"}, {6, "mouse -50 0"}, {10, "key 4 down"}, {150, "key 4 up"}},
     200,
     // the aim went out to (900, 250), was put back on the circle at (700, 250), and came 50 back; the
     // finger, held long enough to go on to an aim beyond, stays there
     {"10 began 600,250", "20 moved 605,250", "40 moved 620,250", "60 moved 650,250", "150 ended 650,250"}},
    {"ATouchpadPointAimsLikeAStick",
     skillKey(3, 600),
     {{5, "pad point -0.5 0 moved"}, {10, "key 4 down"}, {70, "key 4 up"}},
     100,
     {"10 began 600,250", "20 moved 595,250", "40 moved 580,250", "60 moved 550,250", "70 ended 550,250"}},
    {"AnotherSticksDeflectionDoesNotAim",
     skillKey(0, 590),
     {{5, "stick 1 0 1"}, {10, "key 4 down"}, {60, "key 4 up"}},
     100,
     {"10 began 590,250", "20 moved 595,250", "40 moved 600,250", "60 ended 600,250"}},
    {"ARepeatedPressOrAReleaseWithoutAPressDoesNothing",
     skillKey(0, 600),
     {{5, "key 4 up"}, {10, "key 4 down"}, {15, "key 4 down"}, {30, "key 4 up"}, {35, "key 4 up"}},
     100,
     {"10 began 600,250", "30 ended 600,250"}},
    {"ReleasingTheActionCancelsTheFingerWhereItIsAndStopsTheTick",
     skillKey(),
     {{10, "key 4 down"}, {50, "release"}},
     200,
     {"10 began 500,250", "20 moved 505,250", "40 moved 520,250", "50 cancelled 520,250"}},
    {"ReleasingAnIdleActionTouchesNothing", skillKey(), {{5, "stick 1 0"}, {10, "release"}}, 100, {}},
};

}  // namespace

using VMKeyMobaTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyMobaTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyMobaTouchActionTimeline, ::testing::ValuesIn(kSkillKeyCases), timelineCaseName);
