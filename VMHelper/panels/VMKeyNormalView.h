#pragma once
// The click key's panel: its description and position, the backpack
// mode and the FPS-point re-touch.
#include "VMHelper/panels/VMPositionPanelView.h"

class VMKeyNormalView : public VMPositionPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyNormalView";

  VMKeyNormalView() : VMPositionPanelView(kPanelClass) {}
};
