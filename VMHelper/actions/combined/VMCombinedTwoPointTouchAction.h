#pragma once
// The two-point key pressed together with the combination function key
// ("combinedKeysConfig" type "twoPoint"). It hears only its own key `keyId`,
// shows the pointer only once its down tap is complete, and cools down for
// 0.1 s after the up tap; otherwise it is the plain two-point key.
#include <cstdint>

#include "VMHelper/actions/combined/VMCombinedKeyAction.h"
#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"

class VMLayoutEntry;

class VMCombinedTwoPointTouchAction : public VMCombinedKeyAction<VMKeyTwoPointTouchAction> {
 public:
  VMCombinedTwoPointTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

 protected:
  double coolDownSeconds() const override;
  bool opensPointerAfterDownTap() const override;
};
