#pragma once
// The wheel notch's click panel: its description and position.
#include "VMHelper/panels/VMPositionPanelView.h"

class VMMouseScrollView : public VMPositionPanelView {
 public:
  static constexpr const char* kPanelClass = "VMMouseScrollView";

  VMMouseScrollView() : VMPositionPanelView(kPanelClass) {}
};
