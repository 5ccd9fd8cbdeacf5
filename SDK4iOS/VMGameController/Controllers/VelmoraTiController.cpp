#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "SDK4iOS/VMGameController/Utils/AsciiCase.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Values.h"

namespace {

bool containsIgnoringCase(std::string_view text, std::string_view wanted) {
  return vmLowercased(text).find(vmLowercased(wanted)) != std::string::npos;
}

// A version text as the firmware server keeps it: "3.9", "10.11.2".
bool isVersionText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  if (text.empty() || text.size() > 32 || text.front() == '.' || text.back() == '.') return false;
  bool lastWasDot = false;
  for (char c : text) {
    if (c == '.') {
      if (lastWasDot) return false;
      lastWasDot = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      lastWasDot = false;
    } else {
      return false;
    }
  }
  return true;
}

// The firmware server's base, "http://host[:port]", or nothing when unset or
// when it is more than a scheme, a host and a port.
std::optional<std::string> firmwareBase() {
  std::string base = plat::Settings::shared()->text(plat::setting::kFirmwareBase);
  if (base.empty()) return std::nullopt;
  std::string_view rest(base);
  if (rest.starts_with("http://"))
    rest.remove_prefix(7);
  else if (rest.starts_with("https://"))
    rest.remove_prefix(8);
  else
    return std::nullopt;
  const bool plain = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
  });
  if (!plain) return std::nullopt;
  return base;
}

