#include "platform/foundation/Utf8Text.h"

#include <cstddef>

namespace plat::utf8 {
namespace {

// The length of the valid sequence at `i`, or 0 when none starts there.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) return 1;
  // Continuation bytes after `lead`, and the range of the first of them,
  // which rules out overlong forms, surrogates and code points past U+10FFFF.
  std::size_t more = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i - 1 < more) return 0;
  for (std::size_t k = 1; k <= more; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return more + 1;
}

}  // namespace

std::size_t asciiLength(std::string_view bytes) {
  // Over a pointer: texts run to megabytes (a game's defaults), and the
  // unoptimised test build would make calls of each byte's indexing.
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return static_cast<std::size_t>(p - begin);
}

bool isValid(std::string_view bytes) {
  for (std::size_t i = asciiLength(bytes); i < bytes.size(); i += asciiLength(bytes.substr(i))) {
    const std::size_t n = sequenceAt(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string withReplacements(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = sequenceAt(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    out.append(bytes.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace plat::utf8
