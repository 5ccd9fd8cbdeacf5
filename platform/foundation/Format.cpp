#include "platform/foundation/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace plat {
namespace {

// Widths and precisions past this are no text meant for a screen or a file
// name; such a specifier is copied as it stands instead of padding megabytes.
constexpr int kMaxField = 1000;

struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  char positiveSign = 0;  // '+', ' ' or none
  int width = 0;
  int precision = -1;  // none given
  int unsignedBits = 32;
  char conversion = 0;
};

bool isFieldDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at pos (none reads as 0, as "%.f" means "%.0f").
bool readField(std::string_view fmt, std::size_t& pos, int& out) {
  int value = 0;
  for (; pos < fmt.size() && isFieldDigit(fmt[pos]); ++pos) {
    value = std::min(value * 10 + (fmt[pos] - '0'), kMaxField + 1);
  }
  out = value;
  return value <= kMaxField;
}

// Parses the specifier whose '%' precedes pos. On success returns the index
// past it; otherwise clears ok and returns where the recognisable part ends,
// so that the caller copies that much and reads on from there.
std::size_t parseSpec(std::string_view fmt, std::size_t pos, Spec& spec, bool& ok) {
  ok = false;
  for (; pos < fmt.size(); ++pos) {
    const char c = fmt[pos];
    if (c == '-') {
      spec.leftAlign = true;
    } else if (c == '0') {
      spec.zeroPad = true;
    } else if (c == '+') {
      spec.positiveSign = '+';
    } else if (c == ' ') {
      if (spec.positiveSign != '+') spec.positiveSign = ' ';
    } else {
      break;
    }
  }
  if (!readField(fmt, pos, spec.width)) return pos;
  if (pos < fmt.size() && fmt[pos] == '.') {
    ++pos;
    if (!readField(fmt, pos, spec.precision)) return pos;
  }

  const std::string_view rest = fmt.substr(pos);
  if (rest.starts_with("hh")) {
    spec.unsignedBits = 8;
    pos += 2;
  } else if (rest.starts_with("ll")) {
    spec.unsignedBits = 64;
    pos += 2;
  } else if (!rest.empty()) {
    switch (rest.front()) {
      case 'h':
        spec.unsignedBits = 16;
        ++pos;
        break;
      case 'l':
      case 'q':
      case 'z':
      case 'j':
      case 't':
        spec.unsignedBits = 64;
        ++pos;
        break;
      case 'L':
        ++pos;
        break;
      default:
        break;
    }
  }

  if (pos >= fmt.size()) return pos;
  constexpr std::string_view kConversions = "@diuxXfs";
  if (kConversions.find(fmt[pos]) == std::string_view::npos) return pos;
  spec.conversion = fmt[pos];
  ok = true;
  return pos + 1;
}

// Width counts characters, not bytes, so Chinese texts line up like others.
std::size_t displayLength(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void appendPadded(std::string& out, std::string_view sign, std::string_view body, const Spec& spec, bool zeroAllowed) {
  const std::size_t length = sign.size() + displayLength(body);
  const std::size_t width = static_cast<std::size_t>(spec.width);
  const std::size_t fill = width > length ? width - length : 0;
  if (spec.leftAlign) {
    out.append(sign).append(body).append(fill, ' ');
  } else if (spec.zeroPad && zeroAllowed) {
    out.append(sign).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(sign).append(body);
  }
}

std::int64_t integerOf(const FormatArg::Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return integerValue(*d);
  if (const auto* s = std::get_if<std::string>(&value)) {
    return integerValueText(*s);
  }
  return integerValue(std::get<Json>(value));
}

std::uint64_t unsignedOf(const FormatArg::Value& value) {
  const auto* json = std::get_if<Json>(&value);
  if (json && json->is_number_unsigned()) return json->get<std::uint64_t>();
  // Negative values wrap, as printf shows them.
  return static_cast<std::uint64_t>(integerOf(value));
}

double realOf(const FormatArg::Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    return static_cast<double>(*i);
  }
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* s = std::get_if<std::string>(&value)) {
    return doubleValueText(*s);
  }
  return doubleValue(std::get<Json>(value));
}

std::string textOf(const FormatArg::Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return formatD(*i);
  if (const auto* d = std::get_if<double>(&value)) return describe(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return describe(std::get<Json>(value));
}

// Digits of an integer conversion, with the precision as a minimum digit
// count; printf prints no digits at all for zero with precision 0.
std::string integerDigits(std::uint64_t magnitude, const Spec& spec) {
  std::string digits;
  if (spec.precision != 0 || magnitude != 0) {
    switch (spec.conversion) {
      case 'x':
        digits = fmt::format("{:x}", magnitude);
        break;
      case 'X':
        digits = fmt::format("{:X}", magnitude);
        break;
      default:
        digits = fmt::format("{}", magnitude);
        break;
    }
  }
  const auto minDigits = static_cast<std::size_t>(std::max(spec.precision, 0));
  if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

void appendConverted(std::string& out, const Spec& spec, const FormatArg::Value& value) {
  const std::string_view noSign;
  const std::string_view positive(&spec.positiveSign, spec.positiveSign ? 1 : 0);
  switch (spec.conversion) {
    case 'd':
    case 'i': {
      const std::int64_t v = integerOf(value);
      // Negating in unsigned arithmetic keeps INT64_MIN representable.
      const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      appendPadded(out, v < 0 ? "-" : positive, integerDigits(magnitude, spec), spec, spec.precision < 0);
      return;
    }
    case 'u':
    case 'x':
    case 'X': {
      std::uint64_t v = unsignedOf(value);
      if (spec.unsignedBits < 64) v &= (std::uint64_t{1} << spec.unsignedBits) - 1;
      appendPadded(out, noSign, integerDigits(v, spec), spec, spec.precision < 0);
      return;
    }
    case 'f': {
      const double v = realOf(value);
      std::string body = fmt::format("{:.{}f}", v, spec.precision < 0 ? 6 : spec.precision);
      std::string_view sign = positive;
      if (!body.empty() && body.front() == '-') {
        body.erase(0, 1);
        sign = "-";
      }
      appendPadded(out, sign, body, spec, std::isfinite(v));
      return;
    }
    default:  // '@' and 's'
      appendPadded(out, noSign, textOf(value), spec, false);
      return;
  }
}

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(fmt.size());
  std::size_t nextArg = 0;
  std::size_t pos = 0;
  while (pos < fmt.size()) {
    const std::size_t percent = fmt.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(fmt.substr(pos));
      break;
    }
    out.append(fmt.substr(pos, percent - pos));
    if (percent + 1 < fmt.size() && fmt[percent + 1] == '%') {
      out += '%';
      pos = percent + 2;
      continue;
    }
    Spec spec;
    bool ok = false;
    pos = parseSpec(fmt, percent + 1, spec, ok);
    if (!ok) {
      out.append(fmt.substr(percent, pos - percent));
      continue;
    }
    if (nextArg < args.size()) {
      appendConverted(out, spec, args[nextArg].value());
    }
    ++nextArg;
  }
  return out;
}

}  // namespace

std::string format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  return formatArgs(fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string format(std::string_view fmt, const std::vector<FormatArg>& args) { return formatArgs(fmt, args); }

}  // namespace plat
