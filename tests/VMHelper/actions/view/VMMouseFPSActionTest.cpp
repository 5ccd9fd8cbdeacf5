#include "VMHelper/actions/view/VMMouseFPSAction.h"

#include <string>

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/editor/VMMouseIcon.h"
#include "platform/ui/ImageView.h"

namespace {

// The camera area centred at (400, 200) with half-size 100; 3 points of drag
// per unit of mouse movement; switch key 27, hold-to-point key 28, click key
// 25; fire key 9 with its button at (700, 300); aim key 10 at half speed. The
// pointer speed 2 moves the cursor by 4 × the delta (the action and the
// cursor both multiply), from (400, 175.75) on the 812 x 375 screen. The
// fire key may be the click key, as the left button is in most layouts.
struct MouseFpsSetup {
  std::int64_t mode = 0;
  float retouchMs = 0;
  std::int64_t autoRetouch = 0;
  std::int32_t speed = 100;
  std::string direction = "v";
  std::int64_t fireKey = 9;
};

auto mouseFps(MouseFpsSetup s) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMMouseFPSAction>();
    action->setSwitchModeKey(27);
    action->setSwitchMode2Key(28);
    action->setNormal_v(2);
    action->setNormal_clickKeyId(25);
    action->setFps_x(400);
    action->setFps_y(200);
    action->setFps_r(100);
    action->setFps_v(3);
    action->setFireKeyId(s.fireKey);
    action->setFire_x(700);
    action->setFire_y(300);
    action->setFire_r(50);
    action->setAimModeKey(10);
    action->setAimModeV(0.5f);
    action->setMode(s.mode);
    action->setRetouchDelayTime(s.retouchMs);
    action->setAutoRetouchMode(s.autoRetouch);
    action->setScrolls(true);
    action->setDirection(s.direction);
    action->setSpeed(s.speed);
    return action;
  };
}

