#include "VMHelper/actions/view/VMStickFpsTouchAction.h"

#include <cmath>
#include <string>

#include "VMHelper/ActionTimeline.h"

namespace {

// The camera area centred at (400, 200) with half-size `r`; 10 points of drag
// per tick; fire key 9 with its button at (700, 300); aim key 10 at half
// speed.
auto fpsStick(float r, std::int64_t mode, float retouchMs) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMStickFpsTouchAction>();
    action->setX(400);
    action->setY(200);
    action->setR(r);
    action->setV(10);
    action->setMode(mode);
    action->setRetouchDelayTime(retouchMs);
    action->setFireKeyId(9);
    action->setFire_x(700);
    action->setFire_y(300);
    action->setFire_r(50);
    action->setAimModeKey(10);
    action->setAimModeV(0.5f);
    return action;
  };
}

// The view touch dragged right one step a tick (every 16 ms from 32 ms on)
// from x = `from` on, `count` steps.
std::vector<std::string> dragRight(int firstTick, int from, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i)
    lines.push_back(std::to_string(16 * (firstTick + i)) + " moved " + std::to_string(from + 10 * i) + ",200");
  return lines;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The view touch goes down at the first tick (16 ms) at rest; a stick pushed
// right at 20 ms drags it from the tick at 32 ms.
const std::vector<TimelineCase> kFpsCases = {
    {"AtTheEdgeOfItsSquareTheViewTouchLiftsAndIsPutDownAtTheCentreAfterTheDelay",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}},
     230,
     joined({{"16 began 400,200"},
             dragRight(2, 410, 10),
             {"192 ended 500,200", "222 began 400,200", "222 moved 410,200", "224 moved 420,200"}})},
    {"WithoutADelayTheReTouchHappensWithinTheTick",
     fpsStick(20, 0, 0),
     {{20, "stick 1 0"}},
     100,
     {"16 began 400,200", "32 moved 410,200", "48 moved 420,200", "64 ended 420,200", "64 began 400,200",
      "64 moved 410,200", "80 moved 420,200", "96 ended 420,200", "96 began 400,200", "96 moved 410,200"}},
    {"BorderlessTheViewTouchIsNeverLifted",
     fpsStick(20, 1, 0),
     {{20, "stick 1 0"}},
     100,
     joined({{"16 began 400,200"}, dragRight(2, 410, 5)})},
    {"AStickBackAtRestLiftsTheViewTouchAndPutsItBackAtTheCentreAfterTheDelay",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {50, "stick 0 0"}},
     150,
     {"16 began 400,200", "32 moved 410,200", "48 moved 420,200", "64 ended 420,200", "94 began 400,200"}},
    {"AtRestWithoutADelayThePutDownFollowsThroughTheMainQueue",
     fpsStick(100, 0, 0),
     {{20, "stick 1 0"}, {50, "stick 0 0"}},
     150,
     {"16 began 400,200", "32 moved 410,200", "48 moved 420,200", "64 ended 420,200", "64 began 400,200"}},
    {"TheFireKeyMovesTheViewTouchToTheFireButtonAndBack",
     fpsStick(100, 0, 30),
     {{20, "key 9 down"}, {100, "key 9 up"}},
     150,
     {"16 began 400,200", "20 ended 400,200", "20 began 700,300", "100 ended 700,300", "100 began 400,200"}},
    {"TheFireKeyLetsGoAtTheFireButtonsCentreWhereverTheStickDraggedIt",
     fpsStick(100, 0, 30),
     {{20, "key 9 down"}, {20, "stick 1 0"}, {60, "key 9 up"}},
     70,
     {"16 began 400,200", "20 ended 400,200", "20 began 700,300", "32 moved 710,300", "48 moved 720,300",
      "60 ended 700,300", "60 began 400,200", "64 moved 410,200"}},
    {"TheAimKeyHalvesTheDragAndLettingGoOfTheViewEndsIt",
     fpsStick(100, 0, 30),
     {{0, "key 10 down"}, {20, "stick 1 0"}, {50, "order fpsViewMode 1"}, {60, "order fpsViewMode 0"}},
     90,
     {"16 began 400,200", "32 moved 405,200", "48 moved 410,200", "50 ended 410,200", "60 began 400,200",
      "64 moved 410,200", "80 moved 420,200"}},
    {"ThePointerLetsGoOfTheViewUntilItClosesAgain",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {40, "order didOpenBackPack"}, {100, "order didCloseBackPack"}},
     115,
     {"16 began 400,200", "32 moved 410,200", "40 ended 410,200", "100 began 400,200", "100 ended 400,200",
      "100 began 400,200", "112 moved 410,200"}},
    {"ARetouchOrderPutsTheViewTouchBackAtTheCentre",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {40, "order retouchFPSPoint"}},
     50,
     {"16 began 400,200", "32 moved 410,200", "40 ended 410,200", "40 began 400,200", "48 moved 410,200"}},
    // A key's re-touch falls due after its own order let go of the view
    // (a backpack key that shows the pointer, 30 ms earlier) or while a
    // free-look key holds it: the view stays away until its own return.
    {"ARetouchOrderWhileThePointerShowsLeavesTheViewAwayUntilItCloses",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {40, "order didOpenBackPack"}, {70, "order retouchFPSPoint"}, {100, "order didCloseBackPack"}},
     115,
     {"16 began 400,200", "32 moved 410,200", "40 ended 410,200", "100 began 400,200", "100 ended 400,200",
      "100 began 400,200", "112 moved 410,200"}},
    {"ARetouchOrderWhileAFreeLookKeyHoldsTheViewLeavesItToTheKey",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {40, "order fpsViewMode 1"}, {50, "order retouchFPSPoint"}, {60, "order fpsViewMode 0"}},
     70,
     {"16 began 400,200", "32 moved 410,200", "40 ended 410,200", "60 began 400,200", "64 moved 410,200"}},
    {"AReleaseWhileDraggingCancelsTheViewTouch",
     fpsStick(100, 0, 30),
     {{20, "stick 1 0"}, {40, "release"}},
     200,
     {"16 began 400,200", "32 moved 410,200", "40 cancelled 410,200"}},
};

}  // namespace

