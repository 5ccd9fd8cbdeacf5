#include "SDK4iOS/VMGameController/HID/VMHIDManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/runtime/DynamicLibrary.h"

namespace {

// The framework is private to the system: its names are kept reversed and
// turned round just before use.
constexpr const char* kFrameworkPathReversed = "krowemarf.kniLcissalC/skrowemarFetavirP/yrarbiL/metsyS/";
constexpr const char* kLoadSymbolReversed = "daoLkrowemarFKLC";
constexpr const char* kManagerClassReversed = "reganaMhtooteulBKLC";
constexpr const char* kAvailabilityReversed = "noitacifitoNdegnahCytilibaliavAhtooteulBKLC";
constexpr const char* kStatusReversed = "noitacifitoNdegnahCsutatSnoitcennoChtooteulBKLC";
constexpr const char* kConnectReversed = "noitacifitoNsseccuStcennoCeciveDhtooteulBKLC";
constexpr const char* kDisconnectReversed = "noitacifitoNsseccuStcennocsiDeciveDhtooteulBKLC";

using ObjectList = std::vector<std::shared_ptr<plat::Object>>;

// The watcher's file-level state in one process.
struct BluetoothWatch {
  std::shared_ptr<plat::Object> bTMgrInstance;
  int times = 0;
};

BluetoothWatch& watch() { return *plat::Process::current().singleton<BluetoothWatch>(); }

bool watcherOff(const std::string& what) {
  plat::log("Classic Bluetooth watcher is off: %@", {what});
  return false;
}

std::optional<std::string> deviceText(plat::Object* device, const char* selector) {
  plat::Runtime& rt = plat::Process::current().runtime();
  if (!device || !rt.respondsTo(device->className(), selector)) return std::nullopt;
  return rt.send<std::string()>(device, selector);
}

// {"name", "address"}, or none for a device that does not tell both.
std::optional<plat::Json> deviceRecord(plat::Object* device) {
  const auto name = deviceText(device, "name");
  const auto address = deviceText(device, "address");
  if (!name || !address) return std::nullopt;
  return plat::Json{{"name", *name}, {"address", *address}};
}

bool isBrandPad(const plat::Json& record) {
  return VMControllerNameManager::isTrueHIDDeviceWithName(record["name"].get<std::string>());
}

// One {"name", "address", "brand"} per name of the new-gamepad list found in
// the device's name, brand by brand.
plat::Json otherMakersRecords(const plat::Json& record) {
  plat::Json found = plat::Json::array();
  const std::string name = record["name"].get<std::string>();
  const plat::Json lists = VMOtherDeviceNameList::shareInstance()->ngNameList();
  for (const auto& [brand, names] : lists.items()) {
    if (!names.is_array()) continue;
    for (const auto& listed : names) {
      if (!listed.is_string() || name.find(listed.get<std::string>()) == std::string::npos) continue;
      plat::Json entry = record;
      entry["brand"] = brand;
      found.push_back(std::move(entry));
    }
  }
  return found;
}

ObjectList connectedDevices() {
  const auto& manager = watch().bTMgrInstance;
  if (!manager) return {};
  return plat::Process::current().runtime().send<ObjectList()>(manager.get(), "connectedDevices");
}

}  // namespace

VMHIDManager::VMHIDManager() : plat::Object("VMHIDManager") {}

std::shared_ptr<VMHIDManager> VMHIDManager::sharedInstance() {
  auto& process = plat::Process::current();
  if (auto existing = process.existing<VMHIDManager>()) return existing;
  auto made = process.singleton<VMHIDManager>([] { return std::shared_ptr<VMHIDManager>(new VMHIDManager()); });
  made->hidStateListenTimer_ = plat::Timer::scheduled(kPollInterval, made, &VMHIDManager::onPoll, /*repeats=*/true);
  made->addBluetoothNotification();
  made->isPrivateLibLoad_ = loadBluetoothManager();
  return made;
}

