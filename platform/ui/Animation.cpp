#include "platform/ui/Animation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {

namespace {

// The platform's timing functions are cubic Béziers from (0, 0) to (1, 1).
struct Bezier {
  double x1, y1, x2, y2;

  static double at(double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  }
  // The curve's y where its x is `t`; x grows with s, so halving finds s.
  double solve(double t) const {
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (at(x1, x2, mid) < t ? lo : hi) = mid;
    }
    return at(y1, y2, (lo + hi) / 2);
  }
};

// Blocks run synchronously, so the innermost running one is all there is to know.
std::vector<std::shared_ptr<AnimationGroup>>& runningBlocks() {
  static std::vector<std::shared_ptr<AnimationGroup>> blocks;
  return blocks;
}

Nanos nonNegative(double seconds) { return std::max<Nanos>(0, fromSeconds(seconds)); }

}  // namespace

double animationProgress(AnimationCurve curve, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (curve) {
    case AnimationCurve::Linear:
      return t;
    case AnimationCurve::EaseIn:
      return Bezier{0.42, 0, 1, 1}.solve(t);
    case AnimationCurve::EaseOut:
      return Bezier{0, 0, 0.58, 1}.solve(t);
    case AnimationCurve::EaseInOut:
      break;
  }
  return Bezier{0.42, 0, 0.58, 1}.solve(t);
}

AnimationGroup::AnimationGroup(Nanos begin, double delay, double duration, AnimationOptions options,
                               std::function<void(bool)> completion)
    : begin_(begin),
      delay_(nonNegative(delay)),
      duration_(nonNegative(duration)),
      options_(options),
      completion_(std::move(completion)) {
  if (!(options_.repeatCount > 0)) options_.repeatCount = 1;
  end_ = saturatingAdd(saturatingAdd(begin_, delay_),
                       std::max<Nanos>(0, fromSeconds(toSeconds(duration_) * options_.repeatCount)));
}

std::shared_ptr<AnimationGroup> AnimationGroup::current() {
  const auto& blocks = runningBlocks();
  return blocks.empty() ? nullptr : blocks.back();
}

void AnimationGroup::run(const std::shared_ptr<AnimationGroup>& group, const std::function<void()>& animations) {
  auto& blocks = runningBlocks();
  blocks.push_back(group);
  struct Pop {
    std::vector<std::shared_ptr<AnimationGroup>>& blocks;
    ~Pop() { blocks.pop_back(); }
  } pop{blocks};
  if (animations) animations();
  // A nested block that took one of this block's properties over has
  // already ended it.
  if (group->completion_ && !group->ended_)
    group->due_ = mainQueue().afterNanos(group->end_ - group->begin_, DueFinish(group));
}

std::optional<double> AnimationGroup::progress(Nanos now) const {
  if (now >= end_) return std::nullopt;
  const Nanos elapsed = now - begin_ - delay_;
  if (elapsed <= 0 || duration_ == 0) return animationProgress(options_.curve, 0);
  const Nanos inRun = elapsed % duration_;
  return animationProgress(options_.curve, static_cast<double>(inRun) / static_cast<double>(duration_));
}

void AnimationGroup::interrupt() {
  // An animation that has run its course was not interrupted, even when its
  // completion has not had its turn yet.
  if (ended_ || dispatcher().clock().now() >= end_) return;
  ended_ = true;
  if (due_) dispatcher().cancel(*due_);
  if (auto completion = std::exchange(completion_, nullptr))
    mainQueue().async([completion = std::move(completion)] { completion(false); });
}

void AnimationGroup::finish() {
  if (ended_) return;
  ended_ = true;
  // Taken out first: the completion may hold what holds this group.
  if (auto completion = std::exchange(completion_, nullptr)) completion(true);
}

}  // namespace plat
