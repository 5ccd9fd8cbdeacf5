#pragma once
// Layouts, records and settings values are ordered JSON, so enumeration order
// is the order in which entries were written.
#include <nlohmann/json.hpp>

namespace plat {
using Json = nlohmann::ordered_json;
}  // namespace plat

// The JSON type's members are compiled once, in Json.cpp, for the whole program: compiled again in
// every file that uses them, they took most of a clean build's time.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
