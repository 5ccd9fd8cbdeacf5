#pragma once
// The SDK's own cursor: a small window above everything else (one level above
// the system alerts) that shows the cursor image "cursor_arrow.png" of the
// host app's bundle, or a drawn arrow when the app has none. It is made
// hidden; the facade shows and hides it.
#include <cstdint>
#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/Window.h"

class VMMouseController {
 public:
  static constexpr double kCursorSide = 22.5;
  static constexpr const char* kCursorImageName = "cursor_arrow.png";

  VMMouseController();

  void setMouseSpeed(double speed) { speed_ = speed; }
  void showMouse() { mouseWindow_->setHidden(false); }
  void hiddenMouse() { mouseWindow_->setHidden(true); }
  bool mouseIsHidden() const { return mouseWindow_->isHidden(); }
  // Moves the cursor by (dx, dy) points times the speed, one main-queue turn
  // later; nothing while it is hidden.
  void moveMouseWithX(double dx, double dy);
  plat::Point getMousePoint() const { return mousePoint_; }

  const std::shared_ptr<plat::Window>& mouseWindow() const { return mouseWindow_; }
  std::int64_t screen_width() const { return screenWidth_; }
  std::int64_t screen_height() const { return screenHeight_; }

 private:
  void move(double dx, double dy);

  std::shared_ptr<plat::Window> mouseWindow_;
  double speed_ = 0.5;
  std::int64_t screenWidth_ = 0;
  std::int64_t screenHeight_ = 0;
  plat::Point mousePoint_{};
  int iosVer_ = 0;
  // The queued moves of a controller that is gone do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
