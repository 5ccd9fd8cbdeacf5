// The supported-game check reads the route API server's answer and keeps it
// in a property-list cache file that the next start reads first. Any answer
// must give a whole number or nothing; any cache file an entry or nothing
// (kept aside when it does not read), never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VMHelper/core/VMGameTypeCheck.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  const bool answer = input.ConsumeBool();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  if (answer) {
    VMGameTypeCheck::gameTypeOfAnswer(bytes);
    return 0;
  }
  const auto cache = plat::paths::caches() / "VM_GameBundleID.plist";
  auto aside = cache;
  aside += ".bad";
  plat::files::remove(aside);
  if (!plat::files::writeAtomically(cache, bytes)) return 0;
  VMGameTypeCheck::cachedGameType(cache, "com.velmora.demo");
  // What does not read is kept aside, never lost.
  if (!plat::files::exists(cache) && plat::files::read(aside) != bytes) std::abort();
  return 0;
}
