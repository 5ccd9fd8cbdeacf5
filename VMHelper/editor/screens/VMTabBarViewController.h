#pragma once
// The root of the editor window: one screen at a time (no device, touch
// editor, native mode), switched by the shell's code, so its own tab bar is
// hidden and the screens fill the window.
#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/TabBarController.h"

class VMTabBarViewController : public VMLandscape<plat::TabBarController> {
 public:
  // The tabs in the order the shell adds them.
  static constexpr std::size_t kNoDeviceTab = 0;
  static constexpr std::size_t kTouchTab = 1;
  static constexpr std::size_t kNativeTab = 2;

  VMTabBarViewController();

 protected:
  void viewDidLoad() override;
};
