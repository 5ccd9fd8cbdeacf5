#pragma once
// The display name of every key id. Key ids are shared by the device SDK, the
// layouts and the virtual device, so one table indexed by id serves them all.
#include <span>
#include <string_view>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

struct VMKeyName {
  std::string_view name;
  // Chinese names go through the resource bundle's strings table; the Latin
  // ones are shown as they stand.
  bool localized;
};

// One row per key id 0..176 (kVMKeyIdCount rows); 168 is never produced by
// any device but keeps its row so that the id stays the index.
std::span<const VMKeyName> vmKeyNames();
