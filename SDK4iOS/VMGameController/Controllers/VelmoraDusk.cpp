#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"

#include <algorithm>
#include <limits>

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Elements/VMVexStick.h"
#include "SDK4iOS/VMGameController/Elements/VMW5Stick.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"

namespace {
constexpr std::int64_t kDuskKeys[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11,  12,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 170, 171};

// A raw coordinate of a finger to -1..1 across the sensing area. The touch
// pad takes a zero coordinate for no finger, but the middle of the area (raw
// X 1000) maps to exactly 0: a finger there is passed a hair beside it (the
// least normal float), or every move along the centre line would read as a
// lift.
float padAxis(int raw, int start, int extent) {
  const int inside = std::clamp(raw - start, 0, extent);
  const float axis = static_cast<float>(inside) / static_cast<float>(extent) * 2.0f - 1.0f;
  return axis == 0.0f ? std::numeric_limits<float>::min() : axis;
}
}  // namespace

void VelmoraDusk::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("VM Dusk");
  setConnectType("VMBLE_40");
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  keys_.make(kDuskKeys, self);
  leftStick_ = std::make_shared<VMVexStick>();
  rightStick_ = std::make_shared<VMW5Stick>();
  leftStick_->setType(VMStickLeft);
  rightStick_->setType(VMStickRight);
  leftStick_->setDelegate(self);
  rightStick_->setDelegate(self);
  touchpad_ = std::make_shared<VMTouchpad>();
  touchpad_->setDelegate(self);
  setDefaultKeyTable();
}

void VelmoraDusk::setDefaultKeyTable() {
  keys_.setActiveHigh(kKeyBits);
  isRecivedKeyTable_ = true;
}

void VelmoraDusk::setNVex2Key(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyReportBytes);
  if (!bytes) return;
  keys_.setFromBits(*bytes, kKeyBits);
}

void VelmoraDusk::setNVex2Stick(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kStickReportBytes);
  if (!bytes) return;
  const auto axis = [&](std::size_t n) {
    return static_cast<float>(ReportBytes::signed16At(*bytes, kStickFirst + 2 * n)) * kStickScale;
  };
  leftStick_->setValue1(axis(0), axis(1));
}

void VelmoraDusk::setTouchPadPoint(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kTouchPadReportBytes);
  if (!bytes) return;
  const auto& b = *bytes;
  // All three bytes zero: the pad sees no finger, which the element takes
  // from a zero point.
  if (b[4] == 0 && b[5] == 0 && b[6] == 0) {
    touchpad_->setPointX(0, 0, 0);
    return;
  }
  const int rawX = (b[6] & 0x0f) * 256 + b[4];
  const int rawY = (b[6] >> 4) * 256 + b[5];
  touchpad_->setPointX(padAxis(rawX, kPadLeft, kPadWidth), padAxis(rawY, kPadTop, kPadHeight), 0);
}

void VelmoraDusk::setTouchPadOffset(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kTouchPadReportBytes);
  if (!bytes) return;
  touchpad_->setOffsetX(ReportBytes::signed8At(*bytes, 4), ReportBytes::signed8At(*bytes, 5), (*bytes)[7]);
}

void VelmoraDusk::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  VelmoraTiController::onVMEvent(event);
  if (const auto* stick = event->as<VMStickEvent>(); stick && derivesDirectionKeys(stick->stickType()))
    keys_.followStick(stick->stickType(), stick->x(), stick->y());
}
