#include "platform/foundation/Dispatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/World.h"

namespace plat {

namespace {
// Outside work is a real request with its own time-out; if nothing arrives in
// this long something is broken and hanging the test run helps nobody.
constexpr auto kOutsideWorkLimit = std::chrono::seconds(120);
}  // namespace

Dispatcher::Dispatcher(Clock& clock) : clock_(clock), loopThread_(std::this_thread::get_id()) {
  spareTasks_.reserve(kSpareNodes);
  spareIndex_.reserve(kSpareNodes);
}

Dispatcher::TaskId Dispatcher::post(QueueId queue, Nanos delay, Work block) {
  std::lock_guard lock(mutex_);
  const std::uint64_t seq = nextSeq_++;
  const Key key{saturatingAdd(clock_.now(), delay > 0 ? delay : 0), seq};
  if (spareTasks_.empty()) {
    tasks_.emplace(key, Task{queue, std::move(block)});
  } else {
    auto node = std::move(spareTasks_.back());
    spareTasks_.pop_back();
    node.key() = key;
    node.mapped() = Task{queue, std::move(block)};
    tasks_.insert(std::move(node));
  }
  if (spareIndex_.empty()) {
    index_.emplace(seq, key);
  } else {
    auto node = std::move(spareIndex_.back());
    spareIndex_.pop_back();
    node.key() = seq;
    node.mapped() = key;
    index_.insert(std::move(node));
  }
  changed_.notify_all();
  return seq;
}

void Dispatcher::recycle(Tasks::node_type task, Index::node_type index) {
  if (spareTasks_.size() < kSpareNodes) spareTasks_.push_back(std::move(task));
  if (spareIndex_.size() < kSpareNodes) spareIndex_.push_back(std::move(index));
}

bool Dispatcher::cancel(TaskId id) {
  Work dropped;
  {
    std::lock_guard lock(mutex_);
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    auto task = tasks_.extract(it->second);
    dropped = std::move(task.mapped().block);
    recycle(std::move(task), index_.extract(it));
  }
  // The block goes outside the lock: its captures may post or cancel.
  return true;
}

std::optional<Dispatcher::Task> Dispatcher::popDue(Nanos until) {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  auto it = tasks_.begin();
  const auto [due, seq] = it->first;
  if (due > until) return std::nullopt;
  auto node = tasks_.extract(it);
  std::optional<Task> task{std::move(node.mapped())};
  recycle(std::move(node), index_.extract(seq));
  if (due > clock_.now()) clock_.setNow(due);
  return task;
}

void Dispatcher::waitForOutsideWork() {
  std::unique_lock lock(mutex_);
  const bool settled = changed_.wait_for(lock, kOutsideWorkLimit, [&] {
    if (outside_ == 0) return true;
    return !tasks_.empty() && std::get<0>(tasks_.begin()->first) <= clock_.now();
  });
  if (!settled) {
    std::fprintf(stderr, "outside work did not finish within %lld s\n",
                 static_cast<long long>(kOutsideWorkLimit.count()));
    std::abort();
  }
}

std::size_t Dispatcher::runUntilIdle() {
  std::size_t ran = 0;
  for (;;) {
    if (auto task = popDue(clock_.now())) {
      const QueueId previous = current_;
      current_ = task->queue;
      task->block();
      current_ = previous;
      ++ran;
      continue;
    }
    if (outsideWork() == 0) return ran;
    waitForOutsideWork();
  }
}

void Dispatcher::advance(Nanos d) {
  const Nanos end = saturatingAdd(clock_.now(), d > 0 ? d : 0);
  for (;;) {
    runUntilIdle();
    auto next = nextDueTime();
    if (!next || *next > end) break;
    clock_.setNow(*next);
  }
  clock_.setNow(end);
  runUntilIdle();
}

bool Dispatcher::runUntil(const std::function<bool()>& done, Nanos limit) {
  const Nanos end = saturatingAdd(clock_.now(), limit > 0 ? limit : 0);
  runUntilIdle();
  while (!done()) {
    auto next = nextDueTime();
    if (!next || *next > end) {
      clock_.setNow(end);
      runUntilIdle();
      return done();
    }
    clock_.setNow(*next);
    runUntilIdle();
  }
  return true;
}

std::size_t Dispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

std::optional<Nanos> Dispatcher::nextDueTime() const {
  std::lock_guard lock(mutex_);
  if (tasks_.empty()) return std::nullopt;
  return std::get<0>(tasks_.begin()->first);
}

void Dispatcher::clear() {
  Tasks dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
    index_.clear();
  }
  // Blocks are destroyed outside the lock: their captures may post or cancel.
}

void Dispatcher::clearProcessWork() {
  Tasks dropped;
  {
    std::lock_guard lock(mutex_);
    for (auto it = tasks_.begin(); it != tasks_.end();) {
      if (it->second.queue == QueueId::World) {
        ++it;
        continue;
      }
      index_.erase(std::get<1>(it->first));
      dropped.insert(tasks_.extract(it++));
    }
  }
  // As in clear(): the blocks go outside the lock.
}

void Dispatcher::beginOutsideWork() {
  std::lock_guard lock(mutex_);
  ++outside_;
}

void Dispatcher::endOutsideWork() {
  std::lock_guard lock(mutex_);
  --outside_;
  changed_.notify_all();
}

int Dispatcher::outsideWork() const {
  std::lock_guard lock(mutex_);
  return outside_;
}

Dispatcher& dispatcher() { return World::current().dispatcher(); }

Dispatcher::TaskId Queue::async(Work block) const { return dispatcher().post(id_, 0, std::move(block)); }
Dispatcher::TaskId Queue::after(double seconds, Work block) const {
  return dispatcher().post(id_, fromSeconds(seconds), std::move(block));
}
Dispatcher::TaskId Queue::afterNanos(Nanos delay, Work block) const {
  return dispatcher().post(id_, delay, std::move(block));
}

Queue mainQueue() { return Queue(QueueId::Main); }
Queue globalQueue(Priority priority) {
  return Queue(priority == Priority::High ? QueueId::GlobalHigh : QueueId::GlobalDefault);
}
Queue worldQueue() { return Queue(QueueId::World); }

OutsideWork::OutsideWork() : OutsideWork(dispatcher()) {}
OutsideWork::OutsideWork(Dispatcher& d) : dispatcher_(d) { dispatcher_.beginOutsideWork(); }
OutsideWork::~OutsideWork() { dispatcher_.endOutsideWork(); }

}  // namespace plat
