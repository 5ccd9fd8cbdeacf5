#include "SDK4iOS/VMGameController/Controllers/GKVex.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

namespace {
// The name the platform gives the Device Information service's firmware
// revision characteristic.
constexpr const char* kFirmwareRevision = "Firmware Revision String";
// The pad sends ten zero bytes between contacts; they name no slot.
constexpr std::size_t kIdleReportBytes = 10;

bool isIdleReport(std::span<const std::uint8_t> bytes) {
  return bytes.size() == kIdleReportBytes && std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0; });
}

std::int32_t unsigned16At(std::span<const std::uint8_t> bytes, std::size_t first) {
  return bytes[first] << 8 | bytes[first + 1];
}
}  // namespace

void GKVex::initSelf() {
  if (const auto& device = btManager()->device(); device && device->peripheral()) {
    const auto& peripheral = device->peripheral();
    for (const auto& service : peripheral->services())
      for (const auto& characteristic : service->characteristics())
        if (characteristic->uuid().description() == kFirmwareRevision) peripheral->setNotifyValue(true, characteristic);
  }
  setControllerName("GKVex");
  setConnectType("GKVex");
  touchs_.clear();
  for (std::size_t i = 0; i < kSlots; ++i) {
    auto slot = std::make_shared<GKTouchEvent>();
    slot->setTouchId(static_cast<std::int32_t>(i));
    slot->setState(kLifted);
    touchs_.push_back(std::move(slot));
  }
  std::vector<std::int64_t> ids;
  for (const auto& area : kAreas) ids.push_back(area.keyId);
  keys_.make(ids, std::static_pointer_cast<VMElementDelegate>(shared_from_this()));
}

void GKVex::setGKKey(const ReceivedBytes& hex) {
  if (isIdleReport(hex.bytes())) return;
  const auto bytes = ReportBytes::frameBytes(hex, kReportBytes);
  if (!bytes) return;
  // Eight slots is all the surface tracks; another number is no contact of
  // ours and must not index past them.
  const std::size_t number = (*bytes)[kSlotByte];
  if (number >= kSlots) return;
  auto& slot = *touchs_[number];
  slot.setTouchId(static_cast<std::int32_t>(number));
  slot.setX(unsigned16At(*bytes, kXFirst));
  slot.setY(unsigned16At(*bytes, kYFirst));
  slot.setState((*bytes)[kStateByte]);
  areaKeyCheck();
}

void GKVex::areaKeyCheck() {
  std::array<bool, std::size(kAreas)> held{};
  for (const auto& slot : touchs_) {
    if (slot->state() == kLifted) continue;
    const auto x = slot->x();
    const auto y = slot->y();
    const auto* area = std::find_if(std::begin(kAreas), std::end(kAreas), [&](const Area& a) {
      return x >= a.xFrom && x <= a.xTo && y >= a.yFrom && y <= a.yTo;
    });
    if (area != std::end(kAreas)) held[static_cast<std::size_t>(area - std::begin(kAreas))] = true;
  }
  for (std::size_t i = 0; i < held.size(); ++i)
    if (auto key = button(kAreas[i].keyId)) key->setCurrentValue(held[i] ? 1 : 0);
}

void GKVex::setGKDeviceInfo(const plat::ble::Data& value) {
  // The pad's version is its hex text read as if it were binary digits: only
  // the '1' digits count. That is the number the maker's tools show.
  const std::int64_t version = DataHandle::DHBinToDec(DataHandle::DHdataToStr(value));
  deviceInfoModel()->setFirmwareVersion(std::to_string(version));
  if (auto d = delegate()) d->onVMDeviceInfoWithController(shared_from_this());
}

void GKVex::setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& /*info*/) {}
