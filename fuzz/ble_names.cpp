// Device names come over the air from anything that advertises: every
// classification must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VMControllerNameManager::Name name = std::string(reinterpret_cast<const char*>(data), size);
  (void)VMControllerNameManager::isTrueBLEDeviceWithName(name);
  (void)VMControllerNameManager::isTrueHIDDeviceWithName(name);
  (void)VMControllerNameManager::systemBLEDeviceTypeWithName(name);
  (void)VMControllerNameManager::isGamepadWithName(name);
  (void)VMControllerNameManager::isMouseWithName(name);
  (void)VMControllerNameManager::isGKDeviceWithName(name);
  (void)VMControllerNameManager::isNGBLEDeviceWithName(name);
  return 0;
}
