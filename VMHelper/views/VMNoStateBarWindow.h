#pragma once
// The library's windows above the game. The editor window is the one with
// `isTouchWindow` set; the floating ball's small window is one too, without
// the flag. Overlays find the editor window with `visibleTouchWindow`.
#include <memory>

#include "platform/ui/Window.h"

class VMNoStateBarWindow : public plat::Window {
 public:
  explicit VMNoStateBarWindow(plat::Rect frame = {});

  bool isTouchWindow() const { return isTouchWindow_; }
  void setIsTouchWindow(bool flag) { isTouchWindow_ = flag; }

  // The first window of the application's list that is one of these, has the
  // flag and is not hidden; none when the editor is closed.
  static std::shared_ptr<VMNoStateBarWindow> visibleTouchWindow();
  // That window, or else the application's first window: where the toast,
  // the radius previews, the gesture recorder and the dialogs attach.
  static std::shared_ptr<plat::Window> visibleTouchWindowOrFirst();

 private:
  bool isTouchWindow_ = false;
};