bool isPlainChip(const std::string& chip) {
  return !chip.empty() &&
         std::all_of(chip.begin(), chip.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

VelmoraTiController::ProbeAnswer VelmoraTiController::probeAnswerOf(long statusCode, const std::string& body,
                                                                    bool transportError) {
  if (transportError) return ProbeAnswer::Unreachable;
  // The store answers a missing object with 404 and an error document naming
  // its code; any other page that happens to hold the word is no such answer.
  if (statusCode == 404 && body.find("NoSuchKey") != std::string::npos) return ProbeAnswer::UnknownImageA;
  if (statusCode >= 200 && statusCode < 300 && isVersionText(body)) return ProbeAnswer::KnownImageA;
  return ProbeAnswer::Unreachable;
}

std::shared_ptr<VelmoraTiController> VelmoraTiController::self() {
  return std::static_pointer_cast<VelmoraTiController>(shared_from_this());
}

void VelmoraTiController::reqDeviceInfo() {
  // The wait must not keep the model: one its owner let go meanwhile (the pad
  // went away) asks nothing, and is freed at once with everything it holds.
  plat::mainQueue().after(kDeviceInfoDelay, [weak = std::weak_ptr(self())] {
    if (auto self = weak.lock())
      self->btManager()->startInitReqQueueWithSppOnly(false, true, false, true, true, true, true, false, true);
  });
}

void VelmoraTiController::willRemoveController() { btManager()->willDealloc(); }

void VelmoraTiController::setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) {
  if (info) setDeviceInfoModel(info);
  checkCurrentState();
}

void VelmoraTiController::startUpdateWithDataA(const plat::ble::Data& dataA, const plat::ble::Data& dataB) {
  auto global = VMGCGlobal::shareInstance();
  global->setG_tiDataA(dataA);
  global->setG_tiDataB(dataB);
  isCallMethodToUpdate_ = true;
  checkCurrentState();
}

void VelmoraTiController::checkCurrentState() {
  const auto& device = btManager()->device();
  const std::string name =
      device && device->peripheral() ? device->peripheral()->name().value_or(std::string()) : std::string();
  if (!containsIgnoringCase(name, "VM Nvex2") && !containsIgnoringCase(name, "VM Brio ") &&
      !containsIgnoringCase(name, "VM BOOT")) {
    plat::mainQueue().async([self = self()] { self->normalUpdateProcess(); });
    return;
  }
  auto global = VMGCGlobal::shareInstance();
  auto& info = *deviceInfoModel();
  // The device came back from an image-B push without telling its version or
  // chip: the image it got does not run.
  if (global->g_tiUpdateProcessOn() && global->g_tiUpdateProcessIndex() == 2 && info.firmwareVersion().empty() &&
      info.controllChip().empty()) {
    global->setG_tiUpdateProcessOn(false);
    global->setG_tiUpdateProcessIndex(0);
    if (auto d = delegate()) d->VMUpdateFail(1, shared_from_this());
    return;
  }
  if (name.find("BOOT") != std::string::npos) {
    info.setTi_currentImage("A");
    repairUpdateProcess();
    returnDeviceModelRecived();
    return;
  }
  if (plat::floatValueText(info.firmwareVersion()) < newTypeVesion_) {
    info.setTi_currentImage("B");
    repairUpdateProcess();
    returnDeviceModelRecived();
    return;
  }
  if (info.ti_currentImage() != "B") {
    global->setG_tiUpdateProcessOn(false);
    normalUpdateProcess();
    returnDeviceModelRecived();
    return;
  }
  probeImageA();
}

void VelmoraTiController::probeImageA() {
  const auto& info = *deviceInfoModel();
  const auto base = firmwareBase();
  if (!base || !isPlainChip(info.controllChip())) {
    plat::logLine(base ? "VelmoraTiController: no chip to ask the firmware server about"
                       : "VelmoraTiController: no firmware server set (firmwareBase)");
    plat::mainQueue().async([weak = std::weak_ptr(self())] {
      if (auto self = weak.lock()) self->takeProbeAnswer(ProbeAnswer::Unreachable);
    });
    return;
  }
  const std::string url = *base + plat::format(kProbePath, {info.controllChip(), info.ti_checksumA()});
  // No time-out of its own (0): the platform's default, which the settings
  // may give. A cached answer would hide a release made since.
  plat::URLRequest request(url, plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 0);
  // The session hands the answer to the main queue; a controller removed
  // meanwhile takes no step.
  plat::URLSession::sharedSession()
      ->dataTaskWithRequest(
          request,
          [weak = std::weak_ptr(self())](const plat::URLResponse& r) {
            const auto answer = probeAnswerOf(r.statusCode, r.body, r.error.has_value());
            if (answer == ProbeAnswer::Unreachable)
              plat::logLine(plat::format("VelmoraTiController: no usable firmware server answer (status %ld)",
                                         {static_cast<std::int64_t>(r.statusCode)}));
            if (auto self = weak.lock()) self->takeProbeAnswer(answer);
          })
      ->resume();
}

void VelmoraTiController::takeProbeAnswer(ProbeAnswer answer) {
  switch (answer) {
    case ProbeAnswer::Unreachable:
      // Without the server's word there is no image to push; an update the
      // application asked for (or one carried across a restart) ends here,
      // and says so, instead of waiting for ever.
      if (isCallMethodToUpdate_ || VMGCGlobal::shareInstance()->g_tiUpdateProcessOn()) {
        auto global = VMGCGlobal::shareInstance();
        global->setG_tiUpdateProcessOn(false);
        global->setG_tiUpdateProcessIndex(0);
        updateFail(0);
      }
      break;
    case ProbeAnswer::UnknownImageA:
      repairUpdateProcess();
      break;
    case ProbeAnswer::KnownImageA:
      VMGCGlobal::shareInstance()->setG_tiUpdateProcessOn(false);
      normalUpdateProcess();
      break;
  }
  returnDeviceModelRecived();
}

void VelmoraTiController::repairUpdateProcess() {
  auto global = VMGCGlobal::shareInstance();
  auto& info = *deviceInfoModel();
  const std::string image = info.ti_currentImage();
  if (image == "A") {
    info.setForceUpdate(true);
    global->cancelTimerStartSearchDeviceInProgress();
    if (!global->g_tiUpdateProcessOn() && !isCallMethodToUpdate_) return;
    global->setG_tiUpdateProcessOn(true);
    global->setG_tiUpdateProcessIndex(2);
    btManager()->startUpdateTiDeviceOtherImage(global->g_tiDataB());
  } else if (image == "B" && plat::floatValueText(info.firmwareVersion()) < newTypeVesion_) {
    if (!isCallMethodToUpdate_) return;
    updateProcess(0.0f, 1);
    global->setG_tiUpdateProcessIndex(1);
    global->setG_tiUpdateProcessOn(true);
    const auto& device = btManager()->device();
    if (device) VMReqController::reqTI_JumpToImageA(device->peripheral(), device->SEND_characteristic());
    global->launchTimerStartSearchDeviceInProgress();
  } else if (image == "B") {
    info.setForceUpdate(true);
    global->cancelTimerStartSearchDeviceInProgress();
    if (!global->g_tiUpdateProcessOn() && !isCallMethodToUpdate_) return;
    global->setG_tiUpdateProcessOn(true);
    global->setG_tiUpdateProcessIndex(3);
    btManager()->startUpdateTiDeviceOtherImage(global->g_tiDataA());
  }
}

void VelmoraTiController::normalUpdateProcess() {
  if (!isCallMethodToUpdate_) return;
  auto global = VMGCGlobal::shareInstance();
  const std::string& image = deviceInfoModel()->ti_currentImage();
  if (image != "A" && image != "B") return;
  // With no update in progress this push is the whole update, and its end
  // must say so. The step of an earlier update outlives it (a watchdog, or
  // a device back from a jump or a repair, ends the update and keeps the
  // step): a push ending at it would end in nothing, or in a wait for a
  // restart that nothing carries on, and the application would never hear.
  if (!global->g_tiUpdateProcessOn()) global->setG_tiUpdateProcessIndex(0);
  btManager()->startUpdateTiDeviceOtherImage(image == "A" ? global->g_tiDataB() : global->g_tiDataA());
}

void VelmoraTiController::returnDeviceModelRecived() {
  if (didReturnDeviceInfo_ || VMGCGlobal::shareInstance()->g_tiUpdateProcessOn()) return;
  if (auto d = delegate()) d->onVMDeviceInfoWithController(shared_from_this());
  // A controller removed meanwhile has left its device: nothing to check.
  plat::mainQueue().after(kTestStartDelay, [weak = std::weak_ptr<VelmoraTiController>(self())] {
    if (auto strong = weak.lock(); strong && strong->testObj_) strong->testObj_->startInitBrioArgs();
  });
  didReturnDeviceInfo_ = true;
}

void VelmoraTiController::startCollectData(VMTarnIntervalTest::TextBlock dataBlock,
                                           VMTarnIntervalTest::TextBlock failure, std::function<void()> success) {
  testObj_ = VMTarnIntervalTest::create();
  testObj_->setDevice(btManager()->device());
  testObj_->startSet(std::move(dataBlock), std::move(failure), std::move(success));
}

void VelmoraTiController::setTarnTestData(const ReceivedBytes& frame) {
  if (testObj_) testObj_->recvTestData(frame.hex());
}

void VelmoraTiController::setTarnParamsReturn(const ReceivedBytes& frame) {
  if (testObj_) testObj_->recvTarnSettingBack(frame.hex());
}

void VelmoraTiController::setTarnRealParams(const ReceivedBytes& frame) {
  if (testObj_) testObj_->recvRealArgs(frame.hex());
}
