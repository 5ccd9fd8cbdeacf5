#pragma once
// A native-mode mouse ("specialMode" "mfi"): pointer, or a stick of the
// emulated MFi controller that returns to the centre 0.01 s after the last movement.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeMouseAction.h"

class VMMouseMFIAction : public VMNativeMouseAction {
 public:
  VMMouseMFIAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  float mfi_v() const { return mfi_v_; }
  void setMfi_v(float factor) { mfi_v_ = factor; }

 protected:
  float stickFactor() const override { return mfi_v_; }
  void setStickFactor(float factor) override { mfi_v_ = factor; }
  const char* stickFactorName() const override { return "mfi_v"; }
  double idleSeconds() const override { return 0.01; }
  void forward(std::int64_t stick, float x, float y) override { updateMFIStick(stick, x, y); }

 private:
  float mfi_v_ = 0;
};
