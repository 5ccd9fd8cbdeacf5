#include "VMHelper/actions/moba/VMKeySmobamapTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// The minimap finger goes down at (100, 300) and pans 2 points per tick and
// unit of steering; the tick runs every 16 ms from set-up.
auto mapKey(std::int64_t controller = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeySmobamapTouchAction>();
    action->setX(100);
    action->setY(300);
    action->setV(2);
    action->setControllerId(controller);
    return action;
  };
}

const std::vector<TimelineCase> kMapKeyCases = {
    {"AStickHeldRightPansTwoPointsATickAndAReleaseLiftsWhereItIsTheNextPressStartsAgain",
     mapKey(),
     {{5, "stick 1 0"}, {10, "key 4 down"}, {50, "key 4 up"}, {60, "key 4 down"}, {70, "key 4 up"}},
     100,
     {"10 began 100,300", "16 moved 102,300", "32 moved 104,300", "48 moved 106,300", "50 ended 106,300",
      "60 began 100,300", "64 moved 102,300", "70 ended 102,300"}},
    {"AStickAtRestStopsThePanning",
     mapKey(),
     {{5, "stick 0.5 -1"}, {10, "key 4 down"}, {20, "stick 0 0"}, {60, "key 4 up"}},
     100,
     {"10 began 100,300", "16 moved 101,298", "60 ended 101,298"}},
    {"TheTouchpadPansAtTheRateOfItsLastMovementUntilLiftedOrStill",
     mapKey(3),
     {{5, "pad point 50 50 down"},
      {10, "key 4 down"},
      {20, "pad point 50.5 50 moved"},
      {50, "pad point 50.5 50 moved"},
      {70, "pad point 51 50 moved"},
      {85, "pad point 51 50 up"},
      {100, "key 4 up"}},
     130,
     // half a point of pad is a rate of 50, 100 points a tick
     {"10 began 100,300", "32 moved 200,300", "48 moved 300,300", "80 moved 400,300", "100 ended 400,300"}},
    {"AMouseDeltaMovesTheHeldFingerOnceAndNothingWhileTheKeyIsUp",
     mapKey(2),
     {{5, "mouse 30 0"}, {10, "key 4 down"}, {20, "mouse 10 -5"}, {60, "key 4 up"}, {70, "mouse 10 0"}},
     100,
     {"10 began 100,300", "20 moved 120,290", "60 ended 120,290"}},
    {"ReleasingTheActionCancelsTheFingerWhereItIsAndStopsThePanning",
     mapKey(),
     {{5, "stick 1 0"}, {10, "key 4 down"}, {40, "release"}},
     100,
     {"10 began 100,300", "16 moved 102,300", "32 moved 104,300", "40 cancelled 104,300"}},
};

}  // namespace

using VMKeySmobamapTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeySmobamapTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeySmobamapTouchActionTimeline, ::testing::ValuesIn(kMapKeyCases), timelineCaseName);
