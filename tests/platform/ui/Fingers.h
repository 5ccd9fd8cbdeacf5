#pragma once
// The player's fingers for UI tests: down, move and up at screen points, each
// change one touches event through the application's "sendEvent:", so that
// hit-testing, recognisers and controls all take part. Each finger goes to
// the window in front that claims its point, as the system does.
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/World.h"
#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"

namespace testing_ui {

class Fingers {
 public:
  explicit Fingers(plat::World& world) : world_(world) {}

  // Answers the finger's number.
  int down(plat::Point screen) {
    const int n = next_++;
    down_.emplace(n, plat::TouchSynthesis::touchAtScreenPoint(screen));
    send();
    return n;
  }
  void move(int finger, plat::Point screen) {
    auto& t = *down_.at(finger);
    auto w = t.window();
    plat::TouchSynthesis::setLocationInWindow(t, w ? w->convertPointFromScreen(screen) : screen);
    plat::TouchSynthesis::setPhaseAndUpdateTimestamp(t, plat::TouchPhase::Moved);
    send();
  }
  void up(int finger) { lift(finger, plat::TouchPhase::Ended); }
  void cancel(int finger) { lift(finger, plat::TouchPhase::Cancelled); }

  // A finger down at `from`, moved in `steps` equal steps to `to` (each
  // `stepSeconds` of virtual time apart), and lifted there.
  void drag(plat::Point from, plat::Point to, int steps = 4, double stepSeconds = 0.016) {
    const int f = down(from);
    for (int i = 1; i <= steps; ++i) {
      world_.advance(stepSeconds);
      move(f, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    up(f);
  }
  void tap(plat::Point at) { up(down(at)); }

  std::shared_ptr<plat::Touch> touch(int finger) const { return down_.at(finger); }

 private:
  void lift(int finger, plat::TouchPhase phase) {
    plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*down_.at(finger), phase);
    send();
    down_.erase(finger);
  }
  void send() {
    std::vector<std::shared_ptr<plat::Touch>> all;
    for (const auto& [n, t] : down_) all.push_back(t);
    auto app = plat::Application::sharedApplication();
    auto event = app->touchesEvent();
    plat::TouchSynthesis::refillTouchesEvent(*event, all);
    app->sendEvent(event);
    // Delivered: a finger that began or moved now rests.
    for (const auto& [n, t] : down_)
      if (t->phase() == plat::TouchPhase::Began || t->phase() == plat::TouchPhase::Moved)
        t->setPhase(plat::TouchPhase::Stationary);
  }

  plat::World& world_;
  std::map<int, std::shared_ptr<plat::Touch>> down_;
  int next_ = 1;
};

}  // namespace testing_ui
