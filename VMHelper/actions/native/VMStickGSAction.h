#pragma once
// A native-mode stick ("joySticksConfig" kind "gs") driving a stick of the
// emulated GS gamepad.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeStickAction.h"

class VMStickGSAction : public VMNativeStickAction {
 public:
  VMStickGSAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  // The gamepad's left stick takes the raw position.
  bool scales() const override { return stickId() != 0; }
  void forward(std::int64_t stick, float x, float y) override { updateGSStick(stick, x, y); }
};
