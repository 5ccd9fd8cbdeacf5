#pragma once
// The chord of a combination item ("keys" of a "combinedKeysConfig" entry):
// the function key, written as the marker "15" that the layout store
// replaces by the device kind's own function key before the layout is
// compiled, then the key pressed with it.
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

struct VMCombineKeys {
  static constexpr const char* kFunctionKeyMarker = "15";

  // The chord of a new item on `key`.
  static plat::Json chordFor(const std::string& key);
  // The key of a chord: the first entry that is not the marker; the marker
  // itself only when it is also the last entry (["15", "15"]). None for an
  // empty chord.
  static std::optional<std::string> keyOf(const plat::Json& chord);
};
