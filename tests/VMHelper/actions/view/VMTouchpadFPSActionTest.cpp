#include "VMHelper/actions/view/VMTouchpadFPSAction.h"

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/editor/VMMouseIcon.h"

namespace {

// The camera area centred at (400, 200) with half-size 100; half a point of
// drag per unit of touchpad step (a pad step of 0.2 is 10 points); mode
// switch key 7, click key 4; fire key 9 with its button at (700, 300). The
// pointer speed 2 moves the cursor by 4 × the step, from (400, 175.75).
auto touchpadFps(std::int64_t autoRetouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMTouchpadFPSAction>();
    action->setModeSwitchKey(7);
    action->setMouseClickKey(4);
    action->setMouse_v(2);
    action->setFps_x(400);
    action->setFps_y(200);
    action->setFps_r(100);
    action->setFps_v(0.5f);
    action->setFireKeyId(9);
    action->setFire_x(700);
    action->setFire_y(300);
    action->setRetouchDelayTime(30);
    action->setAutoRetouchMode(autoRetouch);
    return action;
  };
}

const std::vector<TimelineCase> kTouchpadFpsCases = {
    {"PadStepsDragTheViewAndANewContactElsewhereDoesNotJump",
     touchpadFps(),
     {{10, "pad point 0 0 down"},
      {20, "pad point 0.2 0 moved"},
      {30, "pad point 0.2 0.4 moved"},
      {40, "pad point 0.2 0.4 up"},
      {50, "pad point -0.8 -0.8 down"},
      {60, "pad point -0.6 -0.8 moved"}},
     70,
     // The first point of each contact and the lift are steps of nothing:
     // the view touch is moved where it is.
     {"0 began 400,200", "10 moved 400,200", "20 moved 410,200", "30 moved 410,220", "40 moved 410,220",
      "50 moved 410,220", "60 moved 420,220"}},
    {"OffsetsDragTheViewAtTheScaleOfPoints",
     touchpadFps(),
     {{10, "pad offset 0.2 0"}, {20, "pad offset 0 -0.2"}},
     30,
     {"0 began 400,200", "10 moved 410,200", "20 moved 410,190"}},
    {"TheSwitchKeyShowsThePointerWhoseClickTapsAtTheCursorAndEndsAtTheNextSwitch",
     touchpadFps(),
     {{10, "key 7 down"},
      {15, "key 7 up"},
      {20, "pad point 0 0 down"},
      {30, "pad point 0.1 0.05 moved"},
      {40, "key 4 down"},
      {50, "pad offset 0.05 0"},
      {60, "key 7 down"},
      {60, "key 7 up"},
      {70, "key 4 up"}},
     80,
     {"0 began 400,200", "15 ended 400,200", "40 began 440,195.75", "50 moved 460,195.75", "60 ended 460,195.75",
      "60 began 400,200"}},
    // A release whose press came before the layout (Start, held while the
    // pad's keys closed the editor) leaves the view as it is.
    {"AReleaseWithoutItsPressSwitchesNothing", touchpadFps(), {{10, "key 7 up"}}, 30, {"0 began 400,200"}},
    {"APausedViewIgnoresThePadAndGoesOnFromTheLastPointSeenBeforeThePause",
     touchpadFps(),
     {{10, "pad point 0 0 down"},
      {20, "pad point 1 0 moved"},
      {30, "pad point 2.5 0 moved"},
      {40, "pad point 2.6 0 moved"},
      {70, "pad point 2.7 0 moved"}},
     80,
     {"0 began 400,200", "10 moved 400,200", "20 moved 450,200", "30 ended 450,200", "60 began 400,200",
      "70 moved 410,200"}},
    {"TheBackpackClosingBringsTheViewBackAtOnce",
     touchpadFps(),
     {{10, "order didOpenBackPack"}, {20, "pad offset 0.2 0"}, {30, "order didCloseBackPack"}},
     40,
     {"0 began 400,200", "10 ended 400,200", "30 began 400,200"}},
    {"WithAutoReTouchTheViewComesBackAtTheCentreAfterTheLastStep",
     touchpadFps(1),
     {{10, "pad offset 0.2 0"}, {50, "pad offset 0.2 0"}},
     200,
     {"0 began 400,200", "10 moved 410,200", "50 moved 420,200", "150 ended 420,200", "150 began 400,200"}},
    {"AFingerRestingOnThePadPutsTheAutoReTouchOff",
     touchpadFps(1),
     {{10, "pad point 0 0 down"}, {20, "pad point 0.2 0 moved"}, {90, "pad point 0.2 0 up"}},
     300,
     {"0 began 400,200", "10 moved 400,200", "20 moved 410,200", "90 moved 410,200", "190 ended 410,200",
      "190 began 400,200"}},
    {"TheFireKeyMovesTheViewToTheFireButtonAndBack",
     touchpadFps(),
     {{10, "key 9 down"}, {20, "key 9 up"}},
     30,
     {"0 began 400,200", "10 ended 400,200", "10 began 700,300", "20 ended 700,300", "20 began 400,200"}},
    {"AFireKeyLetGoWhileThePointerShowsBringsTheViewBackAtItsArea",
     touchpadFps(),
     {{10, "key 9 down"},
      {20, "key 7 down"},
      {20, "key 7 up"},
      {30, "key 9 up"},
      {40, "key 7 down"},
      {40, "key 7 up"},
      {50, "pad offset 0.2 0"}},
     60,
     {"0 began 400,200", "10 ended 400,200", "10 began 700,300", "20 ended 700,300", "40 began 400,200",
      "50 moved 410,200"}},
    {"AFreeLookThatEndsWhileThePointerShowsLeavesTheViewLiveForItsReturn",
     touchpadFps(),
     {{10, "order fpsViewMode 1"},
      {20, "key 7 down"},
      {20, "key 7 up"},
      {30, "order fpsViewMode 0"},
      {40, "key 7 down"},
      {40, "key 7 up"},
      {50, "pad offset 0.2 0"}},
     60,
     {"0 began 400,200", "10 ended 400,200", "40 began 400,200", "50 moved 410,200"}},
};

}  // namespace

using VMTouchpadFPSActionTimeline = ActionTimelineTest;
TEST_P(VMTouchpadFPSActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMTouchpadFPSActionTimeline, ::testing::ValuesIn(kTouchpadFpsCases), timelineCaseName);

TEST(VMTouchpadFPSActionStep, IsTheChangeWithinOneContactTimes100) {
  struct Case {
    float x, y;
    std::int64_t state;
    float stepX, stepY;
  };
  // From (0.5, 0.5): a first point and a lift are no step; a move is.
  const Case cases[] = {{0.2f, -0.5f, 0, 0, 0}, {0.7f, 0.25f, 1, 20, -25}, {-1, 1, 2, 0, 0}};
  for (const auto& c : cases) {
    VMTouchpadFPSAction::PadPoint last{0.5f, 0.5f};
    const auto step = VMTouchpadFPSAction::stepFrom(last, c.x, c.y, c.state);
    EXPECT_NEAR(step.x, c.stepX, 1e-4) << c.state;
    EXPECT_NEAR(step.y, c.stepY, 1e-4) << c.state;
    EXPECT_EQ(last.x, c.x);
    EXPECT_EQ(last.y, c.y);
  }
}
