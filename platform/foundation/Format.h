#pragma once
// Fills texts that carry printf-style specifiers (resource texts, log lines,
// file names and paths) from typed arguments. The format text is never given
// to printf: resource texts come from outside, and a stray "%s" or "%n" in one
// must print harmlessly instead of reading arguments that are not there.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Values.h"

namespace plat {

// One argument: an integer, a real, a text or any value. Converts implicitly
// from each, so arguments are written as they are.
class FormatArg {
 public:
  using Value = std::variant<std::int64_t, double, std::string, Json>;

  template <std::integral T>
  FormatArg(T v) : value_(fromInteger(v)) {}
  template <std::floating_point T>
  FormatArg(T v) : value_(static_cast<double>(v)) {}
  // A null pointer is the platform's nil and prints as "(null)".
  FormatArg(const char* text) : value_(text ? Value(std::string(text)) : Value(Json())) {}
  FormatArg(std::string text) : value_(std::move(text)) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(Json value) : value_(std::move(value)) {}

  const Value& value() const { return value_; }

 private:
  template <std::integral T>
  static Value fromInteger(T v) {
    // Unsigned values past INT64_MAX keep their value as an unsigned number.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (v > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
        return Json(static_cast<std::uint64_t>(v));
      }
    }
    return static_cast<std::int64_t>(v);
  }

  Value value_;
};

// Replaces each specifier of fmt with the next argument, in order.
// Conversions: %@ (describe), %d %i (the integer value, all 64 bits), %u %x %X
// (unsigned; 32 bits unless given l, ll, q, z, j or t), %f (six decimals or
// %.Nf), %s (the text, like %@), %% (a percent sign). Flags '-', '0', '+' and
// ' ', a width and a precision apply as in printf. A specifier whose argument
// is missing prints nothing; surplus arguments are ignored; anything else
// after '%' (%n, %p, positional "%1$@", ...) is copied as it stands and takes
// no argument.
std::string format(std::string_view fmt, std::initializer_list<FormatArg> args = {});
std::string format(std::string_view fmt, const std::vector<FormatArg>& args);

}  // namespace plat