bool VMHIDManager::loadBluetoothManager() {
  BluetoothWatch& state = watch();
  state.bTMgrInstance = nullptr;
  const auto framework =
      plat::DynamicLibrary::open(DataHandle::reversedString(kFrameworkPathReversed), plat::DynamicLibrary::kBindNow);
  if (!framework) return watcherOff("the Bluetooth framework is missing");
  const std::string loadName = DataHandle::reversedString(kLoadSymbolReversed);
  const auto* load = framework->symbol<void()>(loadName);
  if (!load) return watcherOff(loadName + " not found");
  (*load)();
  plat::Runtime& rt = plat::Process::current().runtime();
  const std::string manager = DataHandle::reversedString(kManagerClassReversed);
  if (!rt.hasClass(manager)) return watcherOff(manager + " not found");
  if (!rt.respondsTo(manager, "sharedInstance", plat::Side::Class)) return watcherOff("sharedInstance not found");
  for (const char* selector : {"enabled", "connectedDevices"})
    if (!rt.respondsTo(manager, selector)) return watcherOff(std::string(selector) + " not found");
  state.bTMgrInstance = rt.sendClass<std::shared_ptr<plat::Object>()>(manager, "sharedInstance");
  if (!state.bTMgrInstance) return watcherOff("no manager");
  return true;
}

void VMHIDManager::listenHIDEnableState() {
  if (getBluetoothEnableStatus()) {
    hidState_ = 1;
    if (hidStateListenTimer_) hidStateListenTimer_->invalidate();
    hidStateListenTimer_ = nullptr;
    initNGHidDeviceBeforeLaunch();
    return;
  }
  if (++watch().times >= kPollLimit) {
    hidState_ = 2;
    if (hidStateListenTimer_) hidStateListenTimer_->invalidate();
    hidStateListenTimer_ = nullptr;
  }
}

void VMHIDManager::addBluetoothNotification() {
  auto center = plat::NotificationCenter::defaultCenter();
  const auto self = shared_from_this();
  center->addObserver(self, &VMHIDManager::bluetoothAvailabilityChanged,
                      DataHandle::reversedString(kAvailabilityReversed));
  center->addObserver(self, &VMHIDManager::bluetoothConnectionStatusChanged,
                      DataHandle::reversedString(kStatusReversed));
  center->addObserver(self, &VMHIDManager::bluetoothDeviceConnectSuccess, DataHandle::reversedString(kConnectReversed));
  center->addObserver(self, &VMHIDManager::bluetoothDeviceDisconnectSuccess,
                      DataHandle::reversedString(kDisconnectReversed));
}

void VMHIDManager::initNGHidDeviceBeforeLaunch() {
  auto registry = registry_.lock();
  if (!registry) return;
  for (const auto& device : getAllConnectedNGHIDDevices()) {
    rememberNGDevice(device);
    registry->createNGHidController(device);
  }
}

void VMHIDManager::rememberNGDevice(const plat::Json& entry) {
  if (std::find(ngConnectedDevices_.begin(), ngConnectedDevices_.end(), entry) == ngConnectedDevices_.end())
    ngConnectedDevices_.push_back(entry);
}

void VMHIDManager::reportNGDevicesGone(const plat::Json& entries) {
  if (entries.empty()) return;
  auto& list = ngConnectedDevices_;
  for (const auto& entry : entries) {
    const auto address = entry["address"];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const plat::Json& listed) { return listed["address"] == address; }),
               list.end());
  }
  // Whatever the pad held stays held otherwise: its key-up messages will not come.
  hidReleaseHeldInput();
  if (auto d = delegate())
    for (const auto& entry : entries) d->hidManagerDidDisconnectNGDeviceSuccess(entry);
}

