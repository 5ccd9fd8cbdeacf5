#include "platform/foundation/Timer.h"

#include "platform/foundation/World.h"

namespace plat {

namespace {
// The run loop never fires a repeating timer more often than this, so a zero
// interval cannot starve the main queue.
constexpr Nanos kMinimumRepeat = 100'000;  // 0.1 ms
}  // namespace

Timer::Timer(Nanos interval, bool repeats, Fire fire)
    : interval_(interval), repeats_(repeats), fire_(std::move(fire)) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Action block) {
  return schedule(interval, repeats, [block = std::move(block)](Timer& timer) {
    block(timer);
    return true;
  });
}

std::shared_ptr<Timer> Timer::schedule(double interval, bool repeats, Fire fire) {
  Nanos ns = fromSeconds(interval);
  if (ns < 0) ns = 0;
  if (repeats && ns < kMinimumRepeat) ns = kMinimumRepeat;
  std::shared_ptr<Timer> timer(new Timer(ns, repeats, std::move(fire)));
  timer->due_ = saturatingAdd(dispatcher().clock().now(), ns);
  timer->generation_ = World::current().process().generation();
  timer->arm();
  return timer;
}

void Timer::arm() {
  Dispatcher& d = dispatcher();
  // The pending task holds the timer: that is the run loop's reference.
  task_ = d.post(QueueId::Main, due_ - d.clock().now(), [self = shared_from_this()] { self->onDue(); });
}

void Timer::onDue() {
  task_ = 0;
  if (!valid_) return;
  auto keep = shared_from_this();
  Fire action = fire_;  // the action may invalidate this timer while it runs
  if (!repeats_) {
    valid_ = false;
    fire_ = nullptr;
  }
  if (!action(*this)) {
    invalidate();
    return;
  }
  if (!repeats_ || !valid_) return;
  // The block may have restarted the process: the run loop dropped the old
  // process's work, and this timer belongs to it.
  if (World::current().process().generation() != generation_) {
    invalidate();
    return;
  }
  due_ = saturatingAdd(due_, interval_);
  arm();
}

void Timer::fire() {
  if (!valid_) return;
  auto keep = shared_from_this();
  Fire action = fire_;
  if (!repeats_) invalidate();
  if (!action(*this)) invalidate();
}

void Timer::invalidate() {
  if (!valid_ && task_ == 0) return;
  valid_ = false;
  if (task_ != 0) {
    const auto task = task_;
    task_ = 0;
    // An owner torn down after its world has gone has no run loop left to
    // tell; the loop went with its tasks.
    if (World* world = World::currentOrNull()) world->dispatcher().cancel(task);  // drops the run loop's reference
  }
  // The action goes too: a block may hold the object that holds this timer.
  fire_ = nullptr;
}

bool Timer::isValid() const {
  if (!valid_) return false;
  // The run loop of a restarted process dropped this timer with the old process's work.
  const World* world = World::currentOrNull();
  return world && const_cast<World*>(world)->process().generation() == generation_;
}

double Timer::timeInterval() const { return toSeconds(interval_); }

}  // namespace plat
