#pragma once
// Property lists (XML and binary) to and from JSON values: dictionaries,
// arrays, strings, integers, reals, booleans; data becomes a JSON binary and
// a date its seconds since 2001 as a real.
//
// Property lists come from outside (caches, the user defaults, bundle files),
// and libplist trusts them: a string holding a NUL byte ends the process in
// one of its assertions, and deep nesting or an object shared from many places
// runs it out of stack or memory. So a document is checked before libplist
// sees it: its size, and the nesting and number of its values against
// InputLimits.h (for XML by its tags, for binary by its object table); then
// every string and key is checked as it is converted. A document that fails
// any of this is refused as a whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace plat::plist {

enum class Format { Xml, Binary };

// A document read, or why it was refused.
struct Reading {
  std::optional<Json> value;
  std::string error;  // empty when read
};

// YES when the value can be written as a property list and read back: no
// null (nor anything else property lists lack) at any depth, texts and keys
// in UTF-8 without NUL, and within the readers' nesting and value limits.
bool isPropertyList(const Json& value);

Reading readDocument(std::string_view data);
std::optional<Json> parse(std::string_view data);
// A file larger than the limit is refused before it is read.
std::optional<Json> read(const std::filesystem::path& path);

// A dictionary file the app keeps for itself (a cache, the user defaults).
// Absent: nothing. A file that is not a property-list dictionary within the
// limits is renamed "<name>.bad" beside itself ("<name>.bad-2", ... beside
// older ones, as `files::keepAside` does), the
// log says so, and it reads as absent: the app starts as it would without it,
// and the next write cannot replace the only copy of what was there. Where it
// cannot be set aside (every name taken, a read-only folder), `write` refuses
// to replace it for the rest of the process, so the app runs on what it holds
// in memory.
std::optional<Json> readDictionarySettingBadAside(const std::filesystem::path& path);

// XML is written here, in libplist's form, in time that grows with the value;
// binary by libplist, whose writer slows with the square of a dictionary's
// keys of one hash: the library writes only XML, binary is for files made by
// hand (tests, fixtures).
std::string serialize(const Json& value, Format format = Format::Xml);
// Atomic write; NO when the value cannot be written (null inside, I/O error)
// or the file is one that did not read and could not be set aside.
bool write(const std::filesystem::path& path, const Json& value, Format format = Format::Xml);

}  // namespace plat::plist
