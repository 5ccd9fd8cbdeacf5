#pragma once
// A long press: begins when a finger has rested long enough (on the virtual
// clock), changes as it moves and ends when it lifts. Moving too far, or
// lifting, before that makes it fail.
#include "platform/ui/GestureRecognizer.h"

namespace plat {

class Timer;

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kAllowableMovement = 10;

  explicit LongPressGestureRecognizer(Action action = {});
  // With `method` of a weakly held target as its action (see addTarget).
  template <class Target, MemberFunction Method>
  LongPressGestureRecognizer(Target target, Method method) : LongPressGestureRecognizer() {
    addTarget(target, method);
  }
  ~LongPressGestureRecognizer() override;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

 protected:
  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void reset() override;

 private:
  void stopTimer();

  double minimumPressDuration_ = 0.5;
  std::shared_ptr<Timer> timer_;
};

}  // namespace plat