using VMStickFpsTouchActionTimeline = ActionTimelineTest;
TEST_P(VMStickFpsTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMStickFpsTouchActionTimeline, ::testing::ValuesIn(kFpsCases), timelineCaseName);

class VMStickFpsTouchActionTest : public HostGameTest {};

TEST_F(VMStickFpsTouchActionTest, FullScreenKeepsAPointOnTheLastWholePointInsideAndNoFurther) {
  auto action = std::make_shared<VMStickFpsTouchAction>();
  action->setMode(2);
  action->makeActive();
  // The simulated screen is 812 x 375 points.
  EXPECT_TRUE(action->isAllowed(811, 374));
  EXPECT_TRUE(action->isAllowed(1, 1));
  EXPECT_FALSE(action->isAllowed(811.5f, 200));
  EXPECT_FALSE(action->isAllowed(0.5f, 200));
  action->releseSelf();
}

TEST_F(VMStickFpsTouchActionTest, ADragWithoutLimitAtTheFloatLimitStaysFinite) {
  auto action = std::make_shared<VMStickFpsTouchAction>();
  action->setX(400);
  action->setY(200);
  action->setV(3e38f);
  action->setMode(1);
  action->setAimModeKey(10);
  action->setAimModeV(10);
  action->makeActive();
  world.advance(0.02);
  action->processEvent(keyEvent(10, true));
  auto push = std::make_shared<VMStickEvent>();
  push->setX(1);
  action->processEvent(push);
  world.advance(0.1);
  ASSERT_GE(game.events().size(), 3u);
  for (const auto& event : game.events())
    for (const auto& touch : event.touches) EXPECT_TRUE(std::isfinite(touch.x)) << touch.x;
  action->releseSelf();
}
