#pragma once
// The W5 with stick clicks L3 and R3, which take the first two bits of the
// key table and report and push every other key two places back. Its sticks
// have a dead zone; it leaves the W5's sticks unset.
#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"

class VelmoraVex : public VelmoraW5 {
 public:
  void initSelf() override;
  // The last step of the set-up: where the models sold under another name set it.
  virtual void subInit() {}

 protected:
  friend class VMController;
  explicit VelmoraVex(std::string_view className = "VelmoraVex") : VelmoraW5(className) {}

  const KeyBitOrder& keyBitOrder() const override;
  VMStick* leftStick() const override { return VexStick_left.get(); }
  VMStick* rightStick() const override { return VexStick_right.get(); }

  std::shared_ptr<VMStick> VexStick_left;
  std::shared_ptr<VMStick> VexStick_right;
};
