#pragma once
// The movement stick's panel: the circle's radius and the slow and run keys;
// the d-pad's panel without the direction keys.
#include "VMHelper/panels/VMPanelView.h"

class VMJoyStickNormalView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMJoyStickNormalView";

  VMJoyStickNormalView() : VMPanelView(kPanelClass) {}
};
