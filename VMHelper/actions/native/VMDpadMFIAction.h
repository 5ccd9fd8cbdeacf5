#pragma once
// A native-mode d-pad ("dpadsConfig" kind "mfi") driving a stick of the
// emulated MFi controller.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeDpadAction.h"

class VMDpadMFIAction : public VMNativeDpadAction {
 public:
  VMDpadMFIAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  void forward(std::int64_t stick, float x, float y) override { updateMFIStick(stick, x, y); }
};
