#pragma once
// The stick view control's panel: the area's radius, the stick mode, the
// view speed and the aim section.
#include "VMHelper/panels/VMViewControlPanelView.h"

class VMJoyStickFpsView : public VMViewControlPanelView {
 public:
  static constexpr const char* kPanelClass = "VMJoyStickFpsView";

  VMJoyStickFpsView() : VMViewControlPanelView(kPanelClass) {}
};
