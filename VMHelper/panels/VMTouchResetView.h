#pragma once
// The touch reset key's panel: its description and position.
#include "VMHelper/panels/VMPositionPanelView.h"

class VMTouchResetView : public VMPositionPanelView {
 public:
  static constexpr const char* kPanelClass = "VMTouchResetView";

  VMTouchResetView() : VMPositionPanelView(kPanelClass) {}
};
