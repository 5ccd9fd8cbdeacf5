#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Elements/VMNVex2Stick.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/foundation/Log.h"

namespace {
constexpr std::int64_t kFernKeys[] = {VMKeyL1, VMKeyL2, 16, 17, 18, 19};
}  // namespace

void VelmoraFern::subInit() {
  setControllerName("VM Fern");
  setConnectType("VMBLE_40_NEW");
  makeElements({});
}

void VelmoraFern::makeElements(std::span<const std::int64_t> extraKeys) {
  auto self = std::static_pointer_cast<VMElementDelegate>(shared_from_this());
  keys_.make(kFernKeys, self);
  keys_.make(extraKeys, self);
  leftStick_ = std::make_shared<VMNVex2Stick>();
  leftStick_->setType(VMStickLeft);
  leftStick_->setDelegate(self);
}

void VelmoraFern::setGamepadValue(const ReceivedBytes& hex) { decodePadReport(hex, kPadBits); }

void VelmoraFern::decodePadReport(const ReceivedBytes& hex, std::span<const KeyBit> keyBits) {
  const auto bytes = ReportBytes::frameBytes(hex, kPadReportBytes);
  if (!bytes) return;
  leftStick_->setValue1(static_cast<float>(ReportBytes::signed8At(*bytes, 0)) * kStickScale,
                        static_cast<float>(ReportBytes::signed8At(*bytes, 1)) * kStickScale);
  keys_.setFromBits(*bytes, keyBits);
}

void VelmoraFern::setNVex2Key(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kKeyReportBytes);
  if (!bytes) return;
  plat::log("nvex2 Key:%@", {DataHandle::DHhexToBin(DataHandle::DHdataToStr(bytes->subspan(3, 4)))});
  keys_.setFromBits(*bytes, kKeyBits);
}

void VelmoraFern::setNVex2Stick(const ReceivedBytes& frame) {
  const auto bytes = ReportBytes::frameBytes(frame, kStickReportBytes);
  if (!bytes) return;
  leftStick_->setValue1(static_cast<float>(ReportBytes::signed16At(*bytes, kStickFirst)) * kStickScale,
                        static_cast<float>(ReportBytes::signed16At(*bytes, kStickFirst + 2)) * kStickScale);
}

void VelmoraFern::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  VMNewBle2Controller::onVMEvent(event);
  if (const auto* stick = event->as<VMStickEvent>(); stick && derivesDirectionKeys(stick->stickType()))
    keys_.followStick(stick->stickType(), stick->x(), stick->y());
}
