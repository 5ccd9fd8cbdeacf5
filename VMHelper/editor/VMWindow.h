#pragma once
// A pass-through window: touches on its empty parts reach the windows below.
// Nothing in the library makes one.
#include "platform/ui/Window.h"

class VMWindow : public plat::Window {
 public:
  explicit VMWindow(plat::Rect frame = {});

  // Shows the window without keeping the key status: the key window before
  // the call is key again afterwards.
  void makeVisibleWindow();
  // A hit on the window itself answers no view.
  std::shared_ptr<plat::View> hitTest(plat::Point point, const std::shared_ptr<plat::Event>& event) override;
};
