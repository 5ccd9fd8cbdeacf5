#include "VMHelper/actions/moba/VMKeySmobaScanTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// The scan circle around (400, 200) with radius 100; the tick runs every
// 16 ms from set-up.
std::shared_ptr<VMAction> scanKey() {
  auto action = std::make_shared<VMKeySmobaScanTouchAction>();
  action->setX(400);
  action->setY(200);
  action->setR(100);
  return action;
}

const std::vector<TimelineCase> kScanKeyCases = {
    {"WithTheModeOnADeflectionPutsTheFingerDownAtTheCentreAndWalksItToTheEdgeAtRestItLifts",
     scanKey,
     {{5, "key 4 down"}, {8, "key 4 up"}, {20, "stick 0.2 0"}, {130, "stick 0 0"}},
     200,
     // down on one tick; then steps of 0, 5, 15, 30 and the last 50 onto the edge, however small the deflection
     {"32 began 400,200", "48 moved 400,200", "64 moved 405,200", "80 moved 420,200", "96 moved 450,200",
      "112 moved 500,200", "144 ended 500,200"}},
    {"TurningTheModeOffLiftsTheFingerAndOnAgainStartsFromTheCentre",
     scanKey,
     {{5, "key 4 down"}, {10, "stick 1 0"}, {50, "key 4 down"}, {60, "key 4 down"}, {100, "key 4 down"}},
     150,
     {"16 began 400,200", "32 moved 400,200", "48 moved 405,200", "50 ended 405,200", "64 began 400,200",
      "80 moved 400,200", "96 moved 405,200", "100 ended 405,200"}},
    {"WithTheModeOffOrTheStickAtRestNothingTouches",
     scanKey,
     {{5, "stick 1 0"}, {40, "stick 0 0"}, {50, "key 4 down"}, {100, "key 4 down"}},
     150,
     {}},
    {"ReleasingTheActionCancelsTheFingerWhereItIs",
     scanKey,
     {{5, "key 4 down"}, {10, "stick 1 0"}, {50, "release"}},
     150,
     {"16 began 400,200", "32 moved 400,200", "48 moved 405,200", "50 cancelled 405,200"}},
};

}  // namespace

using VMKeySmobaScanTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeySmobaScanTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeySmobaScanTouchActionTimeline, ::testing::ValuesIn(kScanKeyCases),
                         timelineCaseName);
