#pragma once
// The display name of every key id. Key ids are shared by the device SDK, the
// layouts and the virtual device, so one table indexed by id serves them all.
#include <cstddef>
#include <span>
#include <string_view>

struct VMKeyName {
  std::string_view name;
  // Chinese names go through the resource bundle's strings table; the Latin
  // ones are shown as they stand.
  bool localized;
};

// 0..176; 168 is never produced by any device but keeps its row so that the
// id stays the index.
inline constexpr std::size_t kVMKeyCount = 177;

std::span<const VMKeyName> vmKeyNames();
