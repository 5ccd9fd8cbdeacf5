#pragma once
// A native-mode stick ("joySticksConfig" kind "mfi") driving a stick of the
// emulated MFi controller.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeStickAction.h"

class VMStickMfiAction : public VMNativeStickAction {
 public:
  VMStickMfiAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  void forward(std::int64_t stick, float x, float y) override { updateMFIStick(stick, x, y); }
};
