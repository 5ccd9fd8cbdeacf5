#pragma once
// The serial-click key pressed together with the combination function key
// ("combinedKeysConfig" type "multiClick"). It hears only its own key
// `keyId`; its first tap comes one `interval` after the press, and its
// re-touch order waits a fixed 100 ms after the release. An interval of 0 or
// less taps once, at the press, for the reason the plain key gives.
#include <cstdint>

#include "VMHelper/actions/combined/VMCombinedKeyAction.h"
#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"

class VMLayoutEntry;

class VMCombinedSerialsClickTouchAction : public VMCombinedKeyAction<VMKeySerialClickTouchAction> {
 public:
  VMCombinedSerialsClickTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  // Nothing to set up: the re-touch delay is fixed.
  void makeActive() override;

 protected:
  bool tapsAtPress() const override;
  std::int64_t retouchDelay() const override;
};
