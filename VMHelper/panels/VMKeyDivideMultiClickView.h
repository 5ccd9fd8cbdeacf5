#pragma once
// The divided serial click key's panel: its description, the number of
// points and the interval between two passes over them.
#include "VMHelper/panels/VMDividePointsPanelView.h"

class VMKeyDivideMultiClickView : public VMDividePointsPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyDivideMultiClickView";

  VMKeyDivideMultiClickView() : VMDividePointsPanelView(kPanelClass) {}
};
