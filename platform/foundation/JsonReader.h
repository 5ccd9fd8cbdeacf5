#pragma once
// The one way JSON from outside becomes a value: layout files, server
// answers, cache files, the settings file.
//
//   plat::JsonReading r = plat::readJson(body, "the name-list answer");
//   if (!r.value) plat::logLine(r.error->message());
//
// The text is checked against the limits of InputLimits.h before it is
// parsed: its size, then the nesting of its brackets, counted in one pass
// that skips strings; its values are counted as it is read, so a text of
// more than plat::limits::kMaxJsonValues is refused with at most that many
// built. Nothing recursive runs over a text that nests deeper than
// plat::limits::kMaxNesting, and every fault of the parser (bad syntax, bad
// UTF-8, a number out of range such as 1e400) comes back as an error naming
// what was read, never as an exception. Reading takes time in proportion to
// the text, however many members its objects have.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

namespace plat {

struct JsonReadError {
  enum class Kind { TooLarge, TooDeep, TooManyValues, Malformed };

  Kind kind = Kind::Malformed;
  // What was read, as the caller named it.
  std::string what;
  // The reader's words. They may quote a few bytes of the text: log them only
  // where the text holds no secret.
  std::string detail;
  // Position of the fault, 1-based, and its line; 0 when the text as a whole
  // is refused.
  std::size_t byte = 0;
  std::size_t line = 0;

  // "<what>: <detail>".
  std::string message() const;
  // "<what>: <kind in words>", quoting nothing of the text.
  std::string summary() const;
};

struct JsonReading {
  std::optional<Json> value;
  std::optional<JsonReadError> error;
  // Values the whole text holds, as counted against
  // plat::limits::kMaxJsonValues (built or not): what a reader adds to the
  // value counts against what is left.
  std::size_t values = 0;
};

JsonReading readJson(std::string_view text, std::string_view what);

// The same check of the whole text, but only the containers along `path`
// (member names from the root) and the value at its end are built: a large
// text of which the caller keeps one part never stands in memory whole. Where
// a step is absent, or its container no object, the value holds no member
// there.
JsonReading readJsonMember(std::string_view text, std::string_view what, std::span<const std::string_view> path);

// An object of these members in their order. A key given more than once
// keeps its first place and takes its last value, as the parser's own
// objects do.
Json jsonObjectOf(std::vector<std::pair<std::string, Json>> members);

// YES when the value holds more than `count` values (itself, and every value
// inside it at any depth): a value the reader would refuse when holding more
// than plat::limits::kMaxJsonValues. Walks without recursion.
bool holdsMoreValuesThan(const Json& value, std::size_t count);

// YES when arrays and objects nest more than `levels` deep in the value
// (a scalar is level 0, "[]" level 1). Walks without recursion, so it is safe
// on values that were built or parsed elsewhere, before anything copies them.
bool nestsDeeperThan(const Json& value, std::size_t levels);

}  // namespace plat
