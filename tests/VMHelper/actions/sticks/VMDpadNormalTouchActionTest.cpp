#include "VMHelper/actions/sticks/VMDpadNormalTouchAction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "VMHelper/ActionTimeline.h"

namespace {

// The game's stick at (300, 200) with radius 100; directions up 0, down 1,
// left 2, right 3; run key 5 (layout "runFactor" 1.0), auto-run key 6.
std::shared_ptr<VMDpadNormalTouchAction> makeDpad() {
  auto action = std::make_shared<VMDpadNormalTouchAction>();
  action->setX(300);
  action->setY(200);
  action->setR(100);
  action->setUp(0);
  action->setDown(1);
  action->setLeft(2);
  action->setRight(3);
  action->setRunModeKeyId(5);
  action->setRunFactor(2);
  action->setAutoRunKeyId(6);
  return action;
}

auto dpad() {
  return []() -> std::shared_ptr<VMAction> { return makeDpad(); };
}

// Ticks every 29 ms; the first drag steps 10, 25, 45, ..., a drag after a
// stop 5, 15, 30, ....
const std::vector<TimelineCase> kDpadCases = {
    {"ADirectionKeyWalksTheFingerOutAndItsReleaseLiftsIt",
     dpad(),
     {{0, "key 3 down"}, {200, "key 3 up"}},
     300,
     {"29 began 300,200", "58 moved 310,200", "87 moved 335,200", "116 moved 380,200", "145 moved 400,200",
      "203 ended 400,200"}},
    {"OppositeKeysCancelOutAndReleasingOneGoesTheOtherWayWithTheSlowerSteps",
     dpad(),
     {{0, "key 3 down"}, {200, "key 2 down"}, {300, "key 2 up"}},
     480,
     {"29 began 300,200", "58 moved 310,200", "87 moved 335,200", "116 moved 380,200", "145 moved 400,200",
      "203 ended 400,200", "319 began 300,200", "348 moved 305,200", "377 moved 320,200", "406 moved 350,200",
      "435 moved 380,200", "464 moved 400,200"}},
    {"ARepeatedPressCountsOnce",
     dpad(),
     {{0, "key 3 down"}, {10, "key 3 down"}, {40, "key 3 up"}},
     120,
     {"29 began 300,200", "58 ended 300,200"}},
    {"TheRunKeyDoublesTheDistance",
     dpad(),
     {{0, "key 5 down"}, {0, "key 1 down"}},
     300,
     {"29 began 300,200", "58 moved 300,210", "87 moved 300,235", "116 moved 300,280", "145 moved 300,325",
      "174 moved 300,370", "203 moved 300,400"}},
    {"AutoRunWalksTwiceTheRadiusUpUntilADirectionKey",
     dpad(),
     {{0, "key 6 down"}, {250, "key 2 up"}},
     300,
     {"29 began 300,200", "58 moved 300,190", "87 moved 300,165", "116 moved 300,120", "145 moved 300,75",
      "174 moved 300,30", "203 moved 300,0", "261 ended 300,0"}},
    {"AReleaseMidWalkEndsTheFingerAndStopsTheTick",
     dpad(),
     {{0, "key 3 down"}, {100, "release"}},
     300,
     {"29 began 300,200", "58 moved 310,200", "87 moved 335,200", "100 ended 335,200"}},
    {"WithoutATunedHostTheCloseOrderChangesNothing",
     dpad(),
     {{0, "key 3 down"}, {70, "order didCloseBackPack"}},
     100,
     {"29 began 300,200", "58 moved 310,200", "87 moved 335,200"}},
};

}  // namespace

using VMDpadNormalTouchActionTimeline = ActionTimelineTest;
TEST_P(VMDpadNormalTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMDpadNormalTouchActionTimeline, ::testing::ValuesIn(kDpadCases), timelineCaseName);

class VMDpadNormalTouchActionTest : public HostGameTest {};

