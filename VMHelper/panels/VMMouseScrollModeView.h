#pragma once
// The swiping wheel notch's panel: direction, length and speed of the swipe.
#include "VMHelper/panels/VMSwipePanelView.h"

class VMMouseScrollModeView : public VMSwipePanelView {
 public:
  static constexpr const char* kPanelClass = "VMMouseScrollModeView";

  VMMouseScrollModeView();
};
