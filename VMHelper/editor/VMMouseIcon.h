#pragma once
// The on-screen mouse cursor: a small window of its own above the game and
// the editor, for the mouse and touchpad actions in pointer mode. It keeps
// the pointer position in screen points, moves by the given deltas times its
// speed, shows a normal or a pressed image, and answers the position a tap
// at the pointer uses. Each action that offers pointer mode makes its own
// cursor when it is made active; the window lives and goes with the cursor.
//
// The cursor starts hidden; `showMouse` and `hiddenMouse` switch it only
// while a controller that can drive it is connected, so a cursor shown
// before that controller went away stays until a later call finds one again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Window.h"

namespace plat {
class ImageView;
}

// The cursor's window; no members of its own.
class VMMouseIconWindow : public plat::Window {
 public:
  explicit VMMouseIconWindow(plat::Rect frame = {});
};

class VMMouseIcon : public plat::Object {
 public:
  // Above the game, the editor and the system's alerts.
  static constexpr double kWindowLevel = 10000001;

  // A hidden cursor at the screen centre (`init`).
  VMMouseIcon();
  ~VMMouseIcon() override;
  VMMouseIcon(const VMMouseIcon&) = delete;
  VMMouseIcon& operator=(const VMMouseIcon&) = delete;

  void setMouseSpeed(float speed) { speed_ = speed; }
  double speed() const { return speed_; }
  // Moves the pointer by the deltas times the speed, also while hidden; a
  // shown cursor keeps it within the screen, one point in from each edge, a
  // hidden one within the float range.
  void moveMouseWithX(float dx, float dy);
  plat::Point getMousePoint() const { return mousePoint_; }
  void mouseStateDown();
  void mouseStateNormal();
  void showMouse();
  void hiddenMouse();
  bool mouseIsHidden() const;

  // Whether a connected controller can drive the cursor.
  static bool mouseIsConnected();
  // Whether a controller of this name can: one of the cursor makers' model
  // names anywhere in it, case ignored.
  static bool isCursorCapableName(std::string_view controllerName);

  std::int64_t screen_width() const { return screen_width_; }
  std::int64_t screen_height() const { return screen_height_; }
  std::int64_t iosVer() const { return iosVer_; }
  const std::shared_ptr<VMMouseIconWindow>& mouseWindow() const { return mouseWindow_; }
  const std::shared_ptr<plat::ImageView>& mouseNormalView() const { return mouseNormalView_; }
  const std::shared_ptr<plat::ImageView>& mouseDownView() const { return mouseDownView_; }

 private:
  double speed_ = 0.5;
  std::int64_t screen_width_ = 0;
  std::int64_t screen_height_ = 0;
  std::shared_ptr<plat::ImageView> mouseNormalView_;
  std::shared_ptr<plat::ImageView> mouseDownView_;
  plat::Point mousePoint_;
  std::int64_t iosVer_ = 0;
  std::shared_ptr<VMMouseIconWindow> mouseWindow_;
};
