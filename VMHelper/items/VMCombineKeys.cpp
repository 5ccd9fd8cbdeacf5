#include "VMHelper/items/VMCombineKeys.h"

#include "platform/foundation/Values.h"

plat::Json VMCombineKeys::chordFor(const std::string& key) { return plat::Json::array({kFunctionKeyMarker, key}); }

std::optional<std::string> VMCombineKeys::keyOf(const plat::Json& chord) {
  if (!chord.is_array() || chord.empty()) return std::nullopt;
  const std::int64_t marker = plat::integerValueText(kFunctionKeyMarker);
  std::optional<std::string> key;
  for (const plat::Json& entry : chord) {
    if (plat::integerValue(entry) != marker) return plat::describe(entry);
    if (entry == chord.back()) key = plat::describe(entry);
  }
  return key;
}
