#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "SDK4iOS/VMGameController/Controllers/GKVex.h"
#include "SDK4iOS/VMGameController/Controllers/MFIController.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraBrio.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraLark1.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraOpal.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraQ1.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVMBOOT.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

struct FactoryRow {
  std::initializer_list<const char*> tests;
  void (VMControllerManager::*create)(const std::shared_ptr<VMNewBLEDevice>&);
};

// In test order.
const FactoryRow kFactory[] = {
    {{"Velmora W5LE"}, &VMControllerManager::createVelmoraW5},
    {{"Velmora VexLE", "Velmora Z1"}, &VMControllerManager::createVelmoraVex},
    {{"VelmoranVexLE"}, &VMControllerManager::createVelmoraNVex},
    {{"Velmora Q1", "Velmora Q2"}, &VMControllerManager::createVelmoraQ1},
    {{"VelmoraOpalLE"}, &VMControllerManager::createVelmoraOpal},
    {{"GW8"}, &VMControllerManager::createLenovoGW8},
    {{"VM nvex2"}, &VMControllerManager::createVelmoraNVex2},
    {{"RQT Q1"}, &VMControllerManager::createRQT_Q1},
    {{"RQT Q3"}, &VMControllerManager::createRQT_Q3},
    // The blank keeps "VM Brio2 ..." from making a first Brio as well.
    {{"VM Brio "}, &VMControllerManager::createBrio},
    {{"VM Brio2 "}, &VMControllerManager::createBrio2},
    {{"VM Dusk"}, &VMControllerManager::createDusk},
    {{"VM Lark1"}, &VMControllerManager::createLark1},
    {{"VM BOOT"}, &VMControllerManager::createVMBoot},
    {{"VM Fern"}, &VMControllerManager::createFern},
    {{"VM Wisp"}, &VMControllerManager::createWisp},
    {{"GKVex"}, &VMControllerManager::createGKVex},
    // SUBOR pads send their input as keyboard usages: their model is the
    // keyboard channel's, all under one address.
    {{"SUBOR X6"}, &VMControllerManager::createSUBOR},
    {{"SUBOR X8"}, &VMControllerManager::createSUBOR},
};

}  // namespace

std::shared_ptr<VMControllerManager> VMControllerManager::sharedStore() {
  return plat::Process::current().singleton<VMControllerManager>([] {
    std::shared_ptr<VMControllerManager> registry(new VMControllerManager());
    registry->keyRecvHidController_ = VelmoraHidController::create();
    registry->keyRecvHidController_->setDelegate(std::static_pointer_cast<VMControllerDelegate>(registry));
    return registry;
  });
}

void VMControllerManager::setBleData(const plat::ble::Data& data, const std::string& characteristicUUID,
                                     const std::shared_ptr<VMNewBLEDevice>& device) {
  if (!device) return;
  if (auto model = device->controller_belong()) {
    model->btManager()->recvBLEData(data, characteristicUUID);
    return;
  }
  // The Lenovo pad notifies its reports on the receive characteristic only;
  // anything else on its link is not a report.
  const auto report = plat::ble::UUID::fromString(device->RECEIVE_UUID());
  const auto from = plat::ble::UUID::fromString(characteristicUUID);
  if (!report || !from || *report != *from) return;
  if (auto lenovo = lenovoModelOf(device)) lenovo->recvBLEData(data, characteristicUUID);
}

void VMControllerManager::createBLEController(const std::shared_ptr<VMNewBLEDevice>& device) {
  // A peripheral without a name matches no test.
  if (!device || !device->peripheral() || !device->peripheral()->name()) return;
  const std::string name = lowered(*device->peripheral()->name());
  for (const auto& row : kFactory) {
    const bool matches = std::any_of(row.tests.begin(), row.tests.end(),
                                     [&](const char* test) { return name.find(lowered(test)) != std::string::npos; });
    if (matches) (this->*row.create)(device);
  }
}

void VMControllerManager::createVelmoraW5(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraW5>(device), device);
}

void VMControllerManager::createVelmoraVex(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraVex>(device), device);
}

void VMControllerManager::createVelmoraNVex(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraNVex>(device), device);
}

void VMControllerManager::createVelmoraNVex2(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraNVex2>(device), device);
}

void VMControllerManager::createVelmoraQ1(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraQ1>(device), device);
}

void VMControllerManager::createRQT_Q1(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<RQT_Q1>(device), device);
}

void VMControllerManager::createRQT_Q3(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<RQT_Q3>(device), device);
}

void VMControllerManager::createBrio(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraBrio>(device), device);
}

void VMControllerManager::createBrio2(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraBrio2>(device), device);
}

void VMControllerManager::createVelmoraOpal(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraOpal>(device), device);
}

void VMControllerManager::createDusk(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraDusk>(device), device);
}

