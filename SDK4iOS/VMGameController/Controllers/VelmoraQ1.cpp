#include "SDK4iOS/VMGameController/Controllers/VelmoraQ1.h"

#include <vector>

#include "SDK4iOS/VMGameController/Controllers/MouseReport.h"
#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"

void VelmoraQ1::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("Velmora Q1");
  setConnectType("VMBLE_30");
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  std::vector<std::int64_t> ids;
  for (std::int64_t id = kFirstMouseKey; id < kKeyEnd; ++id) ids.push_back(id);
  keys_.make(ids, self);
  stick_ = std::make_shared<VMQ1Stick>();
  stick_->setType(VMStickAirMouse);
  stick_->setDelegate(self);
  wheel_ = std::make_shared<VMWheel>();
  wheel_->setDelegate(self);
}

void VelmoraQ1::setKeyTable(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyTableBytes);
  if (!bytes) return;
  const std::int64_t mouseLevel = ReportBytes::bitAt(*bytes, 3, 0);
  for (std::int64_t id = kFirstMouseKey; id < kKeyEnd; ++id)
    keys_.button(id)->setDefaultValue(id < kFirstKeyboardKey ? mouseLevel : 0);
  isRecivedKeyTable_ = true;
}

std::optional<std::span<const std::uint8_t>> VelmoraQ1::keyReport(const ReceivedBytes& frame, std::size_t minBytes) {
  if (!isRecivedKeyTable_) {
    if (const auto& device = btManager()->device())
      VMReqController::reqKeyTable(device->peripheral(), device->SEND_characteristic());
    return std::nullopt;
  }
  return ReportBytes::frameBytes(frame, minBytes);
}

void VelmoraQ1::setMouseKeyValue(const ReceivedBytes& frame) {
  const auto bytes = keyReport(frame, kMouseReportBytes);
  if (!bytes) return;
  keys_.setFromBits(*bytes, kMouseBits);
  if (const auto notches = MouseReport::wheelNotches((*bytes)[kMouseWheel])) wheel_->wheelChange(notches);
}

void VelmoraQ1::setLeftMouseKeyValue(const ReceivedBytes& frame) {
  const auto bytes = keyReport(frame, kPadReportBytes);
  if (!bytes) return;
  keys_.setFromBits(*bytes, kPadBits);
  const auto axis = [&](std::size_t at) { return (static_cast<float>((*bytes)[at]) - 128.0f) / 128.0f; };
  stick_->setValue1(axis(kPadStick), axis(kPadStick + 1));
}

void VelmoraQ1::setLeftKeyboardValue(const ReceivedBytes& frame) {
  const auto bytes = keyReport(frame, kKeyboardReportBytes);
  if (!bytes) return;
  keys_.setFromBits(*bytes, kKeyboardBits);
}

void VelmoraQ1::setMouseValueX_Y(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kMovementReportBytes);
  if (!bytes) return;
  if (auto movement = MouseReport::movementAt(*bytes, 3)) onVMEvent(movement);
}

void VelmoraQ1::setMouseDPI(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kDPIReportBytes);
  if (!bytes) return;
  DPI_ = std::to_string((*bytes)[3] | (*bytes)[4] << 8);
  if (auto d = delegate()) d->VMMouseDPIChange(DPI_, shared_from_this());
}
