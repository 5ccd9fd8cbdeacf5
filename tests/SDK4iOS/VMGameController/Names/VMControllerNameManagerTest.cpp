#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"
#include "platform/foundation/Codes.h"

using M = VMControllerNameManager;

namespace {
// One row per name: every classification at once, so that a quirk shows
// next to the answers that differ from it.
struct Row {
  std::optional<std::string> name;
  bool trueBLE;
  bool trueHID;
  std::int64_t systemType;
  bool gamepad;
  bool mouse;
  bool gk;
  bool ngBLE;
};

std::string show(const Row& r) {
  return (r.name ? "\"" + *r.name + "\"" : std::string("no name")) + ": BLE " + std::to_string(r.trueBLE) + ", HID " +
         std::to_string(r.trueHID) + ", system " + std::to_string(r.systemType) + ", gamepad " +
         std::to_string(r.gamepad) + ", mouse " + std::to_string(r.mouse) + ", GK " + std::to_string(r.gk) + ", NG " +
         std::to_string(r.ngBLE);
}
}  // namespace

TEST(VMControllerNameManagerTest, NamesAreClassifiedWithTheirExactAndAnyCaseRules) {
  const Row rows[] = {
      //  name                 BLE    HID    sys gamepad mouse  GK     NG
      {"Velmora VexLE", true, true, 0, true, false, false, false},
      {"velmora vexle", true, false, 0, true, false, false, false},   // HID test is exact-case
      {"Velmora NVex2", false, true, 0, false, false, false, false},  // "Vex" inside "NVex2"
      {"Velmora W5", false, true, 0, false, false, false, false},
      {"VelmoraW5", false, false, 0, false, false, false, false},  // "Velmora " needs its blank
      {"Velmora Q1", true, true, 0, false, true, false, false},
      {"Velmora Z1", true, false, 0, true, false, false, false},
      {"VM BOOT", true, false, 1, false, false, false, false},
      {"vm brio2", false, false, 1, false, true, false, false},  // system class 1 ignores case
      {"VM Fern", false, false, 1, true, false, false, false},
      {"RQT Q3", false, false, 1, false, true, false, false},
      {"Lenovo GW8", true, false, 2, true, false, false, false},
      {"lenovo gw8", true, false, 0, true, false, false, false},  // system class 2 is exact-case
      {"GKVex-01", true, false, 3, false, false, true, false},
      {"gkvex-01", true, false, 0, false, false, true, false},  // GK test ignores case, class 3 not
      {"SUBOR X6", false, false, 4, false, false, false, true},
      {"subor x8", false, false, 0, false, false, false, true},
      {"Xbox Wireless", false, false, 0, false, false, false, false},
      {"", false, false, 0, false, false, false, false},
      {std::nullopt, false, true, 1, true, false, false, false},  // absent: three answer as if matched
  };
  for (const auto& expected : rows) {
    const Row got{expected.name,
                  M::isTrueBLEDeviceWithName(expected.name),
                  M::isTrueHIDDeviceWithName(expected.name),
                  plat::codeOf(M::systemBLEDeviceTypeWithName(expected.name)),
                  M::isGamepadWithName(expected.name),
                  M::isMouseWithName(expected.name),
                  M::isGKDeviceWithName(expected.name),
                  M::isNGBLEDeviceWithName(expected.name)};
    EXPECT_EQ(show(got), show(expected));
  }
}
