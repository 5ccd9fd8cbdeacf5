#pragma once
// A native-mode d-pad ("dpadsConfig" kind "gs") driving a stick of the
// emulated GS gamepad.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeDpadAction.h"

class VMDpadGSAction : public VMNativeDpadAction {
 public:
  VMDpadGSAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  void forward(std::int64_t stick, float x, float y) override { updateGSStick(stick, x, y); }
};
