#pragma once
// The swipe key's panel: direction, length and speed of the swipe.
#include "VMHelper/panels/VMSwipePanelView.h"

class VMKeySwipeView : public VMSwipePanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeySwipeView";

  VMKeySwipeView();
};
