#pragma once
// A single tap: recognised when the touch lifts near where it went down.
#include "platform/ui/GestureRecognizer.h"

namespace plat {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  // How far a finger may wander and still tap. Wider than a pan's start, so
  // a tap is given up because a pan took the touch, not by its own rule.
  static constexpr double kAllowableMovement = 45;

  explicit TapGestureRecognizer(Action action = {});
  // With `method` of a weakly held target as its action (see addTarget).
  template <class Target, MemberFunction Method>
  TapGestureRecognizer(Target target, Method method) : TapGestureRecognizer() {
    addTarget(target, method);
  }

 protected:
  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
};

}  // namespace plat
