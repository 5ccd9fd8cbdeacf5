#include "tools/vmhelper-sim/SimNumbers.h"

#include <cctype>
#include <cmath>

#include "platform/foundation/Values.h"

namespace simtool {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Optional sign, digits, and when `fraction` is allowed a point with more
// digits; at least one digit in all.
bool isDecimal(std::string_view text, bool fraction) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (fraction && i < text.size() && text[i] == '.')
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  return digits > 0 && i == text.size();
}

}  // namespace

std::optional<std::int64_t> integerText(std::string_view text) {
  if (!isDecimal(text, false)) return std::nullopt;
  return plat::integerValueText(text);
}

std::optional<double> realText(std::string_view text) {
  if (!isDecimal(text, true)) return std::nullopt;
  const double value = plat::doubleValueText(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace simtool