// Two keys at once: the finger ends r from the centre on the diagonal, as far
// out as with one key.
TEST_F(VMDpadNormalTouchActionTest, TwoKeysAtOnceGiveTheDiagonalAtTheSameDistance) {
  auto action = makeDpad();
  action->makeActive();
  action->processEvent(keyEvent(0, true));
  action->processEvent(keyEvent(3, true));
  world.advance(0.5);
  ASSERT_FALSE(game.events().empty());
  const auto& last = game.events().back().touches.at(0);
  EXPECT_EQ(last.phase, plat::TouchPhase::Moved);
  EXPECT_NEAR(last.x, 300 + 100 / std::sqrt(2.0), 0.001);
  EXPECT_NEAR(last.y, 200 - 100 / std::sqrt(2.0), 0.001);
  action->releseSelf();
}

// On a tuned host the close-backpack order re-grips the moving finger.
class VMDpadNormalTouchActionTunedHost : public NamedHostGameTest {
 protected:
  VMDpadNormalTouchActionTunedHost() : NamedHostGameTest("com.netease.hyxd") {}
};

TEST_F(VMDpadNormalTouchActionTunedHost, TheCloseOrderLiftsPutsBackAtTheCentreAndThenAsksForARetouch) {
  const TimelineCase regrip{"regrip",
                            dpad(),
                            {{0, "key 3 down"}, {70, "order didCloseBackPack"}},
                            300,
                            {"29 began 300,200", "58 moved 310,200", "70 ended 310,200", "170 began 300,200",
                             "174 moved 305,200", "203 moved 320,200", "232 moved 350,200", "261 moved 380,200",
                             "270 order retouchFPSPoint", "290 moved 400,200"}};
  EXPECT_EQ(timeline::play(world, game, regrip), regrip.expected);
}

TEST_F(VMDpadNormalTouchActionTunedHost, AReleaseDuringTheRegripLeavesNoFingerDownAndSendsNoOrder) {
  const TimelineCase released{"released",
                              dpad(),
                              {{0, "key 3 down"}, {70, "order didCloseBackPack"}, {120, "release"}},
                              400,
                              {"29 began 300,200", "58 moved 310,200", "70 ended 310,200"}};
  EXPECT_EQ(timeline::play(world, game, released), released.expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}

TEST_F(VMDpadNormalTouchActionTunedHost, AtRestTheCloseOrderDoesNothing) {
  const TimelineCase atRest{"atRest", dpad(), {{0, "order didCloseBackPack"}}, 400, {}};
  EXPECT_EQ(timeline::play(world, game, atRest), atRest.expected);
}

// On the tuned host "com.xd.Sausage" the finger that reaches its target lands
// up to one point off it, on both axes alike, and is put onto it again at the
// next tick until it lands exactly.
class VMDpadNormalTouchActionTrembleHost : public NamedHostGameTest {
 protected:
  VMDpadNormalTouchActionTrembleHost() : NamedHostGameTest("com.xd.Sausage") {}
};

TEST_F(VMDpadNormalTouchActionTrembleHost, TheFingerLandsWithinOnePointOfItsTargetUntilItLandsOnIt) {
  // A fixed seed: the same draws every run.
  std::srand(7);
  int trembles = 0;
  for (int press = 0; press < 10; ++press) {
    SCOPED_TRACE(press);
    const TimelineCase held{"held", dpad(), {{0, "key 3 down"}, {900, "key 3 up"}}, 950, {}};
    const auto lines = timeline::play(world, game, held);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back().substr(lines.back().find(' ') + 1), "ended 400,200") << "it rests on the target";
    for (const auto& line : lines) {
      float x = 0, y = 0;
      if (std::sscanf(line.c_str(), "%*d moved %f,%f", &x, &y) != 2 || std::fabs(x - 400) > 1) continue;
      // On the target or off it by the same -1 or 1 on both axes.
      EXPECT_EQ(x - 400, y - 200) << line;
      if (x != 400) ++trembles;
    }
  }
  EXPECT_GT(trembles, 0) << "one draw in three trembles; ten landings without one would be no tremble at all";
}
