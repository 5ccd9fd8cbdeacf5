#include "VMHelper/actions/view/VMKeyFpsViewTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// Key 5 looks about from (300, 150), 10 points per unit; with `mode` 1 within
// 20 points of it. The queue tick runs every 16 ms, the hand-over steps take
// 100 ms.
auto freeLook(std::int64_t controller, std::int64_t mode = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyFpsViewTouchAction>();
    action->setX(300);
    action->setY(150);
    action->setV(10);
    action->setR(20);
    action->setMode(mode);
    action->setControllerId(controller);
    return action;
  };
}

const std::vector<TimelineCase> kFreeLookCases = {
    {"AHeldKeyTakesTheViewDragsItsOwnTouchWithTheStickAndGivesTheViewBack",
     freeLook(1),
     {{0, "key 5 down"}, {120, "stick 1 0.5"}, {150, "stick 0 0"}, {170, "key 5 up"}},
     300,
     {"16 order fpsViewMode 1", "116 began 300,150", "128 moved 310,155", "144 moved 320,160", "176 ended 320,160",
      "276 order fpsViewMode 0"}},
    {"InItsSquareTheTouchStopsAtTheEdgeAndMovesAgainWhenTheStickTurnsBack",
     freeLook(0, 1),
     {{0, "key 5 down"}, {120, "stick 1 0"}, {170, "stick -1 0"}, {180, "key 5 up"}},
     200,
     {"16 order fpsViewMode 1", "116 began 300,150", "128 moved 310,150", "144 moved 320,150", "160 moved 320,150",
      "176 moved 310,150", "192 ended 310,150"}},
    {"ATapTwiceQuicklyMakesTwoWholeCyclesOneAfterTheOther",
     freeLook(1),
     {{0, "key 5 down"}, {5, "key 5 up"}, {10, "key 5 down"}, {15, "key 5 up"}},
     500,
     {"16 order fpsViewMode 1", "116 began 300,150", "128 ended 300,150", "228 order fpsViewMode 0",
      "240 order fpsViewMode 1", "340 began 300,150", "352 ended 300,150", "452 order fpsViewMode 0"}},
    // A layout compiled again while the key is held hears only its release;
    // a second pad's same key pressed while it is held, a press too many.
    {"AReleaseWithoutItsPressIsDroppedAndTheNextPressStillTakesTheView",
     freeLook(1),
     {{0, "key 5 up"}, {50, "key 5 down"}, {200, "key 5 up"}},
     400,
     {"64 order fpsViewMode 1", "164 began 300,150", "208 ended 300,150", "308 order fpsViewMode 0"}},
    {"APressWhileHeldIsDroppedAndTheReleaseStillGivesTheViewBack",
     freeLook(1),
     {{0, "key 5 down"}, {150, "key 5 down"}, {200, "key 5 up"}},
     400,
     {"16 order fpsViewMode 1", "116 began 300,150", "208 ended 300,150", "308 order fpsViewMode 0"}},
    {"OnAMouseItIgnoresMovementOutsideAHold",
     freeLook(2),
     {{50, "mouse 5 0"}, {60, "key 5 down"}, {100, "mouse 5 0"}, {190, "mouse 2 -1"}, {200, "key 5 up"}},
     210,
     {"64 order fpsViewMode 1", "164 began 300,150", "190 moved 320,140", "208 ended 320,140"}},
    {"OnATouchpadPointsAndOffsetsDragTheTouchAndANewContactDoesNotJump",
     freeLook(3),
     {{0, "key 5 down"},
      {120, "pad point 0 0 down"},
      {130, "pad point 0.1 0 moved"},
      {140, "pad point 0.5 0.5 down"},
      {150, "pad offset 0 0.1"},
      {170, "key 5 up"}},
     180,
     {"16 order fpsViewMode 1", "116 began 300,150", "130 moved 400,150", "150 moved 400,250", "176 ended 400,250"}},
};

}  // namespace

using VMKeyFpsViewTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyFpsViewTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyFpsViewTouchActionTimeline, ::testing::ValuesIn(kFreeLookCases), timelineCaseName);
