#include "platform/foundation/Values.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace plat {
namespace {

// Whether any thread watches, read first: the thread's own watcher is a
// thread-local, which costs a call into the loader from a shared library on
// every lookup, and the lookups are a compile's hot road.
std::atomic<int> watches{0};
thread_local ValueReads* watcher = nullptr;

ValueReads* watching() { return watches.load(std::memory_order_relaxed) != 0 ? watcher : nullptr; }

void watchText(const Json& text, ValueReads::As as) {
  if (ValueReads* w = watching()) w->readAs(text, as);
}

void watchOther(const Json& value, ValueReads::As as) {
  if (ValueReads* w = watching()) w->readOtherAs(value, as);
}

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Byte length of the blank that text starts with, 0 when it starts with none.
// The platform's scanner skips Unicode spaces as well as ASCII ones; Chinese
// texts in particular pad with the ideographic space.
std::size_t blankLength(std::string_view text) {
  const char c = text.front();
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (static_cast<unsigned char>(c) < 0x80) return 0;
  static constexpr std::string_view kWideBlanks[] = {
      "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
      "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
  for (std::string_view blank : kWideBlanks) {
    if (text.starts_with(blank)) return blank.size();
  }
  return 0;
}

std::size_t skipBlanks(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t n = blankLength(text.substr(pos));
    if (n == 0) break;
    pos += n;
  }
  return pos;
}

// Reads an optional '+' or '-' at pos; true when it was '-'.
bool takeSign(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    return text[pos++] == '-';
  }
  return false;
}

std::int64_t truncatedInteger(double v) {
  if (std::isnan(v)) return 0;
  // 2^63 is exact as a double while INT64_MAX is not, so compare against it.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (v >= kTwoTo63) return kInt64Max;
  if (v <= -kTwoTo63) return kInt64Min;
  return static_cast<std::int64_t>(v);
}

std::int32_t clampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Where the leading number of a text lies, found before converting it so that
// the conversion never sees the platform-rejected forms (hex, inf, nan).
struct DecimalNumber {
  bool negative = false;
  std::string_view digits;  // mantissa and exponent, sign excluded
  // Rough power of ten of the value, to tell overflow from underflow when
  // the conversion reports the value out of range.
  long long magnitude = 0;
};

bool scanDecimal(std::string_view text, DecimalNumber& out) {
  std::size_t pos = skipBlanks(text);
  out.negative = takeSign(text, pos);
  const std::size_t start = pos;

  std::size_t significantIntDigits = 0;
  bool seenNonZero = false;
  while (pos < text.size() && isDigit(text[pos])) {
    seenNonZero = seenNonZero || text[pos] != '0';
    if (seenNonZero) ++significantIntDigits;
    ++pos;
  }
  std::size_t mantissaDigits = pos - start;
  long long leadingFractionZeros = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t fractionStart = pos;
    while (pos < text.size() && isDigit(text[pos])) {
      if (!seenNonZero && text[pos] == '0') ++leadingFractionZeros;
      seenNonZero = seenNonZero || text[pos] != '0';
      ++pos;
    }
    mantissaDigits += pos - fractionStart;
  }
  if (mantissaDigits == 0) return false;

  // An exponent counts only with at least one digit: "1e" and "1e+" are 1.
  long long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t expPos = pos + 1;
    const bool expNegative = takeSign(text, expPos);
    if (expPos < text.size() && isDigit(text[expPos])) {
      while (expPos < text.size() && isDigit(text[expPos])) {
        // Capped well past any double's range; only the sign of the sum
        // below matters once the conversion gives up.
        exponent = std::min(exponent * 10 + (text[expPos] - '0'), 1000000LL);
        ++expPos;
      }
      if (expNegative) exponent = -exponent;
      pos = expPos;
    }
  }

  out.digits = text.substr(start, pos - start);
  out.magnitude = significantIntDigits > 0 ? static_cast<long long>(significantIntDigits) + exponent
                                           : exponent - leadingFractionZeros;
  return true;
}

}  // namespace

std::int64_t integerValueText(std::string_view text) {
  std::size_t pos = skipBlanks(text);
  const bool negative = takeSign(text, pos);
  // The magnitude of INT64_MIN; one past INT64_MAX.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  std::uint64_t magnitude = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) {
    const unsigned d = static_cast<unsigned>(text[pos] - '0');
    if (magnitude > (kLimit - d) / 10) return negative ? kInt64Min : kInt64Max;
    magnitude = magnitude * 10 + d;
  }
  if (magnitude == kLimit) return negative ? kInt64Min : kInt64Max;
  const auto value = static_cast<std::int64_t>(magnitude);
  return negative ? -value : value;
}

std::int32_t intValueText(std::string_view text) { return clampToInt32(integerValueText(text)); }

