#pragma once
// Values and the one set of conversions between numbers, booleans and texts.
// Layouts, settings and replies hold numbers as numbers or as decimal texts
// interchangeably; reading them anywhere but here would let two readers of the
// same entry disagree, so every other module calls these.
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/foundation/Json.h"

namespace plat {

// --- Integer values -------------------------------------------------------

// Integer value of a text: leading blanks, an optional sign, then decimal
// digits up to the first other character ("12.7" is 12, "abc" is 0). Values
// beyond the range saturate at its limits.
std::int64_t integerValueText(std::string_view text);
std::int32_t intValueText(std::string_view text);

// Integer value of any value: texts as above, reals truncated toward zero
// (saturating, NaN is 0), booleans 1 or 0; null, arrays and objects are 0.
// The 32-bit form clamps the same result to the 32-bit range.
std::int64_t integerValue(const Json& value);
std::int32_t intValue(const Json& value);

// --- Real values ----------------------------------------------------------

// Real value of a text: the leading decimal number after blanks, with optional
// sign, fraction and exponent ("1.5e2x" is 150, "1e" is 1). Hex, "inf" and
// "nan" are not numbers here and read as 0.
double doubleValueText(std::string_view text);
float floatValueText(std::string_view text);

// Real value of any value: numbers as they are, texts as above, booleans 1 or
// 0, anything else 0. The float form narrows to 32 bits, so 0.55 comes back
// as 0.550000011920929 when widened again.
double doubleValue(const Json& value);
float floatValue(const Json& value);

// --- Booleans -------------------------------------------------------------

// True when the integer value is not 0: 0.5 and "0.9" are false, "2" is true.
bool boolValueNonZero(const Json& value);
// The text rule: after blanks, an optional sign and leading zeros, true when
// the next character is 1-9, Y, y, T or t ("yes", "-1", "007" are true).
bool boolValueText(std::string_view text);
// Texts by the text rule, numbers and booleans by the non-zero rule.
bool boolValue(const Json& value);

// --- Texts of values ------------------------------------------------------

// "%d", "%i" and "%ld" of an integer.
std::string formatD(std::int64_t value);
// "%f" of a real: six decimals, rounded as printf rounds.
std::string formatF(double value);
// "%@" of a value: texts as they are, integers plainly, reals by their
// shortest text that reads back the same (2.0 is "2"), booleans "1" or "0",
// null "(null)", arrays and objects as compact JSON.
std::string describe(const Json& value);

// --- Sameness -------------------------------------------------------------

// YES when both values are the same down to every type and order: 1 and 1.0,
// or 1 and 1u, differ (the == of the JSON type takes them for equal, though
// they are written differently), and so do dictionaries whose members stand
// in another order. A value that may stand for the other without any reader
// seeing a difference. Walks without recursion, at any depth.
bool sameValue(const Json& a, const Json& b);

// --- Dictionary entries ---------------------------------------------------

// The value under key, or null when the key is missing or dict is no object.
Json valueFor(const Json& dict, std::string_view key);
// The same without a copy, for readers of large dictionaries: valid while dict is.
const Json& valueRefFor(const Json& dict, std::string_view key);
// The conversions above applied to valueFor(dict, key): integer, float, the
// non-zero rule and describe. A missing entry reads as 0, false or "" (also ""
// for null, where describe would give "(null)").
std::int64_t integerFor(const Json& dict, std::string_view key);
float floatFor(const Json& dict, std::string_view key);
bool boolFor(const Json& dict, std::string_view key);
std::string stringFor(const Json& dict, std::string_view key);

// --- Watching what readers take ----------------------------------------------

// Told, on the thread that watches, of every dictionary entry looked up above
// (present or not) and of every text read as a number by the conversions
// above: a checker learns which members of a value its readers know and
// which texts they take for numbers, without a table of its own. Nothing
// watches in the library's own runs; the reading is the same either way.
class ValueReads {
 public:
  enum class As { Integer, Real, Switch };
  virtual ~ValueReads() = default;
  virtual void lookedUp(const Json& dict, std::string_view key) = 0;
  virtual void readAs(const Json& text, As as) = 0;
  // Every other value read as a number that is not read as it stands: a
  // real read as a whole number (its fraction cut off), true or false, and
  // null, a list or an object (read as 0). A checker learns so what a value
  // of a type its readers do not expect plays as, wherever they read it.
  virtual void readOtherAs(const Json& value, As as) {
    (void)value;
    (void)as;
  }
};
// Watches this thread's reads for its lifetime (an outer watch resumes after).
class WatchValueReads {
 public:
  explicit WatchValueReads(ValueReads& watcher);
  ~WatchValueReads();
  WatchValueReads(const WatchValueReads&) = delete;
  WatchValueReads& operator=(const WatchValueReads&) = delete;

 private:
  ValueReads* outer_;
};

}  // namespace plat
