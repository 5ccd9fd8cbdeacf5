#pragma once
// The touch-reset key: when it is released, every touch is lifted and the
// virtual device is rebuilt from the same layout (order "resetTouch"). It
// keeps no touch of its own, so releasing it does nothing.
#include "VMHelper/actions/VMAction.h"

class VMKeyResetTouchAction : public VMAction {
 public:
  VMKeyResetTouchAction();
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
};
