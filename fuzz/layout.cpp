// Layouts come from the maker's servers, the cache and the player's files.
// Any text goes through the JSON reader and, when it reads, through the whole
// compile of a virtual device and the release of what it made: nothing may
// crash, overflow the stack or leave a finger down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  const auto reading = plat::readJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz layout");
  if (!reading.value) return 0;
  auto device = std::make_shared<VMVirturlDevice>();
  device->updateAction(VMLayoutFormat::asRecord(*reading.value), VMGameKind::Touches);
  fuzzWorld().runUntilIdle();
  device->releaseAllAction();
  fuzzWorld().dispatcher().advanceSeconds(1);
  return 0;
}
