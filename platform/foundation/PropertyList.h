#pragma once
// Property lists (XML and binary) to and from JSON values: dictionaries,
// arrays, strings, integers, reals, booleans; data becomes a JSON binary and
// a date its seconds since 2001 as a real.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace plat::plist {

enum class Format { Xml, Binary };

// YES when the value can be written as a property list: no null (nor
// anything else property lists lack) at any depth.
bool isPropertyList(const Json& value);

std::optional<Json> parse(std::string_view data);
std::optional<Json> read(const std::filesystem::path& path);
std::string serialize(const Json& value, Format format = Format::Xml);
// Atomic write; NO when the value cannot be written (null inside, I/O error).
bool write(const std::filesystem::path& path, const Json& value, Format format = Format::Xml);

}  // namespace plat::plist
