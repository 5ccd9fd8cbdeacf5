#pragma once
// The press click key's panel: its description and position.
#include "VMHelper/panels/VMPositionPanelView.h"

class VMKeyPressView : public VMPositionPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyPressView";

  VMKeyPressView() : VMPositionPanelView(kPanelClass) {}
};
