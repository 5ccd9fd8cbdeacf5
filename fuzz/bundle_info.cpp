// A bundle's Info.plist names its identifier; the resource bundle can be
// replaced by players and patches. Any bytes must give a text without NUL or
// no identifier, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  const auto folder = plat::paths::temporary() / "fuzz.bundle";
  if (!plat::files::writeAtomically(folder / "Info.plist", std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  const auto identifier = plat::Bundle::identifierInInfo(folder);
  if (identifier && identifier->find('\0') != std::string::npos) std::abort();
  return 0;
}
