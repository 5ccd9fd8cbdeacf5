// The other makers' pad names come from the update server's answer and from
// its cache file in Caches. Any bytes, from either, must leave both lists as
// dictionaries of brand -> array of texts (the form name matching reads),
// never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace {

void checkList(const plat::Json& list) {
  if (!list.is_object()) std::abort();
  for (const auto& [brand, names] : list.items()) {
    if (!names.is_array()) std::abort();
    for (const auto& name : names)
      if (!name.is_string()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& world = quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  const bool answer = input.ConsumeBool();
  const int status = input.ConsumeIntegralInRange<int>(100, 599);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  auto names = std::make_shared<VMOtherDeviceNameList>();
  if (answer) {
    names->setUpdateServer("http://127.0.0.1:9");
    names->setFetch([&](const std::string&, std::function<void(VMOtherDeviceNameList::FetchAnswer)> done) {
      done({std::nullopt, status, bytes});
    });
    names->initFromRemote();
    world.runUntilIdle();
  } else {
    if (!plat::files::writeAtomically(plat::paths::caches() / "VMOtherDeviceNameList", bytes)) return 0;
    names->initFromLocalFile();
  }
  checkList(names->ngNameList());
  checkList(names->mfiNameList());
  return 0;
}
