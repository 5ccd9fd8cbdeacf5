#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "support/WorldTest.h"

using namespace plat;

class DispatchTest : public WorldTest {
 protected:
  std::vector<std::string> ran;
  auto note(std::string what) {
    return [this, what] { ran.push_back(what + "@" + std::to_string(world.clock().now())); };
  }
};

TEST_F(DispatchTest, AsyncPostedAfterAShortDelayStillRunsFirst) {
  mainQueue().afterNanos(17'000, note("after17us"));
  mainQueue().async(note("async"));
  world.advance(0.001);
  EXPECT_EQ(ran, (std::vector<std::string>{"async@0", "after17us@17000"}));
}

TEST_F(DispatchTest, TasksDueTogetherRunInSchedulingOrderAcrossQueues) {
  globalQueue().after(0.5, note("global"));
  mainQueue().after(0.5, note("main"));
  globalQueue(Priority::High).after(0.5, note("high"));
  mainQueue().after(0.2, note("early"));
  world.advance(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"early@200000000", "global@500000000", "main@500000000", "high@500000000"}));
  EXPECT_EQ(world.clock().now(), 1'000'000'000);
}

TEST_F(DispatchTest, RunUntilIdleRunsWhatIsDueNowWithoutMovingTime) {
  mainQueue().async([this] { mainQueue().async(note("chained")); });
  mainQueue().after(0.1, note("later"));
  EXPECT_EQ(world.runUntilIdle(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"chained@0"}));
  EXPECT_EQ(world.dispatcher().pendingCount(), 1u);
}

TEST_F(DispatchTest, AdvanceStopsAtItsEndAndLeavesLaterWorkPending) {
  mainQueue().after(0.3, note("a"));
  mainQueue().after(0.7, note("b"));
  world.advance(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"a@300000000"}));
  EXPECT_EQ(world.clock().now(), 500'000'000);
  world.advance(0.2);
  EXPECT_EQ(ran.back(), "b@700000000");
}

TEST_F(DispatchTest, CancelledTaskNeverRuns) {
  auto id = mainQueue().after(0.1, note("x"));
  EXPECT_TRUE(world.dispatcher().cancel(id));
  EXPECT_FALSE(world.dispatcher().cancel(id));
  world.advance(1);
  EXPECT_TRUE(ran.empty());
}

// Tasks posted for now wait in a ring of their own that grows as they come.
TEST_F(DispatchTest, TasksPostedForNowCanBeCancelledAndTheRestRunInOrderHoweverManyWait) {
  constexpr int kTasks = 40;
  std::vector<Dispatcher::TaskId> ids;
  for (int i = 0; i < kTasks; ++i) ids.push_back(mainQueue().async(note(std::to_string(i))));
  EXPECT_TRUE(world.dispatcher().cancel(ids[5]));
  EXPECT_TRUE(world.dispatcher().cancel(ids[20]));
  EXPECT_FALSE(world.dispatcher().cancel(ids[5]));
  EXPECT_EQ(world.dispatcher().pendingCount(), static_cast<std::size_t>(kTasks - 2));
  EXPECT_EQ(world.runUntilIdle(), static_cast<std::size_t>(kTasks - 2));
  std::vector<std::string> expected;
  for (int i = 0; i < kTasks; ++i)
    if (i != 5 && i != 20) expected.push_back(std::to_string(i) + "@0");
  EXPECT_EQ(ran, expected);
  EXPECT_FALSE(world.dispatcher().cancel(ids[0])) << "a task that ran is no longer pending";
}

