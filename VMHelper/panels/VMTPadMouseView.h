#pragma once
// The touchpad view control's panel: the area's radius, the mouse mode with
// the auto re-touch switch, the view and pointer speeds and the aim section;
// the mouse's panel without mode-switch keys and wheel.
#include "VMHelper/panels/VMViewControlPanelView.h"

class VMTPadMouseView : public VMViewControlPanelView {
 public:
  static constexpr const char* kPanelClass = "VMTPadMouseView";

  VMTPadMouseView() : VMViewControlPanelView(kPanelClass) {}

  // The tables, then the mouse mode's controls.
  void reloadView() override;
};