void VMHIDManager::bluetoothAvailabilityChanged(const plat::Notification&) {
  auto d = delegate();
  if (!d) return;
  plat::Json found = plat::Json::array();
  plat::Json others = plat::Json::array();
  for (const auto& device : connectedDevices()) {
    const auto record = deviceRecord(device.get());
    if (!record) continue;
    if (!isBrandPad(*record)) {
      for (auto& entry : otherMakersRecords(*record)) others.push_back(std::move(entry));
      continue;
    }
    found.push_back(*record);
    // Listed once, as on connection: the list would otherwise grow with
    // every availability change.
    if (!isHidConnectedVelmoraDevicesMutableArrayHave(*record)) hidConnectedVelmoraDevices_.push_back(*record);
  }
  // The framework reports no disconnection when Bluetooth goes off, and no
  // connection when it comes back on with the pads.
  plat::Json gone = plat::Json::array();
  for (const auto& listed : ngConnectedDevices_) {
    const bool stillThere = std::any_of(others.begin(), others.end(),
                                        [&](const plat::Json& entry) { return entry["address"] == listed["address"]; });
    if (!stillThere) gone.push_back(listed);
  }
  reportNGDevicesGone(gone);
  for (const auto& entry : others) {
    if (std::find(ngConnectedDevices_.begin(), ngConnectedDevices_.end(), entry) != ngConnectedDevices_.end()) continue;
    rememberNGDevice(entry);
    d->hidManagerDidConnectNGDeviceSuccess(entry);
  }
  d->hidManagerDidAvailabilityChanged(found);
}

void VMHIDManager::bluetoothDeviceConnectSuccess(const plat::Notification& notification) {
  auto d = delegate();
  const auto record = deviceRecord(notification.object.object<plat::Object>().get());
  if (!d || !record) return;
  if (isBrandPad(*record)) {
    if (!isHidConnectedVelmoraDevicesMutableArrayHave(*record)) hidConnectedVelmoraDevices_.push_back(*record);
    d->hidManagerDidConnectVMDeviceSuccess(*record);
    return;
  }
  for (const auto& entry : otherMakersRecords(*record)) {
    rememberNGDevice(entry);
    d->hidManagerDidConnectNGDeviceSuccess(entry);
  }
}

void VMHIDManager::bluetoothDeviceDisconnectSuccess(const plat::Notification& notification) {
  auto d = delegate();
  const auto record = deviceRecord(notification.object.object<plat::Object>().get());
  if (!record) return;
  if (!isBrandPad(*record)) {
    // Released even without a delegate: the capture serves the game anyway.
    reportNGDevicesGone(otherMakersRecords(*record));
    return;
  }
  if (!d) return;
  if (isHidConnectedVelmoraDevicesMutableArrayHave(*record)) {
    auto& list = hidConnectedVelmoraDevices_;
    list.erase(std::remove(list.begin(), list.end(), *record), list.end());
  }
  d->hidManagerDidDisconnectVMDeviceSuccess(*record);
}

void VMHIDManager::bluetoothConnectionStatusChanged(const plat::Notification&) {
  if (auto d = delegate()) d->hidManagerDidConnectionStatusChanged(kConnectionStatusText);
}

bool VMHIDManager::isHidConnectedVelmoraDevicesMutableArrayHave(const plat::Json& device) const {
  const auto address = device.find("address");
  if (address == device.end()) return false;
  for (const auto& entry : hidConnectedVelmoraDevices_)
    if (entry.value("address", plat::Json()) == *address) return true;
  return false;
}

bool VMHIDManager::getBluetoothEnableStatus() const {
  const auto& manager = watch().bTMgrInstance;
  return manager && plat::Process::current().runtime().send<bool()>(manager.get(), "enabled");
}

plat::Json VMHIDManager::getAllConnectedVelmoraDevices() const {
  plat::Json found = plat::Json::array();
  if (!getBluetoothEnableStatus()) return found;
  for (const auto& device : connectedDevices()) {
    const auto record = deviceRecord(device.get());
    if (record && isBrandPad(*record)) found.push_back(*record);
  }
  return found;
}

plat::Json VMHIDManager::getAllConnectedNGHIDDevices() const {
  plat::Json found = plat::Json::array();
  if (hidState_ != 1) return found;
  for (const auto& device : connectedDevices()) {
    const auto record = deviceRecord(device.get());
    if (!record) continue;
    for (auto& entry : otherMakersRecords(*record)) found.push_back(std::move(entry));
  }
  return found;
}
