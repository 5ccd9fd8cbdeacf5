#pragma once
// Layouts, records and settings values are ordered JSON, so enumeration order
// is the order in which entries were written.
#include <nlohmann/json.hpp>

namespace plat {
using Json = nlohmann::ordered_json;
}  // namespace plat
