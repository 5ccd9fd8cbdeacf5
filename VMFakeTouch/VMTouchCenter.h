#pragma once
// Touch injection: turns the phases that actions emit into touches inside the
// host app and sends them through the application's own event path, merged
// with the player's real touches (VMSysTouchHook). One event is sent per
// phase; afterwards a began or moved touch is stationary, and an ended or
// cancelled one is gone from `allTouch`.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Geometry.h"

namespace plat {
class Application;
class Event;
class Window;
}  // namespace plat

class VMTouchCenter : public plat::Object, public std::enable_shared_from_this<VMTouchCenter> {
 public:
  // Synthesized touches down at once. Every event carries every touch that is
  // down, so an unbounded number (a layout with thousands of points) costs
  // time and memory with the square of it; no hand comes near 64 fingers.
  static constexpr std::size_t kMaxTouchesDown = 64;

  VMTouchCenter();

  // The touch centre of the process; making it installs the merge.
  static std::shared_ptr<VMTouchCenter> shareInstance();
  // The same, as a reference for the touches of every event.
  static VMTouchCenter& instance();

  // One phase of one synthesized finger at a point of the touch window. Began
  // makes a new touch and ignores `touch`; any other phase moves and
  // re-phases the touch given. Answers the touch concerned: null when no
  // touch was given, or for a began beyond `kMaxTouchesDown` (nothing is sent).
  std::shared_ptr<plat::Touch> touch(plat::TouchPhase phase, plat::Point point,
                                     const std::shared_ptr<plat::Touch>& touch);
  // Cancels every synthesized touch at (1, 1), one event each.
  void releaseAllTouch();
  bool isAllTouchReleased() const { return allTouch_.empty(); }
  // The first visible plain window ("UIWindow" exactly) that covers the main
  // screen, in the application's window order; else the key window.
  std::shared_ptr<plat::Window> windowToTouch() const;
  // The application's touches event refilled with exactly these touches.
  static std::shared_ptr<plat::Event> eventWithTouches(const std::vector<std::shared_ptr<plat::Touch>>& touches);

  const std::vector<std::shared_ptr<plat::Touch>>& allTouch() const { return allTouch_; }
  std::shared_ptr<plat::Application> app() const { return app_; }

 private:
  // A controller taps for hours: the touch objects of ended fingers are kept
  // and begin again once nothing else holds them, instead of one new object
  // per tap.
  static constexpr std::size_t kSpareTouches = 8;
  std::shared_ptr<plat::Touch> beginTouch(plat::Point point);
  void keepSpare(const std::shared_ptr<plat::Touch>& touch);

  std::shared_ptr<plat::Application> app_;
  std::vector<std::shared_ptr<plat::Touch>> allTouch_;  // in order of creation
  std::vector<std::shared_ptr<plat::Touch>> spares_;
};
