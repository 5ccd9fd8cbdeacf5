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
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"

namespace plat {

// The work of one task: any callable, moved in. A small one (up to
// kInlineSize bytes: a weak reference and a few numbers, or a std::function)
// is kept in the task itself, so that posting it takes nothing from the heap;
// a larger one is kept on the heap.
class Work {
 public:
  static constexpr std::size_t kInlineSize = 48;

  Work() noexcept = default;
  template <class F, class Fn = std::decay_t<F>>
  requires(!std::is_same_v<Fn, Work> && std::is_invocable_v<Fn&>)
      Work(F&& f) {  // NOLINT(google-explicit-constructor): taken wherever a block is
    if constexpr (sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
      ops_ = &kInlineOps<Fn>;
    } else {
      ::new (static_cast<void*>(storage_)) Fn*(new Fn(std::forward<F>(f)));
      ops_ = &kHeapOps<Fn>;
    }
  }
  Work(Work&& other) noexcept { take(other); }
  Work& operator=(Work&& other) noexcept {
    if (this != &other) {
      reset();
      take(other);
    }
    return *this;
  }
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() { reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  void operator()() { ops_->call(storage_); }

 private:
  struct Ops {
    void (*call)(void* self);
    void (*move)(void* from, void* to) noexcept;
    void (*destroy)(void* self) noexcept;
  };
  template <class Fn>
  static constexpr Ops kInlineOps{[](void* self) { (*static_cast<Fn*>(self))(); },
                                  [](void* from, void* to) noexcept {
                                    ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                    static_cast<Fn*>(from)->~Fn();
                                  },
                                  [](void* self) noexcept { static_cast<Fn*>(self)->~Fn(); }};
  template <class Fn>
  static constexpr Ops kHeapOps{[](void* self) { (**static_cast<Fn**>(self))(); },
                                [](void* from, void* to) noexcept { ::new (to) Fn*(*static_cast<Fn**>(from)); },
                                [](void* self) noexcept { delete *static_cast<Fn**>(self); }};

  void take(Work& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void reset() noexcept {
    if (!ops_) return;
    ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineSize];
  const Ops* ops_ = nullptr;
};

// Main and the global queues belong to the app process: its end drops their
// pending work. World carries the simulated world's own timeline (devices,
// the player), which goes on across process restarts. One loop serves all.
enum class QueueId { Main, GlobalDefault, GlobalHigh, World };

class Dispatcher {
 public:
  using TaskId = std::uint64_t;

  explicit Dispatcher(Clock& clock);

  // The dispatcher of the current world; aborts without one.
  static Dispatcher& current() {
    if (Dispatcher* d = ofCurrentWorld_) return *d;
    return currentOfNoWorld();
  }

  // Schedules a block `delay` after now. Safe from any thread.
  TaskId post(QueueId queue, Nanos delay, Work&& block) {
    // Inline, the usual post: a task for now, from the loop's thread alone.
    if (delay <= 0 && isLoopThread() && outsideWork() == 0) {
      const TaskId seq = nextSeq_++;
      dueNow_.push({clock_.now(), seq}, queue, std::move(block));
      return seq;
    }
    return postAny(queue, delay, std::move(block));
  }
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

  // Outside work in flight on a real thread. It begins on the loop's thread
  // (before the thread that does it starts) and may end on any.
  void beginOutsideWork();
  void endOutsideWork();
  int outsideWork() const { return outside_.load(std::memory_order_acquire); }

  // The queue the running task was posted to (Main outside tasks).
  QueueId currentQueue() const { return current_; }
  bool isLoopThread() const { return std::this_thread::get_id() == loopThread_; }
  Clock& clock() { return clock_; }

 private:
  struct Task {
    QueueId queue;
    Work block;
  };
  using Key = std::tuple<Nanos, std::uint64_t>;  // due time, scheduling order
  using Tasks = std::map<Key, Task>;
  using Index = std::map<TaskId, Key>;
  // The map nodes of tasks that ran are kept for the next tasks (up to this
  // many), so that the steady traffic of later tasks takes nothing from the
  // heap.
  static constexpr std::size_t kSpareNodes = 64;

  // Tasks due at the moment they were posted (`async`, no delay), oldest
  // first. Most tasks are of this kind; as the clock never goes back they
  // come already in (due time, scheduling order), so a ring in posting order
  // keeps them without a map's search and balancing. Its places serve again.
  class DueNow {
   public:
    struct Entry {
      Key key;
      Task task;
    };
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const Entry& front() const { return ring_[head_]; }
    Entry& at(std::size_t i) { return ring_[(head_ + i) & mask_]; }
    void push(Key key, QueueId queue, Work&& block) {
      if (size_ == capacity_) grow();
      Entry& entry = at(size_++);
      entry.key = key;
      entry.task.queue = queue;
      entry.task.block = std::move(block);
    }
    // Moves the first task's block into `block`; answers its queue.
    QueueId pop(Work& block);
    // Keeps the entries `keep` answers YES for, in their order; answers the
    // dropped ones' blocks (to be let go of outside the lock).
    template <class Keep>
    std::vector<Work> filter(const Keep& keep);

   private:
    void grow();

    std::vector<Entry> ring_;   // a power of two long, or empty
    std::size_t capacity_ = 0;  // its length
    std::size_t mask_ = 0;      // its length less one
    std::size_t head_ = 0;
    std::size_t size_ = 0;
  };

  TaskId postAny(QueueId queue, Nanos delay, Work&& block);
  // World keeps it: the dispatcher of the newest live world.
  friend class World;
  static Dispatcher* ofCurrentWorld_;
  [[noreturn]] static Dispatcher& currentOfNoWorld();

  // The queues may be used without the lock only by the loop's own thread,
  // and only while no outside work is in flight: the threads of outside work
  // are the only others that post, and they begin as outside work.
  bool alone() const { return outside_.load(std::memory_order_acquire) == 0 && isLoopThread(); }
  // Holds the lock unless the caller is alone.
  class LockUnlessAlone {
   public:
    explicit LockUnlessAlone(const Dispatcher& d) : mutex_(d.alone() ? nullptr : &d.mutex_) {
      if (mutex_) mutex_->lock();
    }
    ~LockUnlessAlone() {
      if (mutex_) mutex_->unlock();
    }
    LockUnlessAlone(const LockUnlessAlone&) = delete;
    LockUnlessAlone& operator=(const LockUnlessAlone&) = delete;

   private:
    std::mutex* mutex_;
  };
  // Moves the block of the first task due at or before `until`, if any, into
  // `block`, and its queue into `queue`; NO when none is due. Under the lock
  // unless the caller is alone.
  bool popDue(Nanos until, QueueId& queue, Work& block);
  std::optional<Nanos> firstDue() const;
  // Keeps the nodes of a task that left the maps, for the next post. Under the lock.
  void recycle(Tasks::node_type task, Index::node_type index);
  void waitForOutsideWork();

  Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  DueNow dueNow_;
  Tasks tasks_;  // the tasks posted with a delay
  Index index_;
  std::vector<Tasks::node_type> spareTasks_;
  std::vector<Index::node_type> spareIndex_;
  std::uint64_t nextSeq_ = 1;
  // Changed under the lock; read without it where the count alone decides.
  std::atomic<int> outside_ = 0;
  QueueId current_ = QueueId::Main;
  std::thread::id loopThread_;
};

// Queue handles of the current process.
class Queue {
 public:
  explicit constexpr Queue(QueueId id) : id_(id) {}
  Dispatcher::TaskId async(Work block) const { return Dispatcher::current().post(id_, 0, std::move(block)); }
  Dispatcher::TaskId after(double seconds, Work block) const {
    return Dispatcher::current().post(id_, fromSeconds(seconds), std::move(block));
  }
  Dispatcher::TaskId afterNanos(Nanos delay, Work block) const {
    return Dispatcher::current().post(id_, delay, std::move(block));
  }
  QueueId id() const { return id_; }

 private:
  QueueId id_;
};

constexpr Queue mainQueue() { return Queue(QueueId::Main); }
enum class Priority { Default, High };
Queue globalQueue(Priority priority = Priority::Default);
// The simulated world's own timeline, for what happens outside the app
// (a device that reboots, reports later, drops its link): it outlives process restarts.
Queue worldQueue();

// The dispatcher of the current world.
inline Dispatcher& dispatcher() { return Dispatcher::current(); }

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
