#pragma once
// A native-mode key pair ("keysConfig" kind "gsCombineKey"): two buttons of
// the emulated GS gamepad pressed and released together, the first first.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeKeyAction.h"

class VMLayoutEntry;

class VMKeyGSCombineKeyFun : public VMNativeKeyAction {
 public:
  VMKeyGSCombineKeyFun();
  // The entry's parameters are a list of the two action ids.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  std::int64_t gskey1() const { return gskey1_; }
  void setGskey1(std::int64_t actionId) { gskey1_ = actionId; }
  std::int64_t gskey2() const { return gskey2_; }
  void setGskey2(std::int64_t actionId) { gskey2_ = actionId; }

 protected:
  void forward(bool pressed) override;
  void describeProperties(Description& out) const override;

 private:
  std::int64_t gskey1_ = 0;
  std::int64_t gskey2_ = 0;
};
