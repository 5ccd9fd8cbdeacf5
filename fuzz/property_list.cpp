// Property lists come from the sandbox (user defaults, the game-type cache)
// and from the resource bundle: any bytes must read as a value or as a refusal,
// never abort inside the property-list library or run out of stack.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = plat::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (value && plat::plist::isPropertyList(*value)) {
    // What was read can be written again in both forms.
    (void)plat::plist::serialize(*value, plat::plist::Format::Xml);
    (void)plat::plist::serialize(*value, plat::plist::Format::Binary);
  }
  return 0;
}