// The view touch goes down at set-up (0 ms), before the timeline records
// orders; the swipe tick runs every 50 ms.
const std::vector<TimelineCase> kMouseFpsCases = {
    {"MouseStepsDragTheViewTouchAtTheViewSpeed",
     mouseFps({}),
     {{10, "mouse 10 0"}, {20, "mouse 0 -5"}},
     30,
     {"0 began 400,200", "10 moved 430,200", "20 moved 430,185"}},
    {"AtTheEdgeOfTheSquareTheViewTouchIsPutBackAtTheCentreAndInputInThePauseIsDropped",
     mouseFps({0, 30}),
     {{10, "mouse 20 0"}, {20, "mouse 5 0"}, {30, "mouse 50 0"}, {50, "mouse 5 0"}},
     60,
     {"0 began 400,200", "10 moved 460,200", "20 moved 475,200", "30 ended 475,200", "60 began 400,200"}},
    {"InputAfterTheReTouchPauseDragsFromTheCentre",
     mouseFps({0, 30}),
     {{10, "mouse 50 0"}, {25, "mouse 5 0"}, {50, "mouse 5 0"}},
     60,
     {"0 began 400,200", "10 ended 400,200", "40 began 400,200", "50 moved 415,200"}},
    {"FullScreenWithoutADelayReTouchesAtOnceAndDropsTheStep",
     mouseFps({2, 0}),
     {{10, "mouse 100 0"}, {20, "mouse 200 0"}},
     30,
     {"0 began 400,200", "10 moved 700,200", "20 ended 700,200", "20 began 400,200"}},
    {"BorderlessTheViewTouchIsNeverLifted",
     mouseFps({1, 0}),
     {{10, "mouse 200 0"}},
     30,
     {"0 began 400,200", "10 moved 1000,200"}},
    {"TheSwitchKeyTogglesPointerModeAndAClickTapsAtTheCursor",
     mouseFps({}),
     {{10, "key 27 down"},
      {20, "key 27 up"},
      {30, "mouse 10 5"},
      {40, "key 25 down"},
      {45, "mouse 5 0"},
      {48, "key 25 up"},
      {60, "key 27 up"}},
     70,
     {"0 began 400,200", "20 ended 400,200", "20 order setWheelClickPermission 2", "40 began 440,195.75",
      "45 moved 460,195.75", "48 ended 460,195.75", "60 began 400,200", "60 order setWheelClickPermission 1"}},
    {"ASwitchToViewModeWithTheClickHeldEndsTheClickTouch",
     mouseFps({}),
     {{10, "key 27 up"}, {20, "key 25 down"}, {30, "key 27 up"}, {40, "key 25 up"}},
     50,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "20 began 400,175.75",
      "30 ended 400,175.75", "30 began 400,200", "30 order setWheelClickPermission 1"}},
    {"HoldingTheSecondSwitchKeyShowsThePointerUntilItsRelease",
     mouseFps({}),
     {{10, "key 28 down"}, {20, "mouse 10 0"}, {30, "key 28 up"}, {40, "mouse 10 0"}},
     50,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "30 began 400,200",
      "30 order setWheelClickPermission 1", "40 moved 430,200"}},
    // speed 100: steps 5, 7, 11, 17, 25, 35 make one notch of exactly 100.
    {"AWheelNotchInPointerModeSwipesOneNotchWithAcceleratingSteps",
     mouseFps({}),
     {{10, "key 27 up"}, {20, "wheel up"}},
     450,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "50 began 400,175.75",
      "100 moved 400,180.75", "150 moved 400,187.75", "200 moved 400,198.75", "250 moved 400,215.75",
      "300 moved 400,240.75", "350 moved 400,275.75", "400 ended 400,275.75"}},
    {"ANotchTheOtherWayRestartsTheLengthAndReversesWithoutLifting",
     mouseFps({0, 0, 0, 10, "h"}),
     {{10, "key 27 up"}, {20, "wheel down"}, {120, "wheel up"}},
     300,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "50 began 400,175.75",
      "100 moved 405,175.75", "150 moved 398,175.75", "200 moved 387,175.75", "250 ended 387,175.75"}},
    {"OneSecondAfterTheLastNotchTheRestOfTheSwipeIsDropped",
     mouseFps({0, 0, 0, 4000}),
     {{10, "key 27 up"}, {20, "wheel down"}},
     1100,
     {"0 began 400,200",        "10 ended 400,200",        "10 order setWheelClickPermission 2",
      "50 began 400,175.75",    "100 moved 400,170.75",    "150 moved 400,163.75",
      "200 moved 400,152.75",   "250 moved 400,135.75",    "300 moved 400,110.75",
      "350 moved 400,75.75",    "400 moved 400,28.75",     "450 moved 400,-32.25",
      "500 moved 400,-109.25",  "550 moved 400,-204.25",   "600 moved 400,-319.25",
      "650 moved 400,-456.25",  "700 moved 400,-617.25",   "750 moved 400,-804.25",
      "800 moved 400,-1019.25", "850 moved 400,-1264.25",  "900 moved 400,-1541.25",
      "950 moved 400,-1852.25", "1000 moved 400,-2199.25", "1050 ended 400,-2199.25"}},
    {"WheelNotchesInViewModeAndASwipeOfNoLengthDoNothing",
     mouseFps({0, 0, 0, 0}),
     {{10, "wheel up"}, {20, "key 27 up"}, {30, "wheel up"}},
     300,
     {"0 began 400,200", "20 ended 400,200", "20 order setWheelClickPermission 2"}},
    {"WithAutoReTouchTheViewTouchComesBackAtTheCentreOnceTheMouseRests",
     mouseFps({0, 0, 1}),
     {{10, "mouse 5 0"}, {60, "mouse 5 0"}, {120, "mouse 5 0"}},
     300,
     {"0 began 400,200", "10 moved 415,200", "60 moved 430,200", "120 moved 445,200", "220 ended 445,200",
      "220 began 400,200"}},
    {"TheFireKeyMovesTheViewToTheFireButtonAndTheAimKeyHalvesTheSpeed",
     mouseFps({1, 0}),
     {{10, "key 10 down"},
      {20, "mouse 10 0"},
      {30, "key 9 down"},
      {40, "key 9 up"},
      {50, "key 10 up"},
      {60, "mouse 10 0"}},
     70,
     {"0 began 400,200", "20 moved 415,200", "30 ended 415,200", "30 began 700,300", "40 ended 700,300",
      "40 began 400,200", "60 moved 430,200"}},
    {"TheBackpackShowsThePointerAndItsCloseBringsTheViewBack100MsLater",
     mouseFps({}),
     {{10, "order didOpenBackPack"}, {50, "order didCloseBackPack"}},
     200,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "150 began 400,200",
      "150 order setWheelClickPermission 1"}},
    // The pointer asked for after a close, before the view came back, stays.
    {"APointerShownAgainWithinTheCloseDelayKeepsTheViewAway",
     mouseFps({}),
     {{10, "order didOpenBackPack"}, {50, "order didCloseBackPack"}, {80, "order didOpenBackPack"}},
     300,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2"}},
    {"ThePointerTakenBackByTheSwitchKeyWithinTheCloseDelayStays",
     mouseFps({}),
     {{10, "order didOpenBackPack"}, {50, "order didCloseBackPack"}, {70, "key 27 up"}, {90, "key 27 up"}},
     300,
     {"0 began 400,200", "10 ended 400,200", "10 order setWheelClickPermission 2", "70 began 400,200",
      "70 order setWheelClickPermission 1", "90 ended 400,200", "90 order setWheelClickPermission 2"}},
    {"WhileAFreeLookKeyHoldsTheViewMouseInputIsDropped",
     mouseFps({}),
     {{10, "order fpsViewMode 1"}, {20, "mouse 10 0"}, {30, "order fpsViewMode 0"}, {40, "mouse 10 0"}},
     50,
     {"0 began 400,200", "10 ended 400,200", "30 began 400,200", "40 moved 430,200"}},
    {"FireAndAimKeysLetGoWhileThePointerShowsBringTheViewBackAtItsAreaAndSpeed",
     mouseFps({1, 0}),
     {{10, "key 9 down"},
      {20, "key 10 down"},
      {30, "key 27 up"},
      {40, "key 9 up"},
      {50, "key 10 up"},
      {60, "key 27 up"},
      {70, "mouse 10 0"}},
     80,
     {"0 began 400,200", "10 ended 400,200", "10 began 700,300", "30 ended 700,300",
      "30 order setWheelClickPermission 2", "60 began 400,200", "60 order setWheelClickPermission 1",
      "70 moved 430,200"}},
    // The left button fires in view mode and clicks in pointer mode: let go
    // while the pointer shows, it still ends the fire button's hold.
    {"AFireKeyThatIsTheClickKeyLetGoWhileThePointerShowsBringsTheViewBackAtItsArea",
     mouseFps({1, 0, 0, 100, "v", 25}),
     {{10, "key 25 down"},
      {20, "key 27 up"},
      {30, "key 25 up"},
      {40, "key 25 down"},
      {45, "key 25 up"},
      {60, "key 27 up"},
      {70, "mouse 10 0"}},
     80,
     {"0 began 400,200", "10 ended 400,200", "10 began 700,300", "20 ended 700,300",
      "20 order setWheelClickPermission 2", "40 began 400,175.75", "45 ended 400,175.75", "60 began 400,200",
      "60 order setWheelClickPermission 1", "70 moved 430,200"}},
    {"AFreeLookThatEndsWhileThePointerShowsLeavesTheViewLiveForItsReturn",
     mouseFps({}),
     {{10, "order fpsViewMode 1"},
      {20, "key 27 up"},
      {30, "order fpsViewMode 0"},
      {40, "key 27 up"},
      {50, "mouse 10 0"}},
     60,
     {"0 began 400,200", "10 ended 400,200", "20 order setWheelClickPermission 2", "40 began 400,200",
      "40 order setWheelClickPermission 1", "50 moved 430,200"}},
};

}  // namespace

