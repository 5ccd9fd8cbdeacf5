#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

TEST(VMControllerNameManagerTest, EveryNameOfEachClassificationListIsRecognised) {
  // The lists as written for the devices; each name alone must pass its own
  // test, so a mistyped entry shows up as a missed name.
  using Classifies = bool (*)(const std::optional<std::string>&);
  struct List {
    const char* what;
    std::vector<std::string> names;
  };
  const std::pair<List, Classifies> lists[] = {
      {{"brand BLE",
        {"Velmora W5LE", "Velmora VexLE", "VelmoranVexLE", "Velmora Q1", "Velmora Q2", "Velmora Z1", "VM BOOT",
         "VelmoraOpalLE", "GKVex", "Lenovo"}},
       &M::isTrueBLEDeviceWithName},
      {{"brand HID", {"Velmora W5", "Velmora Vex", "Velmora Q1", "Velmora Q2", "Velmora Opal"}},
       &M::isTrueHIDDeviceWithName},
      {{"gamepad",
        {"Velmora W5LE", "Velmora VexLE", "VelmoranVexLE", "Velmora Z1", "VelmoraOpalLE", "Lenovo", "VM Nvex2",
         "VM Fern", "VM Wisp", "VM Dusk"}},
       &M::isGamepadWithName},
      {{"mouse", {"Velmora Q1", "Velmora Q2", "RQT Q1", "RQT Q3", "VM Brio", "VM Brio2", "VM Lark1"}},
       &M::isMouseWithName},
      {{"GK", {"GKVex"}}, &M::isGKDeviceWithName},
      {{"other makers' BLE", {"SUBOR X6", "SUBOR X8"}}, &M::isNGBLEDeviceWithName},
  };
  for (const auto& [list, accepts] : lists) {
    std::vector<std::string> missed;
    for (const auto& name : list.names)
      if (!accepts(name)) missed.push_back(name);
    EXPECT_EQ(missed, std::vector<std::string>{}) << list.what;
  }

  const std::pair<std::vector<std::string>, VMSystemBLEDeviceType> systemLists[] = {
      {{"VM Nvex2", "VM BOOT", "VM Brio", "VM Brio2", "VM Dusk", "VM Lark1", "RQT Q1", "RQT Q3", "VM Fern", "VM Wisp"},
       VMSystemBLEDeviceType::Brand},
      {{"Lenovo"}, VMSystemBLEDeviceType::Lenovo},
      {{"GKVex"}, VMSystemBLEDeviceType::GK},
      {{"SUBOR X6", "SUBOR X8"}, VMSystemBLEDeviceType::SUBOR},
  };
  for (const auto& [names, type] : systemLists) {
    std::vector<std::string> missed;
    for (const auto& name : names)
      if (M::systemBLEDeviceTypeWithName(name) != type) missed.push_back(name);
    EXPECT_EQ(missed, std::vector<std::string>{}) << "system type " << plat::codeOf(type);
  }
}
