#pragma once
// The in-play key hints: over the game, a small round label with the key's
// name at every touch point of the current layout, so the player sees which
// controller key presses where. A transparent overlay on the game's
// full-screen window that never takes a touch.
//
// Shown after each layout hand-over while the player has them switched on,
// but not within the first 30 s of the app's start: the game is still on its
// splash and loading screens, where the points mean nothing. Cleared when
// the native-mode assignment is handed over and when the editor opens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/editor/VMThroughView.h"

namespace plat {
class Label;
class Window;
}  // namespace plat

class VMButtonDisplayView : public VMThroughView {
 public:
  // Seconds from the app's start before the first hints show, and the step of the wait.
  static constexpr double kFirstShowDelay = 30.0;
  static constexpr double kWaitStep = 1.0;

  explicit VMButtonDisplayView(plat::Rect frame = {});

  // After a hand-over: with the hints off the overlay goes at once; else the
  // hints show once 30 s have passed since the start, if the editor is closed
  // then and nothing has cleared them meanwhile.
  void showKey();
  // Builds the labels of the current layout now.
  void show();
  // One label with its top-left corner at (x, y).
  void creatOneKeyView(double x, double y, const std::string& name);
  // Removes every label and empties the editor's item registry.
  void clearView();
  // `clearView` and off its window.
  void clearWindow();
  // Empty and attached anew.
  void resetView();
  // Attaches the overlay to the game's full-screen window.
  void setupWindow();

  const std::vector<std::shared_ptr<plat::Label>>& allTouchButton() const { return allTouchButton_; }
  std::shared_ptr<plat::Window> keyWindow() const { return keyWindow_.lock(); }
  double imageSize() const { return imageSize_; }

 private:
  void initialize();
  // One step of the wait of `showKey`, on a global queue; `clears` is the
  // count of clears when the wait began.
  void waitThenShow(std::uint64_t clears);

  std::vector<std::shared_ptr<plat::Label>> allTouchButton_;
  double imageSize_ = 0;
  double imageSize2_ = 0;
  std::weak_ptr<plat::Window> keyWindow_;
  // Clears so far, on the main queue: a wait that outlived one shows nothing.
  std::uint64_t clears_ = 0;
};
