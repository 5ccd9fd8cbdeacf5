#pragma once
// The plain click key pressed together with the combination function key
// ("combinedKeysConfig" type "normal"). It behaves as the plain key, but hears
// only its own key `keyId`: a combination-key slot may route other keys to
// it. In backpack mode 3 the slot alone picks the key, as it always has.
#include <cstdint>

#include "VMHelper/actions/combined/VMCombinedKeyAction.h"
#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"

class VMLayoutEntry;

class VMCombinedNormalTouchAction : public VMCombinedKeyAction<VMKeyNormalTouchAction> {
 public:
  VMCombinedNormalTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);
};