void VMControllerManager::createLark1(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraLark1>(device), device);
}

void VMControllerManager::createFern(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraFern>(device), device);
}

void VMControllerManager::createWisp(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraWisp>(device), device);
}

void VMControllerManager::createVMBoot(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<VelmoraVMBOOT>(device), device);
}

void VMControllerManager::createSUBOR(const std::shared_ptr<VMNewBLEDevice>& device) {
  createNGHidController(
      {{"name", device->peripheral()->name().value_or("")}, {"address", kSUBORAddress}, {"brand", kSUBORBrand}});
}

void VMControllerManager::createGKVex(const std::shared_ptr<VMNewBLEDevice>& device) {
  adopt(VMController::create<GKVex>(device), device);
}

void VMControllerManager::createLenovoGW8(const std::shared_ptr<VMNewBLEDevice>& device) {
  auto model = LenovoGW8::create(device);
  model->setBrand("Lenovo");
  model->setControllerName(device->peripheral()->name().value_or(""));
  model->setDelegate(std::static_pointer_cast<VMControllerDelegate>(shared_from_this()));
  connectedLenovoBLEControllers_.push_back(model);
  if (auto d = delegate()) d->VMControllerDidCreated(controllerInfo(*model));
}

void VMControllerManager::adopt(const std::shared_ptr<VMController>& model,
                                const std::shared_ptr<VMNewBLEDevice>& device) {
  model->setBrand("Velmora");
  model->setControllerName(device->peripheral()->name().value_or(""));
  model->setDelegate(std::static_pointer_cast<VMControllerDelegate>(shared_from_this()));
  connectedVMBLEControllers_.push_back(model);
  if (auto d = delegate()) d->VMControllerDidCreated(controllerInfo(*model));
}

plat::Json VMControllerManager::controllerInfo(const SuperController& model) {
  return {{"controllerName", model.controllerName()},
          {"deviceId", model.uuid()},
          {"brand", model.brand()},
          {"connectType", model.connectType()}};
}

void VMControllerManager::removeVMController(const std::shared_ptr<VMNewBLEDevice>& device) {
  if (!device) return;
  auto model = device->controller_belong();
  if (!model) return;
  model->willRemoveController();
  const plat::Json info = controllerInfo(*model);
  std::erase(connectedVMBLEControllers_, model);
  // A name with the test texts of two rows makes two models on one record,
  // and the record names only the last. It passes to the one still listed,
  // so that the next removal of the record takes that one: otherwise the
  // same model would be reported gone twice and the other stay listed for
  // good, keeping every later controller out.
  const auto sharer = std::find_if(connectedVMBLEControllers_.rbegin(), connectedVMBLEControllers_.rend(),
                                   [&](const auto& listed) { return listed->btManager()->device() == device; });
  device->setController_belong(sharer != connectedVMBLEControllers_.rend() ? *sharer : nullptr);
  if (auto d = delegate()) d->VMControllerDidRemoved(info);
}

std::shared_ptr<LenovoGW8> VMControllerManager::lenovoModelOf(const std::shared_ptr<VMNewBLEDevice>& device) const {
  for (const auto& listed : connectedLenovoBLEControllers_)
    if (auto model = std::dynamic_pointer_cast<LenovoGW8>(listed); model && model->device() == device) return model;
  return nullptr;
}

void VMControllerManager::removeLenovoBLEController(const std::shared_ptr<VMNewBLEDevice>& device) {
  if (!device) return;
  auto& list = connectedLenovoBLEControllers_;
  unlist(list, std::find(list.begin(), list.end(), std::static_pointer_cast<SuperController>(lenovoModelOf(device))));
}

void VMControllerManager::createNGHidController(const plat::Json& device) {
  // The capture serves every pad of this kind, so it goes on even for a pad
  // that is already listed.
  startNotifyHidEvent();
  if (!device.is_object()) return;
  auto model = VelmoraHidController::create();
  model->setDelegate(std::static_pointer_cast<VMControllerDelegate>(shared_from_this()));
  model->setControllerName(plat::stringFor(device, "name"));
  model->setMac_address(plat::stringFor(device, "address"));
  model->setBrand(plat::stringFor(device, "brand"));
  for (const auto& listed : connectedNGHidControllers_)
    if (std::static_pointer_cast<VelmoraHidController>(listed)->mac_address() == model->mac_address()) return;
  connectedNGHidControllers_.push_back(model);
  if (auto d = delegate()) d->VMControllerDidCreated(controllerInfo(*model));
}

void VMControllerManager::removeNGHidController(const plat::Json& device) {
  if (!device.is_object()) return;
  const std::string address = plat::stringFor(device, "address");
  auto& list = connectedNGHidControllers_;
  unlist(list, std::find_if(list.begin(), list.end(), [&](const auto& model) {
           return std::static_pointer_cast<VelmoraHidController>(model)->mac_address() == address;
         }));
}

