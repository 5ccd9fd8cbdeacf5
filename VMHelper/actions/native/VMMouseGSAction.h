#pragma once
// A native-mode mouse ("specialMode" "gs"): pointer, or a stick of the
// emulated GS gamepad that returns to the centre 0.03 s after the last movement.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeMouseAction.h"

class VMMouseGSAction : public VMNativeMouseAction {
 public:
  VMMouseGSAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  float gs_v() const { return gs_v_; }
  void setGs_v(float factor) { gs_v_ = factor; }

 protected:
  float stickFactor() const override { return gs_v_; }
  void setStickFactor(float factor) override { gs_v_ = factor; }
  const char* stickFactorName() const override { return "gs_v"; }
  double idleSeconds() const override { return 0.03; }
  void forward(std::int64_t stick, float x, float y) override { updateGSStick(stick, x, y); }

 private:
  float gs_v_ = 0;
};
