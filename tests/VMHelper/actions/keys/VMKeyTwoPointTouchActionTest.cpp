#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto twoPointKey(bool pointer = false, bool stick = false, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyTwoPointTouchAction>();
    action->setDown_x(100);
    action->setDown_y(120);
    action->setUp_x(500);
    action->setUp_y(300);
    action->setNeedRetouchFPSPoint(retouch);
    action->setMousePointerSwitch(pointer);
    action->setStickReset(stick);
    return action;
  };
}

const std::vector<TimelineCase> kTwoPointCases = {
    {"ItTouchesItsPressPointOnPressAndItsReleasePointOnRelease",
     twoPointKey(),
     {{0, "key 4 down"}, {100, "key 4 up"}},
     400,
     {"0 began 100,120", "0.017 ended 100,120", "100 began 500,300", "100.017 ended 500,300"}},
    {"PointerSwitchStickResetAndRetouchSurroundTheTaps",
     twoPointKey(true, true, 1),
     {{0, "key 4 down"}, {100, "key 4 up"}},
     400,
     {"0 order didOpenBackPack", "0 order twoPointClickEventPostToStick down", "0 began 100,120", "0.017 ended 100,120",
      "100 began 500,300", "100.017 ended 500,300", "100.017 order didCloseBackPack",
      "100.017 order twoPointClickEventPostToStick up", "130.017 order retouchFPSPoint"}},
    {"AReleaseBeforeTheDownTapCompletedIsIgnoredAndTheNextReleaseTapsTheUpPoint",
     twoPointKey(),
     {{0, "key 4 down"}, {0.010, "key 4 up"}, {100, "key 4 up"}},
     400,
     {"0 began 100,120", "0.017 ended 100,120", "100 began 500,300", "100.017 ended 500,300"}},
    {"APressInsideTheCoolDownIsDroppedAndItsReleaseDoesNothing",
     twoPointKey(true, true),
     {{0, "key 4 down"},
      {50, "key 4 up"},
      {150, "key 4 down"},
      {200, "key 4 up"},
      {260, "key 4 up"},
      {400, "key 4 down"}},
     500,
     {"0 order didOpenBackPack", "0 order twoPointClickEventPostToStick down", "0 began 100,120", "0.017 ended 100,120",
      "50 began 500,300", "50.017 ended 500,300", "50.017 order didCloseBackPack",
      "50.017 order twoPointClickEventPostToStick up",  //
      "400 order didOpenBackPack", "400 order twoPointClickEventPostToStick down", "400 began 100,120",
      "400.017 ended 100,120"}},
    {"ASecondPressInsideTheDownTapLeavesNoFingerDown",
     twoPointKey(),
     {{0, "key 4 down"}, {0.005, "key 4 down"}},
     100,
     {"0 began 100,120", "0.005 stationary 100,120 began 100,120", "0.017 ended 100,120 stationary 100,120",
      "0.022 ended 100,120"}},
    {"ReleasingTheActionWhileHeldLeavesNothingDown",
     twoPointKey(),
     {{0, "key 4 down"}, {50, "release"}, {60, "key 4 up"}},
     100,
     {"0 began 100,120", "0.017 ended 100,120"}},
    {"EventsOtherThanKeysDoNothing", twoPointKey(true), {{0, "wheel"}, {10, "stick"}}, 100, {}},
};

}  // namespace

using VMKeyTwoPointTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyTwoPointTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyTwoPointTouchActionTimeline, ::testing::ValuesIn(kTwoPointCases),
                         timelineCaseName);
