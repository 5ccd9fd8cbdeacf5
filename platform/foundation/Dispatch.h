#pragma once
// Queues and the run loop of the simulated process, on the virtual clock.
//
// The main queue and the global queues are served by one loop. A task runs when
// the clock reaches its due time; tasks due at the same time run in the order
// they were scheduled. So `after(17 us, a)` followed by `async(b)` runs b first
// (due now) and a 17 us later, and two `async` calls run in call order.
//
// Only real outside work (an HTTP request to a loopback server) runs on other
// threads; it counts itself as outstanding and posts its completion back, and
// the loop waits for it before it lets virtual time move on.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/foundation/Clock.h"

namespace plat {

using Block = std::function<void()>;

// Main and the global queues belong to the app process: its end drops their
// pending work. World carries the simulated world's own timeline (devices,
// the player), which goes on across process restarts. One loop serves all.
enum class QueueId { Main, GlobalDefault, GlobalHigh, World };

class Dispatcher {
 public:
  using TaskId = std::uint64_t;

  explicit Dispatcher(Clock& clock);

  // Schedules a block `delay` after now. Safe from any thread.
  TaskId post(QueueId queue, Nanos delay, Block block);
  // Drops a task that has not run yet; NO when it already ran or was dropped.
  bool cancel(TaskId id);

  // Runs every task that is due at the current virtual time, including the ones
  // they schedule for now, and waits for outstanding outside work to post its
  // completion. Time does not move. Answers how many tasks ran.
  std::size_t runUntilIdle();
  // Moves virtual time forward by `d`, running each task at its due time.
  void advance(Nanos d);
  void advanceSeconds(double s) { advance(fromSeconds(s)); }
  // Runs until `done` answers YES or `limit` of virtual time has passed.
  bool runUntil(const std::function<bool()>& done, Nanos limit);

  std::size_t pendingCount() const;
  std::optional<Nanos> nextDueTime() const;
  // Drops every pending task.
  void clear();
  // Drops the pending tasks of the app process (it is gone); the world's stay.
  void clearProcessWork();

  // Outside work in flight on a real thread.
  void beginOutsideWork();
  void endOutsideWork();
  int outsideWork() const;

  // The queue the running task was posted to (Main outside tasks).
  QueueId currentQueue() const { return current_; }
  bool isLoopThread() const { return std::this_thread::get_id() == loopThread_; }
  Clock& clock() { return clock_; }

 private:
  struct Task {
    QueueId queue;
    Block block;
  };
  using Key = std::tuple<Nanos, std::uint64_t>;  // due time, scheduling order

  // Pops the first task due at or before `until`, if any.
  std::optional<Task> popDue(Nanos until);
  void waitForOutsideWork();

  Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<Key, Task> tasks_;
  std::map<TaskId, Key> index_;
  std::uint64_t nextSeq_ = 1;
  int outside_ = 0;
  QueueId current_ = QueueId::Main;
  std::thread::id loopThread_;
};

// Queue handles of the current process.
class Queue {
 public:
  explicit constexpr Queue(QueueId id) : id_(id) {}
  Dispatcher::TaskId async(Block block) const;
  Dispatcher::TaskId after(double seconds, Block block) const;
  Dispatcher::TaskId afterNanos(Nanos delay, Block block) const;
  QueueId id() const { return id_; }

 private:
  QueueId id_;
};

Queue mainQueue();
enum class Priority { Default, High };
Queue globalQueue(Priority priority = Priority::Default);
// The simulated world's own timeline, for what happens outside the app
// (a device that reboots, reports later, drops its link): it outlives process restarts.
Queue worldQueue();

// The dispatcher of the current world.
Dispatcher& dispatcher();

// RAII count of one piece of outside work. Its completion should be posted
// before the scope ends so the loop sees it when it wakes up.
class OutsideWork {
 public:
  OutsideWork();
  explicit OutsideWork(Dispatcher& d);
  ~OutsideWork();
  OutsideWork(const OutsideWork&) = delete;
  OutsideWork& operator=(const OutsideWork&) = delete;

 private:
  Dispatcher& dispatcher_;
};

}  // namespace plat