using VMMouseFPSActionTimeline = ActionTimelineTest;
TEST_P(VMMouseFPSActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMMouseFPSActionTimeline, ::testing::ValuesIn(kMouseFpsCases), timelineCaseName);

class VMMouseFPSActionTest : public HostGameTest {};

TEST_F(VMMouseFPSActionTest, StartsInViewModeAndTheClickKeyShowsThePressedCursorInPointerMode) {
  auto action = std::static_pointer_cast<VMMouseFPSAction>(mouseFps({})());
  action->makeActive();
  ASSERT_TRUE(action->mouseIcon());
  EXPECT_TRUE(action->isSpecialMode());
  EXPECT_EQ(action->permissions(), 1);
  action->processEvent(keyEvent(27, false));
  EXPECT_EQ(action->permissions(), 2);
  action->processEvent(keyEvent(25, true));
  EXPECT_TRUE(action->isNormalMouseDown());
  EXPECT_FALSE(action->mouseIcon()->mouseDownView()->isHidden());
  action->processEvent(keyEvent(25, false));
  EXPECT_FALSE(action->isNormalMouseDown());
  EXPECT_TRUE(action->mouseIcon()->mouseDownView()->isHidden());
  action->releseSelf();
  EXPECT_EQ(game.touchesDownCount(), 0u);
}

// On "com.xd.Sausage" the camera drops a touch that comes back sooner than
// 50 ms after a lift: the re-touch waits 50 ms whatever the layout asks,
// an immediate re-touch included.
class VMMouseFPSActionOnTheTunedGame : public NamedHostGameTest {
 protected:
  VMMouseFPSActionOnTheTunedGame() : NamedHostGameTest("com.xd.Sausage") {}
};

TEST_F(VMMouseFPSActionOnTheTunedGame,
       AJumpOutOfTheSquarePutsTheViewTouchBackAtTheCentre50MsLaterWhateverTheLayoutSays) {
  for (const float layoutDelayMs : {0.0f, 30.0f, 300.0f}) {
    SCOPED_TRACE(layoutDelayMs);
    const TimelineCase jump{
        "jump",
        mouseFps({0, layoutDelayMs}),
        {{10, "mouse 20 0"}, {30, "mouse 50 0"}, {50, "mouse 5 0"}, {100, "mouse 5 0"}, {400, "release"}},
        450,
        {"0 began 400,200", "10 moved 460,200", "30 ended 460,200", "80 began 400,200", "100 moved 415,200",
         "400 cancelled 415,200"}};
    EXPECT_EQ(timeline::play(world, game, jump), jump.expected);
  }
}
