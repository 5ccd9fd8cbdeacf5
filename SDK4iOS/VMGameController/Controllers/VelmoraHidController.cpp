#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"

#include "SDK4iOS/VMGameController/Controllers/PadElements.h"

VelmoraHidController::VelmoraHidController() : SuperController("VelmoraHidController") {
  setControllerName("HIDController");
  setUuid(makeUUIDString());
  setConnectType("NGHID");
}

std::shared_ptr<VelmoraHidController> VelmoraHidController::create() {
  std::shared_ptr<VelmoraHidController> model(new VelmoraHidController());
  // The elements hold the model weakly, so they are given it once it is shared.
  model->initBtn();
  return model;
}

void VelmoraHidController::initBtn() {
  const std::weak_ptr<VMElementDelegate> self = shared_from_this();
  makePadElements(keys_, sticks_, self);
}

std::shared_ptr<VMButton> VelmoraHidController::keyWithId(std::int64_t keyId) const {
  if (keyId < 0 || keyId >= static_cast<std::int64_t>(kKeyCount)) return nullptr;
  return keys_[static_cast<std::size_t>(keyId)];
}

void VelmoraHidController::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  event->setDeviceId(uuid());
  if (auto d = delegate()) d->onVMEvent(event);
}
