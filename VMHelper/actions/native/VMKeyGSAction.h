#pragma once
// A native-mode key ("keysConfig" kind "gs"): one button of the emulated GS gamepad.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeKeyAction.h"

class VMLayoutEntry;

class VMKeyGSAction : public VMNativeKeyAction {
 public:
  VMKeyGSAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  std::int64_t gsKeyId() const { return gsKeyId_; }
  void setGsKeyId(std::int64_t actionId) { gsKeyId_ = actionId; }

 protected:
  void forward(bool pressed) override { updateGSKey(gsKeyId_, pressed); }
  void describeProperties(Description& out) const override { out.add("gsKeyId", gsKeyId_); }

 private:
  std::int64_t gsKeyId_ = 0;
};
