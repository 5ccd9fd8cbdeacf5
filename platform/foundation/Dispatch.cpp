#include "platform/foundation/Dispatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

void Dispatcher::DueNow::grow() {
  std::vector<Entry> grown(ring_.empty() ? 16 : 2 * ring_.size());
  for (std::size_t i = 0; i < size_; ++i) grown[i] = std::move(at(i));
  ring_.swap(grown);
  capacity_ = ring_.size();
  mask_ = capacity_ - 1;
  head_ = 0;
}

QueueId Dispatcher::DueNow::pop(Work& block) {
  Task& task = ring_[head_].task;
  block = std::move(task.block);
  head_ = (head_ + 1) & mask_;
  --size_;
  return task.queue;
}

template <class Keep>
std::vector<Work> Dispatcher::DueNow::filter(const Keep& keep) {
  std::vector<Work> dropped;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size_; ++i) {
    Entry& entry = at(i);
    if (!keep(entry)) {
      dropped.push_back(std::move(entry.task.block));
      continue;
    }
    if (kept != i) at(kept) = std::move(entry);
    ++kept;
  }
  size_ = kept;
  return dropped;
}

Dispatcher* Dispatcher::ofCurrentWorld_ = nullptr;

Dispatcher& Dispatcher::currentOfNoWorld() {
  std::fprintf(stderr, "no simulated world: create a plat::World first\n");
  std::abort();
}

Dispatcher::TaskId Dispatcher::postAny(QueueId queue, Nanos delay, Work&& block) {
  const bool fromLoop = isLoopThread();
  const LockUnlessAlone lock(*this);
  const std::uint64_t seq = nextSeq_++;
  if (delay <= 0) {
    dueNow_.push({clock_.now(), seq}, queue, std::move(block));
  } else {
    const Key key{saturatingAdd(clock_.now(), delay), seq};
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
  }
  // Only the loop waits, and never while it posts itself.
  if (!fromLoop) changed_.notify_all();
  return seq;
}

void Dispatcher::recycle(Tasks::node_type task, Index::node_type index) {
  if (spareTasks_.size() < kSpareNodes) spareTasks_.push_back(std::move(task));
  if (spareIndex_.size() < kSpareNodes) spareIndex_.push_back(std::move(index));
}

bool Dispatcher::cancel(TaskId id) {
  Work dropped;
  {
    const LockUnlessAlone lock(*this);
    if (auto it = index_.find(id); it != index_.end()) {
      auto task = tasks_.extract(it->second);
      dropped = std::move(task.mapped().block);
      recycle(std::move(task), index_.extract(it));
      return true;
    }
    bool found = false;
    auto gone = dueNow_.filter([&](const DueNow::Entry& entry) {
      if (std::get<1>(entry.key) != id) return true;
      found = true;
      return false;
    });
    if (!found) return false;
    dropped = std::move(gone.front());
  }
  // The block goes outside the lock: its captures may post or cancel.
  return true;
}

// Inlined into the loop's turns, of which a device report takes two.
[[gnu::always_inline]] inline bool Dispatcher::popDue(Nanos until, QueueId& queue, Work& block) {
  // The first of both kinds in (due time, scheduling order).
  const bool delayedFirst = !tasks_.empty() && (dueNow_.empty() || tasks_.begin()->first < dueNow_.front().key);
  if (!delayedFirst) {
    if (dueNow_.empty() || std::get<0>(dueNow_.front().key) > until) return false;
    queue = dueNow_.pop(block);  // due when posted, so never after now
    return true;
  }
  auto it = tasks_.begin();
  const auto [due, seq] = it->first;
  if (due > until) return false;
  auto node = tasks_.extract(it);
  queue = node.mapped().queue;
  block = std::move(node.mapped().block);
  recycle(std::move(node), index_.extract(seq));
  if (due > clock_.now()) clock_.setNow(due);
  return true;
}

std::optional<Nanos> Dispatcher::firstDue() const {
  if (!dueNow_.empty()) return std::get<0>(dueNow_.front().key);
  if (!tasks_.empty()) return std::get<0>(tasks_.begin()->first);
  return std::nullopt;
}

void Dispatcher::waitForOutsideWork() {
  std::unique_lock lock(mutex_);
  const bool settled = changed_.wait_for(lock, kOutsideWorkLimit, [&] {
    if (outside_ == 0) return true;
    const auto due = firstDue();
    return due && *due <= clock_.now();
  });
  if (!settled) {
    std::fprintf(stderr, "outside work did not finish within %lld s\n",
                 static_cast<long long>(kOutsideWorkLimit.count()));
    std::abort();
  }
}

std::size_t Dispatcher::runUntilIdle() {
  std::size_t ran = 0;
  const bool loopThread = isLoopThread();
  for (;;) {
    // The block goes at the end of its turn, outside the lock: its captures may post or cancel.
    Work block;
    QueueId queue = QueueId::Main;
    bool due = false;
    if (loopThread && outsideWork() == 0) {  // alone
      due = popDue(clock_.now(), queue, block);
    } else {
      const std::lock_guard lock(mutex_);
      due = popDue(clock_.now(), queue, block);
    }
    if (due) {
      const QueueId previous = current_;
      current_ = queue;
      block();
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
  return tasks_.size() + dueNow_.size();
}

std::optional<Nanos> Dispatcher::nextDueTime() const {
  std::lock_guard lock(mutex_);
  return firstDue();
}

void Dispatcher::clear() {
  Tasks dropped;
  std::vector<Work> droppedNow;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
    index_.clear();
    droppedNow = dueNow_.filter([](const DueNow::Entry&) { return false; });
  }
  // Blocks are destroyed outside the lock: their captures may post or cancel.
}

void Dispatcher::clearProcessWork() {
  Tasks dropped;
  std::vector<Work> droppedNow;
  {
    std::lock_guard lock(mutex_);
    droppedNow = dueNow_.filter([](const DueNow::Entry& entry) { return entry.task.queue == QueueId::World; });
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

Queue globalQueue(Priority priority) {
  return Queue(priority == Priority::High ? QueueId::GlobalHigh : QueueId::GlobalDefault);
}
Queue worldQueue() { return Queue(QueueId::World); }

OutsideWork::OutsideWork() : OutsideWork(dispatcher()) {}
OutsideWork::OutsideWork(Dispatcher& d) : dispatcher_(d) { dispatcher_.beginOutsideWork(); }
OutsideWork::~OutsideWork() { dispatcher_.endOutsideWork(); }

}  // namespace plat
