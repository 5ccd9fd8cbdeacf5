#include "VMHelper/actions/moba/VMKeyMoba2StickTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// The skill button and the aiming centre both at (600, 250), radius 100; the
// tick runs every 20 ms from set-up.
auto twoInputKey(std::int64_t host, std::int64_t slave) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyMoba2StickTouchAction>();
    action->setX_touchDown(600);
    action->setY_touchDown(250);
    action->setR(100);
    action->setX_rotationCenter(600);
    action->setY_rotationCenter(250);
    action->setHost_controller(host);
    action->setSlave_controller(slave);
    return action;
  };
}

const std::vector<TimelineCase> kTwoInputCases = {
    {"TheHostAimsInStepsCappedAtFiftyTheDeflectedSlaveOverridesItAndAtRestHandsBack",
     twoInputKey(0, 1),
     {{5, "stick 1 0 0"},
      {10, "key 4 down"},
      {90, "stick -1 0 1"},
      {95, "stick 0 -1 0"},
      {165, "stick 0 0 1"},
      {205, "stick -1 0 0"},
      {250, "key 4 up"}},
     300,
     {// the host: 5, 15, 30, 50 onto (700, 250)
      "10 began 600,250", "20 moved 605,250", "40 moved 620,250", "60 moved 650,250", "80 moved 700,250",
      // the slave to (500, 250) in steps of 50; the host's push up meanwhile is ignored
      "100 moved 650,250", "120 moved 600,250", "140 moved 550,250", "160 moved 500,250",
      // the slave at rest aims at the centre until the host's next event
      "180 moved 550,250", "200 moved 600,250", "220 moved 550,250", "240 moved 500,250", "250 ended 500,250"}},
    {"AReleaseStartsTheStepAgainFromFiveAndForgetsTheSlave",
     twoInputKey(0, 1),
     {{5, "stick 1 0 1"},
      {10, "key 4 down"},
      {50, "key 4 up"},
      {55, "stick 0 1 0"},
      {70, "key 4 down"},
      {110, "key 4 up"}},
     150,
     {"10 began 600,250", "20 moved 605,250", "40 moved 620,250", "50 ended 620,250", "70 began 600,250",
      "80 moved 600,255", "100 moved 600,270", "110 ended 600,270"}},
    {"TheTouchpadAsSlaveOverridesWhileItReadsAPointOtherThanZero",
     twoInputKey(0, 3),
     {{5, "pad point 0 1 moved"},
      {6, "stick 1 0 0"},
      {10, "key 4 down"},
      {45, "pad point 0 0 up"},
      {65, "stick 1 0 0"},
      {110, "key 4 up"}},
     150,
     // the pad's point down, the host stick ignored; the pad lifted aims at the centre until the host moves
     {"10 began 600,250", "20 moved 600,255", "40 moved 600,270", "60 moved 600,250", "80 moved 650,250",
      "100 moved 700,250", "110 ended 700,250"}},
    {"ReleasingTheActionCancelsTheFingerWhereItIs",
     twoInputKey(0, 1),
     {{5, "stick 1 0"}, {10, "key 4 down"}, {30, "release"}},
     150,
     {"10 began 600,250", "20 moved 605,250", "30 cancelled 605,250"}},
};

}  // namespace

using VMKeyMoba2StickTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyMoba2StickTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyMoba2StickTouchActionTimeline, ::testing::ValuesIn(kTwoInputCases),
                         timelineCaseName);
