#pragma once
// The swipe key pressed together with the combination function key
// ("combinedKeysConfig" type "swipeMode"): the swipe of the swipe key,
// started only by a press of its own key `keyId`.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/swipes/VMKeySwipeTouchAction.h"

class VMCombinedSwipeTouchAction : public VMKeySwipeTouchAction {
 public:
  VMCombinedSwipeTouchAction();
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  std::int64_t keyId() const { return keyId_; }
  void setKeyId(std::int64_t keyId) { keyId_ = keyId; }

 protected:
  bool startsSwipe(const VMEvent& event) const override;
  void describeProperties(Description& out) const override;

 private:
  std::int64_t keyId_ = 0;
};
