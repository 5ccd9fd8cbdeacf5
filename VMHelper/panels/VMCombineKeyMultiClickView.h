#pragma once
// The combination serial click key's panel: its description, the interval between two
// taps and the FPS-point re-touch.
#include "VMHelper/panels/VMPanelView.h"

class VMCombineKeyMultiClickView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMCombineKeyMultiClickView";

  VMCombineKeyMultiClickView() : VMPanelView(kPanelClass) {}
};
