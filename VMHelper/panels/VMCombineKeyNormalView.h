#pragma once
// The combination click key's panel: its description and position, the backpack
// mode and the FPS-point re-touch.
#include "VMHelper/panels/VMPositionPanelView.h"

class VMCombineKeyNormalView : public VMPositionPanelView {
 public:
  static constexpr const char* kPanelClass = "VMCombineKeyNormalView";

  VMCombineKeyNormalView() : VMPositionPanelView(kPanelClass) {}
};
