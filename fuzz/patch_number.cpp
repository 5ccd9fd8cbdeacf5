// The static server's patch number decides whether a package is fetched. Only
// a whole number of at most eighteen digits, with blanks around and a sign,
// is one; it must read as that number exactly.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VMHelper/online/VMHotFixManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const auto number = VMHotFixManager::patchNumberOf(body);
  if (!number) return 0;
  const auto first = body.find_first_not_of(" \t\r\n");
  const auto last = body.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) std::abort();
  std::string digits = body.substr(first, last - first + 1);
  if (digits.front() == '+') digits.erase(0, 1);
  std::int64_t expected = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
  if (error != std::errc() || end != digits.data() + digits.size() || expected != *number) std::abort();
  return 0;
}
