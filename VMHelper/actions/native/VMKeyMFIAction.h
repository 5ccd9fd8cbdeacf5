#pragma once
// A native-mode key ("keysConfig" kind "mfi"): one button of the emulated MFi controller.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/native/VMNativeKeyAction.h"

class VMLayoutEntry;

class VMKeyMFIAction : public VMNativeKeyAction {
 public:
  VMKeyMFIAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  std::int64_t mfiKeyId() const { return mfiKeyId_; }
  void setMfiKeyId(std::int64_t actionId) { mfiKeyId_ = actionId; }

 protected:
  void forward(bool pressed) override { updateMFIKey(mfiKeyId_, pressed); }
  void describeProperties(Description& out) const override { out.add("mfiKeyId", mfiKeyId_); }

 private:
  std::int64_t mfiKeyId_ = 0;
};
