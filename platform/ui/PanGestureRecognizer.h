#pragma once
// A pan: begins once the touches have moved far enough from where they went
// down, changes with every move and ends when the last finger lifts. The
// translation is the move of the touches' centroid since the gesture's start.
#include "platform/ui/GestureRecognizer.h"

namespace plat {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  // The move that makes a pan out of a touch.
  static constexpr double kHysteresis = 10;

  explicit PanGestureRecognizer(Action action = {});
  // With `method` of a weakly held target as its action (see addTarget).
  template <class Target, MemberFunction Method>
  PanGestureRecognizer(Target target, Method method) : PanGestureRecognizer() {
    addTarget(target, method);
  }

  // In a view's coordinates (the window's for a null view).
  Point translationInView(const View* view) const;
  // Makes the current translation read `translation` from here on.
  void setTranslation(Point translation, const View* view);

 protected:
  void touchesMoved(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void reset() override;

 private:
  Point base_;  // the centroid, in window coordinates, that translation 0 stands for
  bool hasBase_ = false;
};

}  // namespace plat
