// Strings tables come with the resource bundle and its language folders; a
// damaged table must answer nothing, never read past the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = plat::strings::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (table) {
    for (const auto& [key, value] : *table) {
      // Every entry must be a complete text of its own.
      (void)key.size();
      (void)value.size();
    }
  }
  return 0;
}
