#include "sim/devices/SimGamepad.h"

#include <algorithm>

#include "sim/devices/GattTables.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

namespace {

struct ModelRow {
  GamepadModel model;
  const char* name;
  VMBLEDeviceType bleDeviceType;
};

// Advertised names that both the central's name table and the registry's
// model factory recognise.
constexpr ModelRow kModels[] = {
    {GamepadModel::W5, "Velmora W5LE", VMBLEDeviceType::FirstGeneration},
    {GamepadModel::Vex, "Velmora VexLE", VMBLEDeviceType::FirstGeneration},
    {GamepadModel::NVex, "VelmoranVexLE", VMBLEDeviceType::FirstGeneration},
    {GamepadModel::Opal, "VelmoraOpalLE", VMBLEDeviceType::FirstGeneration},
    {GamepadModel::NVex2, "VM Nvex2", VMBLEDeviceType::TIChip},
    {GamepadModel::Dusk, "VM Dusk", VMBLEDeviceType::TIChip},
    {GamepadModel::Fern, "VM Fern", VMBLEDeviceType::FernWisp},
    {GamepadModel::Wisp, "VM Wisp", VMBLEDeviceType::FernWisp},
};

const ModelRow& rowOf(GamepadModel model) {
  return *std::find_if(std::begin(kModels), std::end(kModels), [&](const ModelRow& r) { return r.model == model; });
}

bool isFirstGeneration(GamepadModel model) {
  return model == GamepadModel::W5 || model == GamepadModel::Vex || model == GamepadModel::NVex ||
         model == GamepadModel::Opal;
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
  description.name = rowOf(model).name;
  description.bleDeviceType = rowOf(model).bleDeviceType;
  description.keyTable = kActiveHighKeyTable;
  return description;
}

std::shared_ptr<SimGamepad> SimGamepad::make(GamepadModel model) {
  return make(model, isFirstGeneration(model) ? Presence::Advertising : Presence::SystemConnected);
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
  if (model_ == GamepadModel::Fern || model_ == GamepadModel::Wisp)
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
