#pragma once
// Characters of UTF-8 text, as text inputs count and edit them: a valid
// sequence is one character, and any byte that starts none is one character
// by itself, so every text, even a malformed one, splits the same way.
#include <cstddef>
#include <string_view>

namespace plat::utf8 {

// The length in bytes of the character that starts at `pos` (`pos` < size).
inline std::size_t characterLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (n == 1 || pos + n > text.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  return n;
}

// The number of characters of the text.
inline std::size_t length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) ++count;
  return count;
}

// The byte offset of character `index` (the text's size past its end).
inline std::size_t offsetOf(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (; pos < text.size() && index > 0; --index) pos += characterLength(text, pos);
  return pos;
}

}  // namespace plat::utf8
