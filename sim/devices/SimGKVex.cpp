#include "sim/devices/SimGKVex.h"

#include <algorithm>

#include "sim/devices/GattTables.h"
#include "sim/devices/ReportLayouts.h"

namespace sim {

namespace {
// The state byte: the pad says 1 for a finger on the surface.
constexpr std::uint8_t kTouching = 0x01;
constexpr std::uint8_t kLifted = 0x02;
// The shoulder keys' own fingers, after the four a hand uses on the surface.
constexpr std::size_t kFirstKeySlot = 4;

plat::ble::Data text(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

SimGKVex::SimGKVex(std::string name, Presence presence, Data gkInfo)
    : SimPeripheral(std::move(name), gattForBleDeviceType(VMBLEDeviceType::GK)) {
  setPresence(presence);
  setValue(gatt::kGKDeviceInfo, std::move(gkInfo));
  setValue(gatt::kManufacturerName, text("Velmora"));
  setValue(gatt::kFirmwareRevision, text("1.6"));
}

plat::ble::Data SimGKVex::touchReport(std::size_t slot, std::uint16_t x, std::uint16_t y, bool touching) {
  return {static_cast<std::uint8_t>(slot),
          0x00,
          static_cast<std::uint8_t>(x >> 8),
          static_cast<std::uint8_t>(x & 0xff),
          static_cast<std::uint8_t>(y >> 8),
          static_cast<std::uint8_t>(y & 0xff),
          0x00,
          0x00,
          touching ? kTouching : kLifted,
          0x00};
}

bool SimGKVex::contact(std::size_t slot, std::uint16_t x, std::uint16_t y) {
  if (slot >= kSlots) return false;
  fingers_[slot] = {x, y};
  return notify(gatt::kGKReceive, touchReport(slot, x, y, true));
}

bool SimGKVex::lift(std::size_t slot) {
  if (slot >= kSlots) return false;
  return notify(gatt::kGKReceive, touchReport(slot, fingers_[slot].x, fingers_[slot].y, false));
}

bool SimGKVex::idle() { return notify(gatt::kGKReceive, Data(layouts::kGKReportBytes, 0)); }

bool SimGKVex::reportsKey(std::int64_t keyId) {
  const auto& areas = layouts::kGKAreas;
  return std::any_of(std::begin(areas), std::end(areas),
                     [&](const layouts::SurfaceArea& a) { return a.keyId == keyId; });
}

bool SimGKVex::key(std::int64_t keyId, bool down) {
  const auto& areas = layouts::kGKAreas;
  const auto* area =
      std::find_if(std::begin(areas), std::end(areas), [&](const layouts::SurfaceArea& a) { return a.keyId == keyId; });
  if (area == std::end(areas)) return false;
  const std::size_t slot = kFirstKeySlot + static_cast<std::size_t>(area - std::begin(areas));
  if (!down) return lift(slot);
  return contact(slot, static_cast<std::uint16_t>((area->xFrom + area->xTo) / 2),
                 static_cast<std::uint16_t>((area->yFrom + area->yTo) / 2));
}

}  // namespace sim
