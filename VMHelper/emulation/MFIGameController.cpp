#include "VMHelper/emulation/MFIGameController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"

namespace {
void registerDriver(plat::Process& process) { process.runtime().registerClass("MFIGameController"); }
const plat::ProcessStartHook kRegister(registerDriver);
}  // namespace

MFIGameController::MFIGameController() : plat::Object("MFIGameController") {}

std::shared_ptr<MFIGameController> MFIGameController::sharedInstance() {
  return plat::Process::current().singleton<MFIGameController>();
}

void MFIGameController::makeGCControllerConnect() {
  if (VMGCController::find(1)) return;
  controller_ = VMGCController::create(1);
  plat::NotificationCenter::defaultCenter()->post(kDidConnectNotification, controller_);
}

void MFIGameController::makeGCControllerDisconnect() {
  if (!VMGCController::find(1)) return;
  VMGCController::remove(1);
  plat::NotificationCenter::defaultCenter()->post(kDidDisconnectNotification, controller_);
}
