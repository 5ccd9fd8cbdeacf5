#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

std::string at(const std::string& file, std::size_t line, const std::string& what) {
  return file + ":" + std::to_string(line) + ": " + what;
}

std::string excerpt(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kLongestExcerpt; ++characters) {
    ++end;
    // UTF-8 continuation bytes belong to the character before.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  if (end == text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}

}  // namespace simtool
