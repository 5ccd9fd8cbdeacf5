#include "tools/vmhelper-sim/SimNumbers.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/foundation/Values.h"

namespace simtool {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Optional sign, digits, and when `fraction` is allowed a point with more
// digits and an exponent; at least one digit in all (and in the exponent).
bool isDecimal(std::string_view text, bool fraction) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (fraction && i < text.size() && text[i] == '.')
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (fraction && digits > 0 && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++exponent;
    if (exponent == 0) return false;
  }
  return digits > 0 && i == text.size();
}

}  // namespace

std::optional<std::int64_t> integerText(std::string_view text) {
  if (!isDecimal(text, false)) return std::nullopt;
  return plat::integerValueText(text);
}

RealReading readReal(std::string_view text) {
  if (!isDecimal(text, true)) return {};
  const double value = plat::doubleValueText(text);
  const double size = std::fabs(value);
  if (!std::isfinite(value) || size > std::numeric_limits<float>::max() ||
      (size != 0 && size < std::numeric_limits<float>::min()))
    return {std::nullopt, true};
  return {value, false};
}

std::optional<double> realText(std::string_view text) { return readReal(text).value; }

}  // namespace simtool
