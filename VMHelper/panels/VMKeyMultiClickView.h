#pragma once
// The serial click key's panel: its description, the interval between two
// taps and the FPS-point re-touch.
#include "VMHelper/panels/VMPanelView.h"

class VMKeyMultiClickView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyMultiClickView";

  VMKeyMultiClickView() : VMPanelView(kPanelClass) {}
};
