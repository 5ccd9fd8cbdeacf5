#pragma once
// Run-loop timers on the virtual clock. The run loop keeps a scheduled timer
// alive until it is invalidated (or, for a one-shot timer, until it fired).
//
// Two forms, as the library uses them:
// - block form: keeps its block until invalidated;
// - weak-target form: never keeps its target alive, and invalidates itself at
//   the first fire after the target is gone.
// A repeating timer's next fire is due one interval after the previous due
// time, not after the moment it actually ran.
#include <functional>
#include <memory>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/WeakTarget.h"

namespace plat {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Action = std::function<void(Timer&)>;

  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Action block);

  // The weak-target form: `method` of `target` (a shared pointer, or `this` of
  // an object one owns), taking the timer or nothing (see WeakTarget.h).
  template <class Target, class Method>
  static std::shared_ptr<Timer> scheduled(double interval, const std::shared_ptr<Target>& target, Method method,
                                          bool repeats) {
    return schedule(interval, repeats, weakAction<Timer>(weakTarget(target), method));
  }
  template <class Target, class Method>
  static std::shared_ptr<Timer> scheduled(double interval, Target* target, Method method, bool repeats) {
    return schedule(interval, repeats, weakAction<Timer>(weakTarget(target), method));
  }

  // Runs the action now. A one-shot timer is invalidated by it; a repeating
  // one keeps its schedule.
  void fire();
  void invalidate();
  // NO once invalidated, fired (one-shot) or left behind by a process restart.
  bool isValid() const;
  double timeInterval() const;
  bool repeats() const { return repeats_; }
  // Virtual time of the next fire.
  Nanos fireDate() const { return due_; }

 private:
  // The action answers NO when its target is gone.
  using Fire = std::function<bool(Timer&)>;
  Timer(Nanos interval, bool repeats, Fire fire);
  static std::shared_ptr<Timer> schedule(double interval, bool repeats, Fire fire);
  void arm();
  void onDue();

  Nanos interval_;
  bool repeats_;
  Fire fire_;
  bool valid_ = true;
  Nanos due_ = 0;
  Dispatcher::TaskId task_ = 0;
  // The process that scheduled the timer; a timer never outlives it on the run loop.
  int generation_ = 0;
};

}  // namespace plat
