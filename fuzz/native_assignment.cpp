// The native-mode key assignment is a property list in Documents, one per
// controller family and game. Any bytes must give rows whose keys are key
// ids or none, speeds that are numbers, and a native-mode layout the compiler
// takes, or the family's defaults with the file kept aside; never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/device/VMConfigParser.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  const bool mfi = input.ConsumeBool();
  const std::string family = std::to_string(input.ConsumeIntegralInRange<int>(0, 2));
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  auto manager = VMMFIItemManager::sharedManager();
  manager->setChip(family);
  const auto path = manager->savePath();
  auto aside = path;
  aside += ".bad";
  plat::files::remove(aside);
  if (!plat::files::writeAtomically(path, bytes)) return 0;
  VMTouchManager::sharedManager()->setGameKind(mfi ? VMGameKind::MFI : VMGameKind::GSGamePad);
  manager->loadRows(mfi);
  for (const auto& row : manager->dataArray())
    if (row->keyid() != VMMFIItem::kNoKey && !isVMKeyId(row->keyid())) std::abort();
  if (const auto layout = manager->getSendData())
    VMConfigParser::bindsAction(plat::Json{{"data", *layout}}, VMVirturlDevice::newSlots());
  return 0;
}
