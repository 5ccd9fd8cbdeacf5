#include "SDK4iOS/VMGameController/Controllers/VMController.h"

#include "platform/foundation/Log.h"

void VMController::initWithDevice(const std::shared_ptr<VMNewBLEDevice>& device) {
  btManager_ = BTTransferManager::create();
  btManager_->setDevice(device);
  btManager_->setDelegate(std::static_pointer_cast<BTTransferManagerDelegate>(shared_from_this()));
  deviceInfoModel_ = std::make_shared<VMDeviceInfoModel>();
  setControllerName("");
  setUuid(makeUUIDString());
  reqDeviceInfo();
  initSelf();
  if (device) device->setController_belong(weak_from_this());
}

void VMController::willRemoveController() {
  if (btManager_) btManager_->willDealloc();
}

void VMController::initSelf() {
  setControllerName("VMController");
  isRecivedKeyTable_ = false;
}

void VMController::reqDeviceInfo() {
  btManager_->startInitReqQueueWithSppOnly(true, false, true, true, true, true, true, false, false);
}

void VMController::startUpadateDeviceWithUpdata(const plat::ble::Data& image) {
  btManager()->startUpdateDeviceWithUpdata(image);
}

void VMController::updateSuccess() {
  if (auto d = delegate()) d->VMUpdateSuccesse(shared_from_this());
}

void VMController::updateProcess(float progress, std::int64_t state) {
  if (auto d = delegate()) d->VMUpdateProgress(progress, shared_from_this(), state);
}

void VMController::updateFail(std::int32_t code) {
  if (auto d = delegate()) d->VMUpdateFail(code, shared_from_this());
}

void VMController::onCJZCkeymap(const plat::ble::Data& keymap) {
  if (auto d = delegate()) d->VMRecvCJZCkeymap(keymap);
}

void VMController::onCJZCkeymapSetSuccess() {
  if (auto d = delegate()) d->VMOnCJZCkeymapSetSuccess();
}

void VMController::setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) {
  deviceInfoModel_ = info;
  if (auto d = delegate()) d->onVMDeviceInfoWithController(shared_from_this());
}

void VMController::setKeyTable(const ReceivedBytes& /*frame*/) { isRecivedKeyTable_ = true; }

void VMController::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  event->setDeviceId(uuid());
  if (auto d = delegate()) d->onVMEvent(event);
}
