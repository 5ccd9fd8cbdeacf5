#pragma once
// The brand's BLE models the simulator plays, one row each: the name a
// session picks it by, the device it is, the name it advertises under and
// how it meets the phone. The simulated devices (SimGamepad,
// SimKeyboardMouse), the simulator's model list (SimController) and the
// tests' ControllersInRange all read these rows, so that a new model's
// names and presence are written once.
#include <span>
#include <string_view>
#include <variant>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"

namespace sim {

enum class GamepadModel { W5, Vex, NVex, Opal, NVex2, Dusk, Fern, Wisp };
enum class KeyboardMouseModel { Brio, Lark1, Q1 };

// The classic Bluetooth address of every paired model. Its pairing code, each
// pair of its digits summed as a base-31 digit (1+1, 2+2, ... 6+6), is
// "2468AC".
constexpr const char* kPairedAddress = "11:22:33:44:55:66";

struct BrandModel {
  // Which simulated device plays it.
  std::variant<GamepadModel, KeyboardMouseModel> device;
  const char* name;  // as the simulator's --controller takes it
  const char* what;  // the device, in a few words, for --help
  const char* advertisedName;
  VMBLEDeviceType bleDeviceType;
  // Where the simulator also pairs it over classic Bluetooth (at
  // kPairedAddress): the name the system lists it under, and the name the
  // model then advertises, which carries the pairing code of that address
  // where the model's pairing adds one. Null for the others.
  const char* classicName = nullptr;
  const char* pairedName = nullptr;

  // The first generation (the mouse with keypad too) advertises; the later
  // models are connected to the system and found by their service.
  bool advertises() const { return bleDeviceType == VMBLEDeviceType::FirstGeneration; }
};

// Every row, gamepads first, in the order the simulator's --help lists them.
std::span<const BrandModel> brandModels();
const BrandModel& brandModel(GamepadModel model);
const BrandModel& brandModel(KeyboardMouseModel model);
// The model whose advertised name `name` begins with (a device may add a
// serial or pairing code), or null.
const BrandModel* brandModelAdvertisedAs(std::string_view name);

}  // namespace sim
