#pragma once
// Whether two texts are equal, without a library call for the short ones:
// message sends compare a class name and a selector of a dozen letters each
// on every key event, and a call to the library's compare costs more than the
// comparison itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plat {

[[gnu::always_inline]] inline bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8 || n > 16) return a == b;
  // The first and the last eight letters, overlapping where fewer than sixteen.
  std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  std::memcpy(&a0, a.data(), 8);
  std::memcpy(&b0, b.data(), 8);
  std::memcpy(&a1, a.data() + n - 8, 8);
  std::memcpy(&b1, b.data() + n - 8, 8);
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

}  // namespace plat