void VMControllerManager::createMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                                              const std::string& brand) {
  auto model = MFIController::create();
  model->setDelegate(std::static_pointer_cast<VMControllerDelegate>(shared_from_this()));
  model->setMfiController(controller);
  model->setBrand(brand);
  connectedMFIControllers_.push_back(model);
  if (auto d = delegate()) d->VMControllerDidCreated(controllerInfo(*model));
}

void VMControllerManager::removeMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                                              const std::string& /*brand*/) {
  auto& list = connectedMFIControllers_;
  unlist(list, std::find_if(list.begin(), list.end(), [&](const auto& model) {
           return std::static_pointer_cast<MFIController>(model)->controller() == controller;
         }));
}

void VMControllerManager::unlist(std::vector<std::shared_ptr<SuperController>>& list,
                                 std::vector<std::shared_ptr<SuperController>>::iterator it) {
  if (it == list.end()) return;
  const plat::Json info = controllerInfo(**it);
  list.erase(it);
  if (auto d = delegate()) d->VMControllerDidRemoved(info);
}

void VMControllerManager::collectBrioTestData(std::function<void(const std::string&)> dataBlock,
                                              std::function<void(const std::string&)> failure,
                                              std::function<void()> success) {
  const auto fits = [](const std::string& name) {
    return name.find("Brio") != std::string::npos || name.find("Lark1") != std::string::npos;
  };
  const auto it = std::find_if(connectedVMBLEControllers_.begin(), connectedVMBLEControllers_.end(),
                               [&](const auto& model) { return fits(model->controllerName()); });
  if (it == connectedVMBLEControllers_.end()) {
    if (failure) failure("BRIO设备未连接上");
    return;
  }
  // Only the TI-chip models can run the test.
  if (auto ti = std::dynamic_pointer_cast<VelmoraTiController>(*it))
    ti->startCollectData(std::move(dataBlock), std::move(failure), std::move(success));
  else
    plat::logLine("VMControllerManager: no connection-interval test on " + (*it)->controllerName());
}

void VMControllerManager::setTouchpadMode(std::int64_t mode) {
  if (mode != 0 && mode != 1) return;
  for (const auto& model : connectedVMBLEControllers_) {
    if (model->className() != "VelmoraDusk") continue;
    const auto& device = model->btManager()->device();
    if (!device) continue;
    if (mode == 0)
      VMReqController::reqTouchPadPointMode(device->peripheral(), device->SEND_characteristic());
    else
      VMReqController::reqTouchPadOffsetMode(device->peripheral(), device->SEND_characteristic());
  }
}

void VMControllerManager::upDateDevice(const std::shared_ptr<VMNewBLEDevice>& device, const plat::ble::Data& data) {
  if (!device) return;
  if (auto model = device->controller_belong()) model->startUpadateDeviceWithUpdata(data);
}

void VMControllerManager::setCJZCkeymap(const plat::ble::Data& keymap) {
  for (const auto& model : connectedVMBLEControllers_) model->btManager()->setCJZCKeymap(keymap);
}

void VMControllerManager::reqCJZCkeymap() {
  for (const auto& model : connectedVMBLEControllers_) model->btManager()->reqCJZCkeymap();
}

void VMControllerManager::VMMouseDPIChange(const std::string& dpi, const std::shared_ptr<VMController>& controller) {
  if (auto d = delegate()) d->VMMouseDPIChange(dpi, controller);
}

void VMControllerManager::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  if (auto d = delegate()) d->onVMEvent(event);
}

void VMControllerManager::VMTouchPadModeChange(std::int64_t mode, const std::shared_ptr<VMController>& controller) {
  if (auto d = delegate()) d->VMTouchPadModeChange(mode, controller);
}

void VMControllerManager::onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) {
  if (auto d = delegate()) d->onVMDeviceInfoWithController(controller);
}

void VMControllerManager::VMUpdateProgress(float progress, const std::shared_ptr<VMController>& controller,
                                           std::int64_t state) {
  if (auto d = delegate()) d->VMUpdateProgress(progress, controller, state);
}

void VMControllerManager::VMUpdateSuccesse(const std::shared_ptr<VMController>& controller) {
  if (auto d = delegate()) d->VMUpdateSuccesse(controller);
}

void VMControllerManager::VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) {
  if (auto d = delegate()) d->VMUpdateFail(code, controller);
}

void VMControllerManager::VMRecvCJZCkeymap(const plat::ble::Data& keymap) {
  if (auto d = delegate()) d->VMRecvCJZCkeymap(keymap);
}

void VMControllerManager::VMOnCJZCkeymapSetSuccess() {
  if (auto d = delegate()) d->VMOnCJZCkeymapSetSuccess();
}
