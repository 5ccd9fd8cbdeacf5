#include <limits>
#include <vector>

#include "platform/foundation/Timer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
struct Target {
  int fired = 0;
  void tick(Timer&) { ++fired; }
};
}  // namespace

class TimerTest : public WorldTest {};

TEST_F(TimerTest, RepeatingTenthOfASecondFiresExactlyTenTimesInOneSecond) {
  std::vector<Nanos> times;
  auto timer = Timer::scheduled(0.1, true, [&](Timer&) { times.push_back(world.clock().now()); });
  world.advance(1.0);
  ASSERT_EQ(times.size(), 10u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], static_cast<Nanos>(i + 1) * 100'000'000);
  timer->invalidate();
}

TEST_F(TimerTest, RepeatsAreScheduledFromThePreviousDueTimeEvenWhenFiredByHand) {
  std::vector<Nanos> times;
  auto timer = Timer::scheduled(0.25, true, [&](Timer&) { times.push_back(world.clock().now()); });
  world.advance(0.1);
  timer->fire();  // an extra fire does not move the schedule
  world.advance(0.5);
  EXPECT_EQ(times, (std::vector<Nanos>{100'000'000, 250'000'000, 500'000'000}));
  EXPECT_TRUE(timer->isValid());
  timer->invalidate();
}

TEST_F(TimerTest, WeakTargetTimerStopsOnceItsTargetIsReleased) {
  auto target = std::make_shared<Target>();
  std::weak_ptr<Target> watch = target;
  auto timer = Timer::scheduled(0.1, target, &Target::tick, true);
  world.advance(0.35);
  EXPECT_EQ(target->fired, 3);
  target.reset();
  EXPECT_TRUE(watch.expired()) << "the timer must not keep its target alive";
  world.advance(0.1);
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(TimerTest, BlockTimerKeepsItsBlockUntilInvalidated) {
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watch = captured;
  auto timer = Timer::scheduled(0.1, true, [captured](Timer&) { ++*captured; });
  captured.reset();
  world.advance(0.3);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(*watch.lock(), 3);
  timer->invalidate();
  EXPECT_TRUE(watch.expired());
  world.advance(1);
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(TimerTest, RunLoopKeepsAScheduledTimerAliveWithoutOtherOwners) {
  int fired = 0;
  Timer::scheduled(0.1, true, [&](Timer& t) {
    if (++fired == 4) t.invalidate();  // invalidating from inside its own block
  });
  world.advance(1.0);
  EXPECT_EQ(fired, 4);
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(TimerTest, OneShotTimerFiresOnceAndFireByHandInvalidatesIt) {
  int a = 0, b = 0;
  auto once = Timer::scheduled(0.2, false, [&](Timer&) { ++a; });
  auto byHand = Timer::scheduled(0.2, false, [&](Timer&) { ++b; });
  byHand->fire();
  EXPECT_FALSE(byHand->isValid());
  world.advance(1.0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(once->isValid());
}

TEST_F(TimerTest, ZeroIntervalRepeatingTimerDoesNotStarveTheQueue) {
  int fired = 0;
  auto timer = Timer::scheduled(0.0, true, [&](Timer&) { ++fired; });
  EXPECT_EQ(world.runUntilIdle(), 0u);
  world.advance(0.001);
  EXPECT_EQ(fired, 10);
  timer->invalidate();
}

TEST_F(TimerTest, ARepeatingTimerWhoseBlockRestartsTheProcessNeverFiresInTheNewOne) {
  int fired = 0;
  Timer::scheduled(0.1, true, [&](Timer&) {
    ++fired;
    world.restartProcess();
  });
  world.advance(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(TimerTest, AnIntervalBeyondTheClocksRangeNeverFires) {
  int fired = 0;
  auto once = Timer::scheduled(1e12, false, [&](Timer&) { ++fired; });
  auto repeating = Timer::scheduled(std::numeric_limits<double>::infinity(), true, [&](Timer&) { ++fired; });
  world.advance(10.0);
  EXPECT_EQ(fired, 0);
  once->invalidate();
  repeating->invalidate();
}

TEST_F(TimerTest, ATimerHeldAcrossARestartIsNoLongerValid) {
  int fired = 0;
  auto timer = Timer::scheduled(0.1, true, [&](Timer&) { ++fired; });
  ASSERT_TRUE(timer->isValid());
  world.restartProcess();
  EXPECT_FALSE(timer->isValid());
  world.advance(1.0);
  EXPECT_EQ(fired, 0);
}

// Owners such as the library's Bluetooth manager stop their timers in their
// destructors, which may run after the world itself has ended.
TEST(TimerWithoutWorldTest, AnOwnerMayStopItsTimerAfterTheWorldHasEnded) {
  std::shared_ptr<Timer> timer;
  {
    World world;
    timer = Timer::scheduled(0.1, true, [](Timer&) {});
    ASSERT_TRUE(timer->isValid());
  }
  ASSERT_EQ(World::currentOrNull(), nullptr);
  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
}
