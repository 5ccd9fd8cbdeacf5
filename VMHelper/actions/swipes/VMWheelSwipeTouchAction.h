#pragma once
// The wheel swipe ("mouseConfig" "scrollUp" / "scrollDown" of kind
// "swipeMode"): the swipe of the swipe key, started by a notch its wheel slot
// routes to it. Notches during a swipe are ignored.
#include <memory>

#include "VMHelper/actions/swipes/VMKeySwipeTouchAction.h"

class VMWheelSwipeTouchAction : public VMKeySwipeTouchAction {
 public:
  VMWheelSwipeTouchAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  bool startsSwipe(const VMEvent& event) const override;
};
