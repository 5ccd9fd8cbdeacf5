#include "SDK4iOS/VMGameController/VMGameControllerManager.h"

#include <algorithm>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "SDK4iOS/VMGameController/HID/VMTools.h"
#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"

namespace {

void registerFacade(plat::Process& process) { process.runtime().registerClass("VMGameControllerManager"); }
const plat::ProcessStartHook kRegisterFacade(registerFacade);

// What the policy and the retry loop count for the whole process: a new
// process starts them again, as everything else.
struct ProcessCounts {
  std::int32_t scanFailures = 0;
  bool notifiedBLENotEnable = false;
  std::int64_t firstSeenGamepads = 0;
  std::int64_t firstSeenMice = 0;
};

ProcessCounts& counts() { return *plat::Process::current().singleton<ProcessCounts>(); }

bool isBootHostApp() {
  const std::string& id = plat::Process::current().bundleIdentifier();
  return std::any_of(std::begin(VMGameControllerManager::kBootHostApps),
                     std::end(VMGameControllerManager::kBootHostApps), [&](const char* app) { return id == app; });
}

}  // namespace

VMGameControllerManager::VMGameControllerManager() : plat::Object("VMGameControllerManager") {}

std::shared_ptr<VMGameControllerManager> VMGameControllerManager::sharedManager() {
  auto& process = plat::Process::current();
  if (auto existing = process.existing<VMGameControllerManager>()) return existing;
  auto made = process.singleton<VMGameControllerManager>(
      [] { return std::shared_ptr<VMGameControllerManager>(new VMGameControllerManager()); });
  // Set up after it is listed, so that whatever the set-up reaches finds
  // this one rather than making a second.
  made->init();
  return made;
}

void VMGameControllerManager::init() {
  plat::log("VMBTSDK Version is %.2f", {kSDKVersion});
  VMOtherDeviceNameList::shareInstance()->initNameList();
  const auto self = shared_from_this();
  controllerManager_ = VMControllerManager::sharedStore();
  controllerManager_->setDelegate(std::static_pointer_cast<VMControllerManagerDelegate>(self));
  bleManager_ = VMNewBLEManager::sharedInstance();
  bleManager_->setDelegate(std::static_pointer_cast<VMNewBLEManagerDelegate>(self));
  // The cursor window is made key (and hidden at once) as it is built; a
  // hidden key window would keep the keyboard and the popovers from the
  // game's window, so the window that had the key status gets it back.
  const auto keyWindow = plat::Application::sharedApplication()->keyWindow();
  mouseCtrl_ = std::make_unique<VMMouseController>();
  if (keyWindow) keyWindow->makeKeyWindow();
  mouseCtrl_->hiddenMouse();
  mouseIsHidden_ = true;
  hidManager_ = VMHIDManager::sharedInstance();
  hidManager_->setDelegate(std::static_pointer_cast<VMHIDManagerDelegate>(self));
  hidManager_->setRegistry(std::static_pointer_cast<VMHIDControllerRegistry>(controllerManager_));
  MFIControllerManager::sharedStore()->setRegistry(std::static_pointer_cast<MFIControllerRegistry>(controllerManager_));
  initHIDHandle(controllerManager_->keyRecvHidController());
}

bool VMGameControllerManager::getBluetoothAvailable() const {
  return bleManager_->isEnable() && hidManager_->hidState() == 1;
}

// --- Scanning ----------------------------------------------------------------

void VMGameControllerManager::startConnectController() {
  if (bleManager_->isScanningDevices()) bleManager_->stopScanVelmoraDevices();
  // Each attempt runs on the main queue, where the central and the policy
  // live, so nothing here races the main thread.
  plat::mainQueue().async([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->retryScan();
  });
}

void VMGameControllerManager::retryScan() {
  // Something else got scanning running: this loop is done.
  if (bleManager_->isScanningDevices()) return;
  if (bleManager_->startScanVelmoraDevices()) {
    deviceNeedConnect_ = true;
    return;
  }
  ProcessCounts& process = counts();
  const std::int32_t failuresBefore = process.scanFailures++;
  if (failuresBefore == kNotifyAfterFailures && !process.notifiedBLENotEnable) {
    process.notifiedBLENotEnable = true;
    plat::NotificationCenter::defaultCenter()->post(kBLENotEnableNotification);
  }
  plat::mainQueue().after(kRetryInterval, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->retryScan();
  });
}