namespace {
// integerValue, a value of another type than a number or a text told to the
// watcher as read `as`.
std::int64_t integerValueReadAs(const Json& value, ValueReads::As as) {
  switch (value.type()) {
    case Json::value_t::string:
      watchText(value, ValueReads::As::Integer);
      return integerValueText(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
      return value.get<std::int64_t>();
    case Json::value_t::number_unsigned:
      return static_cast<std::int64_t>(
          std::min<std::uint64_t>(value.get<std::uint64_t>(), static_cast<std::uint64_t>(kInt64Max)));
    case Json::value_t::number_float:
      watchOther(value, as);
      return truncatedInteger(value.get<double>());
    case Json::value_t::boolean:
      watchOther(value, as);
      return value.get<bool>() ? 1 : 0;
    default:
      watchOther(value, as);
      return 0;
  }
}
}  // namespace

std::int64_t integerValue(const Json& value) { return integerValueReadAs(value, ValueReads::As::Integer); }

std::int32_t intValue(const Json& value) { return clampToInt32(integerValue(value)); }

double doubleValueText(std::string_view text) {
  DecimalNumber number;
  if (!scanDecimal(text, number)) return 0.0;
  double magnitude = 0.0;
  const auto [end, ec] = std::from_chars(number.digits.data(), number.digits.data() + number.digits.size(), magnitude,
                                         std::chars_format::general);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Like strtod: too large becomes infinite, too small becomes zero.
    magnitude = number.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number.negative ? -magnitude : magnitude;
}

float floatValueText(std::string_view text) { return static_cast<float>(doubleValueText(text)); }

double doubleValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      watchText(value, ValueReads::As::Real);
      return doubleValueText(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
      return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return value.get<double>();
    case Json::value_t::boolean:
      watchOther(value, ValueReads::As::Real);
      return value.get<bool>() ? 1.0 : 0.0;
    default:
      watchOther(value, ValueReads::As::Real);
      return 0.0;
  }
}

float floatValue(const Json& value) {
  // Integers go straight to float: through double they could round twice.
  switch (value.type()) {
    case Json::value_t::number_integer:
      return static_cast<float>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return static_cast<float>(value.get<std::uint64_t>());
    default:
      return static_cast<float>(doubleValue(value));
  }
}

bool boolValueNonZero(const Json& value) { return integerValueReadAs(value, ValueReads::As::Switch) != 0; }

bool boolValueText(std::string_view text) {
  std::size_t pos = skipBlanks(text);
  takeSign(text, pos);
  while (pos < text.size() && text[pos] == '0') ++pos;
  if (pos >= text.size()) return false;
  const char c = text[pos];
  return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

bool boolValue(const Json& value) {
  if (value.is_string()) {
    watchText(value, ValueReads::As::Switch);
    return boolValueText(value.get_ref<const std::string&>());
  }
  return boolValueNonZero(value);
}

std::string formatD(std::int64_t value) { return fmt::format("{}", value); }

std::string formatF(double value) { return fmt::format("{:.6f}", value); }

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::number_integer:
      return formatD(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("{}", value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return fmt::format("{}", value.get<double>());
    case Json::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
      // Texts in stored values are not guaranteed to be valid UTF-8; a
      // description must not throw over them.
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    default:
      return "(null)";
  }
}

namespace {

const Json* entryFor(const Json& dict, std::string_view key) {
  if (!dict.is_object()) return nullptr;
  if (ValueReads* w = watching()) w->lookedUp(dict, key);
  const auto it = dict.find(key);
  return it == dict.end() ? nullptr : &*it;
}

const Json& nullJson() {
  static const Json kNull;
  return kNull;
}

const Json& entryOrNull(const Json& dict, std::string_view key) {
  const Json* entry = entryFor(dict, key);
  return entry ? *entry : nullJson();
}

}  // namespace

bool sameValue(const Json& a, const Json& b) {
  std::vector<std::pair<const Json*, const Json*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x == y) continue;
    if (x->type() != y->type()) return false;
    switch (x->type()) {
      case Json::value_t::object: {
        const auto& left = x->get_ref<const Json::object_t&>();
        const auto& right = y->get_ref<const Json::object_t&>();
        if (left.size() != right.size()) return false;
        for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
          if (l->first != r->first) return false;
          pending.emplace_back(&l->second, &r->second);
        }
        break;
      }
      case Json::value_t::array: {
        if (x->size() != y->size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i) pending.emplace_back(&(*x)[i], &(*y)[i]);
        break;
      }
      default:
        // Same type: the JSON type's own comparison is exact here (a NaN,
        // which no reader makes, is never the same as itself).
        if (*x != *y) return false;
        break;
    }
  }
  return true;
}

Json valueFor(const Json& dict, std::string_view key) { return entryOrNull(dict, key); }

const Json& valueRefFor(const Json& dict, std::string_view key) { return entryOrNull(dict, key); }

std::int64_t integerFor(const Json& dict, std::string_view key) { return integerValue(entryOrNull(dict, key)); }

float floatFor(const Json& dict, std::string_view key) { return floatValue(entryOrNull(dict, key)); }

bool boolFor(const Json& dict, std::string_view key) { return boolValueNonZero(entryOrNull(dict, key)); }

WatchValueReads::WatchValueReads(ValueReads& reads) : outer_(watcher) {
  watcher = &reads;
  watches.fetch_add(1, std::memory_order_relaxed);
}

WatchValueReads::~WatchValueReads() {
  watches.fetch_sub(1, std::memory_order_relaxed);
  watcher = outer_;
}

std::string stringFor(const Json& dict, std::string_view key) {
  const Json& entry = entryOrNull(dict, key);
  return entry.is_null() ? std::string() : describe(entry);
}

}  // namespace plat