TEST_F(DispatchTest, ATaskPostedForNowRunsAfterTasksScheduledEarlierForTheSameMoment) {
  mainQueue().after(0.1, [this] {
    note("first")();
    mainQueue().async(note("posted by first"));
  });
  globalQueue().after(0.1, note("second"));
  world.advance(0.2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first@100000000", "second@100000000", "posted by first@100000000"}));
}

// Small blocks are kept in the task itself, larger ones on the heap; either
// way each runs once, in order, and what it holds goes with it.
TEST_F(DispatchTest, BlocksOfEverySizeRunOnceInOrderAndLetGoOfWhatTheyHold) {
  auto held = std::make_shared<int>(0);
  const std::array<char, 200> big{};
  auto unique = std::make_unique<int>(7);
  const std::function<void()> function = note("function");
  mainQueue().async([this, held] { ran.push_back("small"); });
  mainQueue().async([this, held, big] { ran.push_back("big" + std::to_string(big.size())); });
  mainQueue().async([this, unique = std::move(unique)] { ran.push_back("unique" + std::to_string(*unique)); });
  mainQueue().async(function);
  const auto cancelled = mainQueue().after(1, [held] {});
  EXPECT_EQ(held.use_count(), 4);
  EXPECT_TRUE(world.dispatcher().cancel(cancelled));
  EXPECT_EQ(held.use_count(), 3);
  world.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"small", "big200", "unique7", "function@0"}));
  EXPECT_EQ(held.use_count(), 1);
  // The places of the tasks that ran serve the next ones, in their order.
  ran.clear();
  mainQueue().after(0.2, note("b"));
  mainQueue().after(0.1, note("a"));
  mainQueue().async(note("now"));
  world.advance(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"now@0", "a@100000000", "b@200000000"}));
}

TEST_F(DispatchTest, RunUntilStopsAsSoonAsTheConditionHolds) {
  int polls = 0;
  std::function<void()> poll = [&] {
    ++polls;
    if (polls < 5) mainQueue().after(0.1, poll);
  };
  mainQueue().async(poll);
  EXPECT_TRUE(world.dispatcher().runUntil([&] { return polls == 3; }, fromSeconds(10)));
  EXPECT_EQ(world.clock().now(), 200'000'000);
  EXPECT_FALSE(world.dispatcher().runUntil([&] { return polls == 99; }, fromSeconds(1)));
  EXPECT_EQ(polls, 5);
}

TEST_F(DispatchTest, RunUntilIdleWaitsForOutsideWorkToPostItsCompletion) {
  Dispatcher& d = world.dispatcher();
  bool completed = false;
  d.beginOutsideWork();
  std::thread worker([&d, &completed] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a real peer answering
    d.post(QueueId::Main, 0, [&completed] { completed = true; });
    d.endOutsideWork();
  });
  world.runUntilIdle();
  worker.join();
  EXPECT_TRUE(completed);
  EXPECT_EQ(d.outsideWork(), 0);
}

TEST_F(DispatchTest, ClockDerivesTicksAndWallTimeFromVirtualTime) {
  const auto ticks0 = world.clock().ticks();
  const double wall0 = world.clock().wallNow();
  const double up0 = world.clock().uptime();
  world.advance(1.5);
  const auto ticks = world.clock().ticks() - ticks0;
  EXPECT_EQ(ticks * Clock::kTimebaseNumer / Clock::kTimebaseDenom, 1'500'000'000u);
  EXPECT_DOUBLE_EQ(world.clock().wallNow() - wall0, 1.5);
  EXPECT_DOUBLE_EQ(world.clock().uptime() - up0, 1.5);
}

TEST_F(DispatchTest, DelaysBeyondTheClocksRangeWaitForeverInsteadOfRunningAtOnce) {
  const double forever = std::numeric_limits<double>::infinity();
  mainQueue().after(1e12, note("far"));
  mainQueue().after(forever, note("never"));
  mainQueue().after(std::nan(""), note("nan"));
  world.advance(1e6);
  EXPECT_EQ(ran, (std::vector<std::string>{"nan@0"}));
  EXPECT_EQ(world.dispatcher().pendingCount(), 2u);
}

TEST_F(DispatchTest, AClockRunToTheEndOfItsRangeStillCountsTicks) {
  world.advance(std::numeric_limits<double>::infinity());
  EXPECT_EQ(world.clock().now(), std::numeric_limits<Nanos>::max());
  EXPECT_GT(world.clock().ticks(), 0u);
}