void VMGameControllerManager::stopScanAndDisConnectController() {
  if (bleManager_->isScanningDevices()) bleManager_->stopScanVelmoraDevices();
  const auto controllers = controllerManager_->connectedVMBLEControllers();
  for (const auto& model : controllers)
    if (const auto& device = model->btManager()->device()) bleManager_->disconnectVelmoraDevice(device->peripheral());
  deviceNeedConnect_ = false;
}

// --- The connection policy -------------------------------------------------------

void VMGameControllerManager::requestConnection(const std::shared_ptr<VMNewBLEDevice>& device) {
  // A request the central refuses (the device already busy, the radio off)
  // starts nothing that would ever end: marking it under way would block
  // the policy for good.
  if (!bleManager_->connectVelmoraDevice(device->peripheral())) return;
  isConnectingDevice_ = true;
  connectingPeripheral_ = device->peripheral();
  const std::uint64_t attempt = ++connectionAttempts_;
  plat::mainQueue().after(kConnectReadyTimeout, [weak = weak_from_this(), attempt] {
    if (auto self = weak.lock()) self->connectionTimedOut(attempt);
  });
}

void VMGameControllerManager::connectionTimedOut(std::uint64_t attempt) {
  if (!isConnectingDevice_ || attempt != connectionAttempts_) return;
  const auto peripheral = connectingPeripheral_;
  plat::log("VMGameControllerManager: %@ was not ready %.0f s after the connection was asked for; disconnected",
            {peripheral->name().value_or(peripheral->identifier()), kConnectReadyTimeout});
  bleManager_->disconnectVelmoraDevice(peripheral);
  endConnectionAttempt();
  passedOver_ = peripheral;
  plat::mainQueue().after(kPassOverAfterTimeout, [weak = weak_from_this(), peripheral] {
    if (auto self = weak.lock(); self && self->passedOver_ == peripheral) self->passedOver_ = nullptr;
  });
}

void VMGameControllerManager::endConnectionAttempt() {
  isConnectingDevice_ = false;
  connectingPeripheral_ = nullptr;
}

bool VMGameControllerManager::systemKnows(const std::shared_ptr<VMNewBLEDevice>& device,
                                          const std::string& name) const {
  const auto expected = VMTools::VMToolsHIDEncryptAddressStringByArray(hidManager_->getAllConnectedVelmoraDevices());
  if (std::find(expected.begin(), expected.end(), name) != expected.end()) return true;
  const auto known = bleManager_->getBlePeripheralsList();
  return std::find(known.begin(), known.end(), device->peripheral()) != known.end();
}

void VMGameControllerManager::didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& device) {
  if (!device || !device->peripheral()) return;
  // 1, 2: one brand BLE controller at a time, one connection at a time.
  if (!controllerManager_->connectedVMBLEControllers().empty()) return;
  if (isConnectingDevice_) return;
  if (device->peripheral() == passedOver_) return;
  // 3.
  const auto& advertised = device->peripheral()->name();
  if (!advertised || advertised->empty()) return;
  const std::string& name = *advertised;
  const bool systemInfo = hidManager_->isPrivateLibLoad() && hidManager_->hidState() == 1;

  if (device->bleVersion() == "4.0") {
    // 4: the TI generation only once the system itself has connected it.
    const auto& connected = bleManager_->getBle40ConnectedDeviceList();
    if (std::find(connected.begin(), connected.end(), device) != connected.end()) requestConnection(device);
  } else if (device->bleVersion() == "3.0") {
    // 5: the first generation, when the system lists the pad's classic side;
    // without usable system information, the first of each kind on sight.
    const auto firstGeneration = [&](bool matches, std::int64_t& firstSeen) {
      if (!matches) return;
      if (systemInfo) {
        if (systemKnows(device, name)) requestConnection(device);
      } else if (hidManager_->hidState() == 2 && firstSeen <= 0) {
        requestConnection(device);
        ++firstSeen;
      }
    };
    firstGeneration(VMControllerNameManager::isGamepadWithName(name), counts().firstSeenGamepads);
    firstGeneration(VMControllerNameManager::isMouseWithName(name), counts().firstSeenMice);
  }
  // 6.
  if (name.find("VM BOOT") != std::string::npos && isBootHostApp()) requestConnection(device);
  // 7, 8: GK and SUBOR pads need the system's word.
  if ((VMControllerNameManager::isGKDeviceWithName(name) || VMControllerNameManager::isNGBLEDeviceWithName(name)) &&
      systemInfo && systemKnows(device, name))
    requestConnection(device);
}

