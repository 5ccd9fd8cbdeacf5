#include "sim/devices/SimGamepad.h"

#include <algorithm>

#include "sim/devices/GattTables.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

namespace {

bool isFirstGeneration(GamepadModel model) {
  return brandModel(model).bleDeviceType == VMBLEDeviceType::FirstGeneration;
}

// The pad's key bits: the first generation's key report, the TI
// generation's key report, the raw pad report of the new BLE 2 pads.
std::span<const layouts::Bit> keysOf(GamepadModel model) {
  switch (model) {
    case GamepadModel::W5:
      return layouts::kW5Keys;
    case GamepadModel::Vex:
    case GamepadModel::NVex:
    case GamepadModel::Opal:
      return layouts::kVexKeys;
    case GamepadModel::NVex2:
      return layouts::kNVex2Keys;
    case GamepadModel::Dusk:
      return layouts::kDuskKeys;
    case GamepadModel::Fern:
      return layouts::kFernKeys;
    case GamepadModel::Wisp:
      return layouts::kWispKeys;
  }
  return {};
}

constexpr std::uint8_t kKeyReport = 0xd1;
constexpr std::uint8_t kTiKeyReport = 0x81;
constexpr std::uint8_t kTiStickReport = 0x82;
constexpr std::uint8_t kTouchPadPoint = 0xbf;
constexpr std::uint8_t kTouchPadOffset = 0xbd;

}  // namespace

SimGamepad::SimGamepad(GamepadModel model, FramedDeviceDescription description, Presence presence)
    : SimFramedDevice(std::move(description), presence), model_(model) {}

FramedDeviceDescription SimGamepad::describe(GamepadModel model) {
  FramedDeviceDescription description;
  description.name = brandModel(model).advertisedName;
  description.bleDeviceType = brandModel(model).bleDeviceType;
  description.keyTable = kActiveHighKeyTable;
  return description;
}

std::shared_ptr<SimGamepad> SimGamepad::make(GamepadModel model) {
  return make(model, brandModel(model).advertises() ? Presence::Advertising : Presence::SystemConnected);
}

std::shared_ptr<SimGamepad> SimGamepad::make(GamepadModel model, Presence presence) {
  return std::make_shared<SimGamepad>(model, describe(model), presence);
}

bool SimGamepad::reportsKey(GamepadModel model, std::int64_t keyId) {
  const auto keys = keysOf(model);
  return std::any_of(keys.begin(), keys.end(), [&](const layouts::Bit& row) { return row.keyId == keyId; });
}

bool SimGamepad::drivesStick(GamepadModel model, std::int64_t stickId) {
  if (stickId != 0 && stickId != 1) return false;
  // The touch-pad pad and the one-hand pads report their left stick only.
  const bool leftOnly = model == GamepadModel::Dusk || model == GamepadModel::Fern || model == GamepadModel::Wisp;
  return stickId == 0 || !leftOnly;
}

bool SimGamepad::hasTouchPad(GamepadModel model) { return model == GamepadModel::Dusk; }

bool SimGamepad::key(std::int64_t keyId, bool down) {
  if (!reportsKey(model_, keyId)) return false;
  state_.keys[static_cast<std::size_t>(keyId)] = down;
  return sendKeys();
}

bool SimGamepad::stick(std::int64_t stickId, float x, float y) {
  if (!drivesStick(model_, stickId)) return false;
  state_.sticks[static_cast<std::size_t>(stickId)] = {x, y};
  return sendSticks();
}

bool SimGamepad::padPoint(float x, float y, Contact contact) {
  if (!hasTouchPad(model_)) return false;
  return sendFrame(kTouchPadPoint, reports::touchPadPoint(contact != Contact::End, x, y));
}

bool SimGamepad::padOffset(float dx, float dy) {
  if (!hasTouchPad(model_)) return false;
  return sendFrame(kTouchPadOffset, reports::touchPadOffset(dx, dy, 0));
}

bool SimGamepad::sendKeys() {
  if (isFirstGeneration(model_))
    return sendFrame(kKeyReport, reports::firstGenerationKeys(state_, keysOf(model_), description().keyTable));
  if (brandModel(model_).bleDeviceType == VMBLEDeviceType::FernWisp)
    return notify(gatt::kNewReceiveGamepad, reports::newBle2Pad(state_, keysOf(model_)));
  return sendFrame(kTiKeyReport, reports::tiKeys(state_, keysOf(model_)));
}

bool SimGamepad::sendSticks() {
  // The first generation and the new BLE 2 pads carry keys and sticks in one
  // report.
  if (model_ != GamepadModel::NVex2 && model_ != GamepadModel::Dusk) return sendKeys();
  return sendFrame(kTiStickReport, reports::tiSticks(state_, model_ == GamepadModel::NVex2));
}

}  // namespace sim
