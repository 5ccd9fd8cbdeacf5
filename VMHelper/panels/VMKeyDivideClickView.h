#pragma once
// The divided click key's panel: its description, the number of points, the
// backpack mode and the FPS-point re-touch, as on the click key's panel.
#include "VMHelper/panels/VMDividePointsPanelView.h"

class VMKeyDivideClickView : public VMDividePointsPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyDivideClickView";

  VMKeyDivideClickView() : VMDividePointsPanelView(kPanelClass) {}
};