void VMGameControllerManager::didBLEManagerEnable() {
  // Bluetooth came back (or is found on at start): the controllers of before
  // were lost with it, so a player who wanted one gets it back.
  if (deviceNeedConnect_ && !bleManager_->isScanningDevices() &&
      controllerManager_->connectedVMBLEControllers().empty())
    bleManager_->startScanVelmoraDevices();
}

void VMGameControllerManager::didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& device) {
  controllerManager_->createBLEController(device);
  if (bleManager_->isScanningDevices()) bleManager_->stopScanVelmoraDevices();
  endConnectionAttempt();
}

void VMGameControllerManager::didFailToConnectDevice(const std::shared_ptr<VMNewBLEDevice>& /*device*/,
                                                     const std::optional<plat::ble::Error>& /*error*/) {
  endConnectionAttempt();
}

void VMGameControllerManager::didDisconnectDevice(const std::shared_ptr<VMNewBLEDevice>& device,
                                                  const std::optional<plat::ble::Error>& /*error*/) {
  const auto controllers = controllerManager_->connectedVMBLEControllers();
  for (const auto& model : controllers)
    if (device && model->btManager()->device() == device) controllerManager_->removeVMController(device);
  // Lenovo pads keep their record themselves; the registry finds the one
  // that keeps this record, if any.
  if (device && !controllerManager_->connectedLenovoBLEControllers().empty())
    controllerManager_->removeLenovoBLEController(device);
  // The device the policy was connecting is gone before it was ready: the
  // central reports that as a disconnection, not a failure, and without this
  // the policy would wait for it for ever.
  if (isConnectingDevice_ && device && device->peripheral() == connectingPeripheral_) endConnectionAttempt();
  if (controllerManager_->connectedVMBLEControllers().empty() && deviceNeedConnect_)
    bleManager_->startScanVelmoraDevices();
}

void VMGameControllerManager::didReceiveData(const plat::ble::Data& data, const std::string& characteristicUUID,
                                             const std::shared_ptr<VMNewBLEDevice>& device) {
  controllerManager_->setBleData(data, characteristicUUID, device);
}

// --- The keyboard channel ----------------------------------------------------------

void VMGameControllerManager::hidManagerDidConnectNGDeviceSuccess(const plat::Json& device) {
  controllerManager_->createNGHidController(device);
}

void VMGameControllerManager::hidManagerDidDisconnectNGDeviceSuccess(const plat::Json& device) {
  controllerManager_->removeNGHidController(device);
}

// --- Operations passed on ------------------------------------------------------------

void VMGameControllerManager::updateTiDevice(const std::string& deviceId, const plat::ble::Data& imageA,
                                             const plat::ble::Data& imageB) {
  const auto controllers = controllerManager_->connectedVMBLEControllers();
  for (const auto& model : controllers) {
    if (model->uuid() != deviceId) continue;
    if (auto ti = std::dynamic_pointer_cast<VelmoraTiController>(model))
      ti->startUpdateWithDataA(imageA, imageB);
    else
      plat::logLine("VMGameControllerManager: no TI image update on " + model->controllerName());
  }
}

void VMGameControllerManager::updateDevice(const std::string& deviceId, const plat::ble::Data& firmware) {
  const auto controllers = controllerManager_->connectedVMBLEControllers();
  for (const auto& model : controllers)
    if (model->uuid() == deviceId) controllerManager_->upDateDevice(model->btManager()->device(), firmware);
}

