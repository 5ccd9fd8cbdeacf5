#pragma once
// The combination two-point key's panel: both points, the pointer switch, the stick
// reset and the FPS-point re-touch.
#include "VMHelper/panels/VMTwoPointPanelView.h"

class VMCombineKeyTwoPointView : public VMTwoPointPanelView {
 public:
  static constexpr const char* kPanelClass = "VMCombineKeyTwoPointView";

  VMCombineKeyTwoPointView() : VMTwoPointPanelView(kPanelClass) {}
};
