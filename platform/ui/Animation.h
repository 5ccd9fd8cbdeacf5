#pragma once
// View animation on the virtual clock. A view's animatable properties (its
// frame, and so its centre and bounds size, and its alpha) keep two values:
// the model value, set at once when the animation block runs (what code and
// hit-testing read), and the presentation value for the current virtual time,
// which the renderer draws. Each `animateWithDuration` call is one group: its
// property animations and the completion that runs once, on the main queue,
// with YES when the group ran to its end or NO as soon as one of its
// animations was interrupted.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Geometry.h"

namespace plat {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
  AnimationCurve curve = AnimationCurve::EaseInOut;
  // How many times the animation runs from its start to its end value before
  // the model value holds. Fractions stop part way through the last run;
  // zero counts as once, as the platform's does, and so do negative and NaN.
  double repeatCount = 1;
};

// The share of the change reached at `t` (0...1) of one run along the curve.
double animationProgress(AnimationCurve curve, double t);

// One `animateWithDuration` call. Internal to the views.
class AnimationGroup {
 public:
  AnimationGroup(Nanos begin, double delay, double duration, AnimationOptions options,
                 std::function<void(bool)> completion);

  // The innermost animation block running now, if any.
  static std::shared_ptr<AnimationGroup> current();
  // Runs `animations` as the current block, then schedules the completion.
  static void run(const std::shared_ptr<AnimationGroup>& group, const std::function<void()>& animations);

  // A change with nothing to show over time: it takes effect as a plain set.
  bool isInstant() const { return delay_ == 0 && duration_ == 0; }
  // Share of the change shown at `now` (0 before the delay is over), or
  // nothing once the last run is over and the model value holds.
  std::optional<double> progress(Nanos now) const;
  // Ends the group as interrupted unless it has already ended: the
  // completion gets NO on the next main-queue turn.
  void interrupt();

 private:
  void finish();
  // The task that finishes the group when it is due. Dropped unrun (the
  // process ends first), it lets go of the completion, which may hold the
  // views that hold the group.
  struct DueFinish {
    std::shared_ptr<AnimationGroup> group;
    explicit DueFinish(std::shared_ptr<AnimationGroup> g) : group(std::move(g)) {}
    DueFinish(DueFinish&&) noexcept = default;
    DueFinish& operator=(DueFinish&&) = delete;
    DueFinish(const DueFinish&) = delete;
    ~DueFinish() {
      if (group && !group->ended_) group->completion_ = nullptr;
    }
    void operator()() { std::exchange(group, nullptr)->finish(); }
  };

  Nanos begin_;
  Nanos delay_;
  Nanos duration_;
  Nanos end_;
  AnimationOptions options_;
  std::function<void(bool)> completion_;
  std::optional<Dispatcher::TaskId> due_;
  bool ended_ = false;
};

// One animatable property of one view. The view tells it about every change
// of the model value, with the value shown just before.
template <class Value>
class AnimatedProperty {
 public:
  // `now` is only asked while an animation is on: views live outside any
  // world too.
  template <class Now>
  Value presentation(const Value& model, Now now) const {
    if (!run_) return model;
    const auto p = run_->group->progress(now());
    return p ? interpolate(run_->from, run_->to, *p) : model;
  }

  // Inside an animation block the change animates from what is shown now;
  // a second change in the same block animates on from the first one's value,
  // as the platform's last animation for a key replaces the earlier one.
  // Outside, or in a block without time, any running animation is interrupted.
  void changed(const Value& shown, const Value& before, const Value& model) {
    auto group = AnimationGroup::current();
    if (run_ && run_->group == group) {
      run_->from = before;
      run_->to = model;
      return;
    }
    interrupt();
    if (group && !group->isInstant()) run_ = Run{shown, model, std::move(group)};
  }
  void interrupt() {
    if (!run_) return;
    auto group = std::move(run_->group);
    run_.reset();
    group->interrupt();
  }

 private:
  static double interpolate(double a, double b, double p) { return a + (b - a) * p; }
  static Point interpolate(Point a, Point b, double p) { return {interpolate(a.x, b.x, p), interpolate(a.y, b.y, p)}; }
  static Rect interpolate(Rect a, Rect b, double p) {
    return {interpolate(a.origin, b.origin, p),
            {interpolate(a.size.width, b.size.width, p), interpolate(a.size.height, b.size.height, p)}};
  }

  struct Run {
    Value from;
    Value to;
    std::shared_ptr<AnimationGroup> group;
  };
  std::optional<Run> run_;
};

}  // namespace plat