plat::Json VMGameControllerManager::connectedControllerInfo() const {
  plat::Json list = plat::Json::array();
  for (const auto& model : controllerManager_->connectedVMBLEControllers()) {
    plat::Json info = {{"controllerName", model->controllerName()},
                       {"connectType", model->connectType()},
                       {"deviceId", model->uuid()},
                       {"brand", model->brand()}};
    const auto& device = model->btManager()->device();
    const auto rssi = device && device->peripheral() ? device->peripheral()->RSSI() : std::nullopt;
    info["rssi"] = rssi ? plat::Json(*rssi) : plat::Json("NULL");
    const VMDeviceInfoModel empty;
    const VMDeviceInfoModel& facts = model->deviceInfoModel() ? *model->deviceInfoModel() : empty;
    info["firmwareVersion"] = facts.firmwareVersion();
    info["serialNumber"] = facts.serialNumber();
    info["controllChip"] = facts.controllChip();
    info["forceUpdate"] = facts.forceUpdate();
    list.push_back(std::move(info));
  }
  for (const auto* others :
       {&controllerManager_->connectedLenovoBLEControllers(), &controllerManager_->connectedNGHidControllers(),
        &controllerManager_->connectedMFIControllers()})
    for (const auto& model : *others) list.push_back(VMControllerManager::controllerInfo(*model));
  return list;
}

void VMGameControllerManager::setMouseIsHidden(bool hidden) {
  if (hidden == mouseIsHidden_) return;
  if (hidden)
    mouseCtrl_->hiddenMouse();
  else
    mouseCtrl_->showMouse();
  mouseIsHidden_ = hidden;
}

void VMGameControllerManager::collectBrioTestData(std::function<void(const std::string&)> dataBlock,
                                                  std::function<void(const std::string&)> failure,
                                                  std::function<void()> success) {
  controllerManager_->collectBrioTestData(std::move(dataBlock), std::move(failure), std::move(success));
}

void VMGameControllerManager::setTouchpadMode(std::int64_t mode) { controllerManager_->setTouchpadMode(mode); }

void VMGameControllerManager::setCJZCkeymap(const plat::ble::Data& keymap) {
  controllerManager_->setCJZCkeymap(keymap);
}

void VMGameControllerManager::reqCJZCkeymap() { controllerManager_->reqCJZCkeymap(); }

// --- The registry's callbacks, onto the delegate -----------------------------------

bool VMGameControllerManager::onMainQueue() {
  const auto& loop = plat::dispatcher();
  return loop.isLoopThread() && loop.currentQueue() == plat::QueueId::Main;
}

template <class Call>
void VMGameControllerManager::tell(Call call) const {
  if (onMainQueue()) {
    if (auto d = delegate_.lock()) call(*d);
    return;
  }
  plat::mainQueue().async([weak = delegate_, call = std::move(call)] {
    if (auto d = weak.lock()) call(*d);
  });
}

void VMGameControllerManager::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  // Every event of every controller comes here: on the main queue it goes on
  // as it is, without a copy for a block.
  if (onMainQueue()) {
    if (auto d = delegate_.lock()) d->onVMEvent(event);
    return;
  }
  tell([event](VMGameControllerManagerDelegate& d) { d.onVMEvent(event); });
}

void VMGameControllerManager::onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) {
  if (!controller) return;
  tell([id = controller->uuid()](VMGameControllerManagerDelegate& d) { d.onVMDeviceInfoWithdeviceId(id); });
}

void VMGameControllerManager::VMControllerDidCreated(const plat::Json& info) {
  tell([info](VMGameControllerManagerDelegate& d) { d.didControllerConnected(info); });
}

void VMGameControllerManager::VMControllerDidRemoved(const plat::Json& info) {
  tell([info](VMGameControllerManagerDelegate& d) { d.didControllerDisconnected(info); });
}

void VMGameControllerManager::VMUpdateProgress(float progress, const std::shared_ptr<VMController>& controller,
                                               std::int64_t state) {
  const std::string id = controller ? controller->uuid() : std::string();
  tell([=](VMGameControllerManagerDelegate& d) { d.updateProgress(progress, id, state); });
}

void VMGameControllerManager::VMUpdateSuccesse(const std::shared_ptr<VMController>& controller) {
  const std::string id = controller ? controller->uuid() : std::string();
  tell([id](VMGameControllerManagerDelegate& d) { d.updateSuccesse(id); });
}

void VMGameControllerManager::VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) {
  tell([code, controller](VMGameControllerManagerDelegate& d) { d.updateFail(code, controller); });
}

void VMGameControllerManager::VMRecvCJZCkeymap(const plat::ble::Data& keymap) {
  tell([keymap](VMGameControllerManagerDelegate& d) { d.onCJZCKeymap(keymap); });
}

void VMGameControllerManager::VMOnCJZCkeymapSetSuccess() {
  tell([](VMGameControllerManagerDelegate& d) { d.onCJZCkeymapSetSuccess(); });
}
