#include "SDK4iOS/VMGameController/Controllers/VelmoraLark1.h"

#include <vector>

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "platform/foundation/Dispatch.h"

void VelmoraLark1::initSelf() {
  // No threshold: an image-B keyboard is never sent back to image A first.
  setNewTypeVesion(0.0f);
  isRecivedKeyTable_ = false;
  setControllerName("VM Lark1");
  setConnectType("VMBLE_40");
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  std::vector<std::int64_t> ids;
  for (const auto& row : kKeyBits) ids.push_back(row.keyId);
  for (const auto& row : MouseReport::kButtons) ids.push_back(row.keyId);
  keys_.make(ids, self);
  wheel_ = std::make_shared<VMWheel>();
  wheel_->setDelegate(self);
  setTestObj(VMTarnIntervalTest::create());
  testObj()->setDevice(btManager()->device());
  startInitialCheck(kCheckAfterSetUp);
}

void VelmoraLark1::startInitialCheck(double delay) {
  // A keyboard removed meanwhile has left its device: nothing to check.
  plat::mainQueue().after(
      delay, [weak = std::weak_ptr<VelmoraLark1>(std::static_pointer_cast<VelmoraLark1>(shared_from_this()))] {
        if (auto strong = weak.lock(); strong && strong->testObj()) strong->testObj()->startInitBrioArgs();
      });
}

void VelmoraLark1::setK2ValueKey_X_Y(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kMouseReportBytes);
  if (!bytes) return;
  if (auto movement = MouseReport::apply(*bytes, kMouseFirst, keys_, *wheel_)) onVMEvent(movement);
}

void VelmoraLark1::setNVex2Key(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyReportBytes);
  if (!bytes) return;
  sendKeyboadKeyValueChange(*bytes, kKeyReportFirst);
}

void VelmoraLark1::setLark1Keyvalue(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kCombinedReportBytes);
  if (!bytes) return;
  if (auto movement = MouseReport::apply(*bytes, kMouseFirst, keys_, *wheel_)) onVMEvent(movement);
  sendKeyboadKeyValueChange(*bytes, kCombinedKeys);
}

void VelmoraLark1::sendKeyboadKeyValueChange(std::span<const std::uint8_t> bytes, std::size_t first) {
  const plat::ble::Data keyBytes(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(first + kKeyBytes));
  keys_.setFromBits(keyBytes, kKeyBits);
}

void VelmoraLark1::setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) {
  VMController::setDeviceInfo(info);
  startInitialCheck(kCheckAfterDeviceInfo);
}
