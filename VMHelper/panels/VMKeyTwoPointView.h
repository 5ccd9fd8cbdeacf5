#pragma once
// The two-point key's panel: both points, the pointer switch, the stick
// reset and the FPS-point re-touch.
#include "VMHelper/panels/VMTwoPointPanelView.h"

class VMKeyTwoPointView : public VMTwoPointPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyTwoPointView";

  VMKeyTwoPointView() : VMTwoPointPanelView(kPanelClass) {}
};
