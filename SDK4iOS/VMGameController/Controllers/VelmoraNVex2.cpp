#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Elements/VMNVex2Stick.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"

namespace {
// The report's keys and the eight stick-direction keys.
constexpr std::int64_t kNVex2Keys[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                       12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
}  // namespace

void VelmoraNVex2::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("VM NVex2");
  setConnectType("VMBLE_40");
  // Below 1.9 an image-B pad is first sent back to image A before a repair.
  setNewTypeVesion(1.9f);
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  keys_.make(kNVex2Keys, self);
  leftStick_ = std::make_shared<VMNVex2Stick>();
  rightStick_ = std::make_shared<VMNVex2Stick>();
  leftStick_->setType(VMStickLeft);
  rightStick_->setType(VMStickRight);
  leftStick_->setDelegate(self);
  rightStick_->setDelegate(self);
  initKeyTable();
}

void VelmoraNVex2::initKeyTable() {
  keys_.setActiveHigh(kKeyBits);
  isRecivedKeyTable_ = true;
}

void VelmoraNVex2::setNVex2Key(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyReportBytes);
  if (!bytes) return;
  keys_.setFromBits(*bytes, kKeyBits);
}

void VelmoraNVex2::setNVex2Stick(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kStickReportBytes);
  if (!bytes) return;
  const auto axis = [&](std::size_t n) {
    return static_cast<float>(ReportBytes::signed16At(*bytes, kStickFirst + 2 * n)) * kStickScale;
  };
  leftStick_->setValue1(axis(0), axis(1));
  // The pad counts the right stick's Y upward.
  rightStick_->setValue1(axis(2), -axis(3));
}

void VelmoraNVex2::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  VelmoraTiController::onVMEvent(event);
  if (const auto* stick = event->as<VMStickEvent>(); stick && derivesDirectionKeys(stick->stickType()))
    keys_.followStick(stick->stickType(), stick->x(), stick->y());
}
