#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"

#include <algorithm>
#include <string_view>

#include "SDK4iOS/VMGameController/Names/VMControllerNameManager.h"
#include "SDK4iOS/VMGameController/Utils/AsciiCase.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"

using plat::ble::Characteristic;
using plat::ble::ManagerState;
using plat::ble::PeripheralState;
using plat::ble::UUID;

namespace {
// The system-connected search, in this order: which service to ask for, which
// name class (systemBLEDeviceTypeWithName) to keep, which device type to give.
// Rows 3 and 5 name one UUID in two spellings; the name class tells them apart.
struct SearchRow {
  const char* service;
  VMSystemBLEDeviceType nameClass;
  VMBLEDeviceType deviceType;
};
constexpr SearchRow kSearch[] = {
    {"fff0", VMSystemBLEDeviceType::Brand, VMBLEDeviceType::FernWisp},
    {"ff00", VMSystemBLEDeviceType::Brand, VMBLEDeviceType::TIChip},
    {"91680001-1111-6666-8888-0123456789ab", VMSystemBLEDeviceType::Lenovo, VMBLEDeviceType::Lenovo},
    {"E38E721E-36E0-4A99-9256-C5A8D46F3DA6", VMSystemBLEDeviceType::GK, VMBLEDeviceType::GK},
    {"91680001-1111-6666-8888-0123456789AB", VMSystemBLEDeviceType::SUBOR, VMBLEDeviceType::SUBOR},
};

// What the central does with a characteristic of each role. A characteristic
// takes the first role whose UUID it carries.
enum class OnDiscovery { Nothing, Notify, ReadOnce };
struct Role {
  const std::string& (VMNewBLEDevice::*uuid)() const;
  void (VMNewBLEDevice::*store)(VMNewBLEDevice::Characteristic);  // null: not kept
  OnDiscovery action;
};
const Role kRoles[] = {
    {&VMNewBLEDevice::SEND_UUID, &VMNewBLEDevice::setSEND_characteristic, OnDiscovery::Nothing},
    {&VMNewBLEDevice::NEW_READWRITE_COMMUNICATIONMODE_UUID,
     &VMNewBLEDevice::setNEW_READWRITE_COMMUNICATIONMODE_characteristic, OnDiscovery::Nothing},
    {&VMNewBLEDevice::RECEIVE_UUID, &VMNewBLEDevice::setRECEIVE_characteristic, OnDiscovery::Notify},
    {&VMNewBLEDevice::RECEIVE_MOUSE_UUID, &VMNewBLEDevice::setRECEIVE_MOUSE_characteristic, OnDiscovery::Notify},
    {&VMNewBLEDevice::TI_IMG_IDENTIFY_UUID, &VMNewBLEDevice::setTI_IMG_IDENTIFY_characteristic, OnDiscovery::Notify},
    {&VMNewBLEDevice::TI_IMG_BLOCK_UUID, &VMNewBLEDevice::setTI_IMG_BLOCK_characteristic, OnDiscovery::Notify},
    {&VMNewBLEDevice::GK_RECEIVE_UUID, &VMNewBLEDevice::setGK_RECEIVE_characteristic, OnDiscovery::Notify},
    {&VMNewBLEDevice::GK_DEVICEINFO_UUID, &VMNewBLEDevice::setGK_DEVICEINFO_characteristic, OnDiscovery::ReadOnce},
    {&VMNewBLEDevice::NEW_RECEIVE_GAMEPAD_UUID, &VMNewBLEDevice::setNEW_RECEIVE_GAMEPAD_characteristic,
     OnDiscovery::Notify},
    {&VMNewBLEDevice::NEW_RECEIVE_MOUSEKEYBOARD_UUID, &VMNewBLEDevice::setNEW_RECEIVE_MOUSEKEYBOARD_characteristic,
     OnDiscovery::Notify},
    {&VMNewBLEDevice::NEW_READ_DEVICEINFO_UUID, nullptr, OnDiscovery::ReadOnce},
    {&VMNewBLEDevice::NEW_READWRITE_WORKMODE_UUID, nullptr, OnDiscovery::ReadOnce},
    {&VMNewBLEDevice::NEW_READWRITE_CONNECTEPARAMETER_UUID, nullptr, OnDiscovery::ReadOnce},
};

// "0000" stands for "this type has no such characteristic" and never matches.
bool carries(const std::string& field, const Characteristic& characteristic) {
  if (field == "0000") return false;
  const auto uuid = UUID::fromString(field);
  return uuid && *uuid == characteristic.uuid();
}

// A newer record of the same peripheral takes the old one's place; the lists
// hold one record per peripheral.
void replaceOrAppend(std::vector<VMNewBLEManager::Device>& list, const VMNewBLEManager::Device& device) {
  auto same =
      std::find_if(list.begin(), list.end(), [&](const auto& d) { return d->peripheral() == device->peripheral(); });
  if (same != list.end())
    *same = device;
  else
    list.push_back(device);
}
}  // namespace

std::shared_ptr<VMNewBLEManager> VMNewBLEManager::sharedInstance() {
  return plat::Process::current().singleton<VMNewBLEManager>([] {
    std::shared_ptr<VMNewBLEManager> central(new VMNewBLEManager());
    central->setUp();
    return central;
  });
}

void VMNewBLEManager::setUp() {
  manager_ = plat::ble::CentralManager::create(weak_from_this(), {.showPowerAlert = false});
  peripheralRSSIReadTimer_ =
      plat::Timer::scheduled(kRssiInterval, shared_from_this(), &VMNewBLEManager::rssiTimerFired, true);
}

VMNewBLEManager::~VMNewBLEManager() {
  if (sysPeripheralSearchTimer_) sysPeripheralSearchTimer_->invalidate();
  if (peripheralRSSIReadTimer_) peripheralRSSIReadTimer_->invalidate();
}

double VMNewBLEManager::MachTimeToSecs(std::uint64_t ticks) { return DataHandle::MachTimeToSecs(ticks); }

// --- Scanning and the system-connected search -------------------------------

bool VMNewBLEManager::startScanVelmoraDevices() {
  if (manager_->state() != ManagerState::PoweredOn) return false;
  isScanningDevices_ = true;
  manager_->scanForPeripherals(std::nullopt, true);
  if (sysPeripheralSearchTimer_) sysPeripheralSearchTimer_->invalidate();
  // The facade may start scanning from a global queue; the timer runs on the
  // main run loop all the same.
  sysPeripheralSearchTimer_ =
      plat::Timer::scheduled(kSearchInterval, shared_from_this(), &VMNewBLEManager::searchTimerFired, true);
  return true;
}

void VMNewBLEManager::stopScanVelmoraDevices() {
  isScanningDevices_ = false;
  manager_->stopScan();
  if (sysPeripheralSearchTimer_) sysPeripheralSearchTimer_->invalidate();
  sysPeripheralSearchTimer_.reset();
}

void VMNewBLEManager::didDiscoverPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                                            const plat::Json& advertisementData, int rssi) {
  if (!peripheral->name() || !isFree(peripheral)) return;
  if (!VMControllerNameManager::isTrueBLEDeviceWithName(peripheral->name())) return;
  auto device = std::make_shared<VMNewBLEDevice>(peripheral);
  device->setAdvertisementData(advertisementData);
  device->setRSSI(rssi);
  device->setState(VMBLEDeviceState::Idle);
  replaceOrAppend(blePeripheralsList_, device);
  if (auto d = delegate()) d->didDiscoverDevicesUpdate(device);
}

void VMNewBLEManager::searchSystemConnectedDevice() {
  for (const SearchRow& row : kSearch) {
    for (const Peripheral& peripheral : manager_->retrieveConnectedPeripherals({UUID::literal(row.service)})) {
      if (!isFree(peripheral)) continue;
      // A nameless peripheral would pass the name class test (an absent name
      // counts as the brand's); nothing nameless is the brand's.
      if (!peripheral->name()) continue;
      if (VMControllerNameManager::systemBLEDeviceTypeWithName(peripheral->name()) != row.nameClass) continue;
      peripheral->setDelegate(weak_from_this());
      auto device = std::make_shared<VMNewBLEDevice>(peripheral);
      device->setRSSI(peripheral->RSSI());
      device->setDeviceType(row.deviceType);
      device->setState(VMBLEDeviceState::Idle);
      replaceOrAppend(ble40ConnectedDeviceList_, device);
      replaceOrAppend(blePeripheralsList_, device);
      if (auto d = delegate()) d->didDiscoverDevicesUpdate(device);
    }
  }
}

// --- Connections --------------------------------------------------------------

bool VMNewBLEManager::isFree(const Peripheral& peripheral) const {
  if (peripheral->state() != PeripheralState::Disconnected) return false;
  // The platform counts a link as ended as soon as it ends, and tells of the
  // end a connection event later. A record put in the place of the link's
  // own in between would be the one the end is told with, and the model of
  // the link, which holds the old record, would never be let go.
  const auto record = getDevice(peripheral);
  return !record || record->state() == VMBLEDeviceState::Idle;
}

VMNewBLEManager::Device VMNewBLEManager::getDevice(const Peripheral& peripheral) const {
  for (auto it = blePeripheralsList_.rbegin(); it != blePeripheralsList_.rend(); ++it)
    if ((*it)->peripheral() == peripheral) return *it;
  return nullptr;
}

std::vector<VMNewBLEManager::Peripheral> VMNewBLEManager::getBlePeripheralsList() const {
  std::vector<Peripheral> list;
  // The first-generation and the Fern and Wisp devices are left out.
  for (const auto& device : blePeripheralsList_) switch (device->deviceType()) {
      case VMBLEDeviceType::TIChip:
      case VMBLEDeviceType::Lenovo:
      case VMBLEDeviceType::GK:
      case VMBLEDeviceType::SUBOR:
        list.push_back(device->peripheral());
        break;
      default:
        break;
    }
  return list;
}

bool VMNewBLEManager::connectVelmoraDevice(const Peripheral& peripheral) {
  if (!peripheral) return false;
  auto device = getDevice(peripheral);
  if (manager_->state() != ManagerState::PoweredOn) return false;
  if (peripheral->state() != PeripheralState::Disconnected) return false;
  if (device && device->state() != VMBLEDeviceState::Idle) return false;
  if (device) device->setState(VMBLEDeviceState::Connecting);
  peripheral->setDelegate(weak_from_this());
  manager_->connect(peripheral);
  return true;
}

bool VMNewBLEManager::cancelConnectVelmoraDevice(const Peripheral& peripheral) {
  if (!peripheral) return false;
  auto device = getDevice(peripheral);
  if (!device || peripheral->state() != PeripheralState::Connecting || device->state() != VMBLEDeviceState::Connecting)
    return false;
  device->setState(VMBLEDeviceState::Idle);
  manager_->cancelPeripheralConnection(peripheral);
  return true;
}

bool VMNewBLEManager::disconnectVelmoraDevice(const Peripheral& peripheral) {
  if (!peripheral) return false;
  auto device = getDevice(peripheral);
  const auto state = peripheral->state();
  if (state != PeripheralState::Connecting && state != PeripheralState::Connected) return false;
  if (!device || (device->state() != VMBLEDeviceState::Connecting && device->state() != VMBLEDeviceState::Ready))
    return false;
  manager_->cancelPeripheralConnection(peripheral);
  return true;
}

void VMNewBLEManager::didConnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral) {
  auto device = getDevice(peripheral);
  if (!device) return;
  device->setState(VMBLEDeviceState::Connecting);
  peripheral->discoverServices();
}

void VMNewBLEManager::didFailToConnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                                                 const std::optional<plat::ble::Error>& error) {
  auto device = getDevice(peripheral);
  if (device) device->setState(VMBLEDeviceState::Idle);
  if (auto d = delegate()) d->didFailToConnectDevice(device, error);
}

void VMNewBLEManager::didDisconnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                                              const std::optional<plat::ble::Error>& error) {
  auto device = getDevice(peripheral);
  if (device) device->setState(VMBLEDeviceState::Idle);
  std::erase_if(blePeripheralsList_, [&](const Device& d) { return d->peripheral() == peripheral; });
  if (auto d = delegate()) d->didDisconnectDevice(device, error);
}

// --- Discovery ----------------------------------------------------------------

void VMNewBLEManager::didDiscoverServices(const Peripheral& peripheral, const std::optional<plat::ble::Error>& error) {
  if (error) {
    manager_->cancelPeripheralConnection(peripheral);
    return;
  }
  for (const auto& service : peripheral->services()) peripheral->discoverCharacteristics(std::nullopt, service);
}

void VMNewBLEManager::didDiscoverCharacteristicsForService(const Peripheral& peripheral,
                                                           const std::shared_ptr<plat::ble::Service>& service,
                                                           const std::optional<plat::ble::Error>& error) {
  if (error) {
    manager_->cancelPeripheralConnection(peripheral);
    return;
  }
  auto device = getDevice(peripheral);
  if (!device || device->state() == VMBLEDeviceState::Ready) return;
  for (const auto& characteristic : service->characteristics()) takeCharacteristic(*device, characteristic);
  if (!isReady(*device)) return;
  device->setState(VMBLEDeviceState::Ready);
  if (auto d = delegate()) d->didConnectDevcieWithAllSteps(device);
}

void VMNewBLEManager::takeCharacteristic(VMNewBLEDevice& device,
                                         const std::shared_ptr<Characteristic>& characteristic) {
  for (const Role& role : kRoles) {
    if (!carries((device.*role.uuid)(), *characteristic)) continue;
    if (role.store) (device.*role.store)(characteristic);
    if (role.action == OnDiscovery::Notify) device.peripheral()->setNotifyValue(true, characteristic);
    if (role.action == OnDiscovery::ReadOnce) device.peripheral()->readValue(characteristic);
    return;
  }
}

bool VMNewBLEManager::isReady(const VMNewBLEDevice& device) const {
  switch (device.deviceType()) {
    case VMBLEDeviceType::FirstGeneration:
    case VMBLEDeviceType::Lenovo:
      return device.SEND_characteristic() != nullptr;
    case VMBLEDeviceType::TIChip: {
      // The bootloader has only the image service.
      const auto& name = device.peripheral()->name();
      if (name && name->find("BOOT") != std::string::npos) return device.TI_IMG_IDENTIFY_characteristic() != nullptr;
      return device.TI_IMG_IDENTIFY_characteristic() && device.SEND_characteristic();
    }
    case VMBLEDeviceType::FernWisp:
      return device.NEW_RECEIVE_GAMEPAD_characteristic() != nullptr;
    case VMBLEDeviceType::GK:
      return device.GK_RECEIVE_characteristic() != nullptr;
    case VMBLEDeviceType::SUBOR:
      return true;
    default:
      return false;
  }
}

// --- Values -------------------------------------------------------------------

void VMNewBLEManager::didUpdateValueForCharacteristic(const Peripheral& peripheral,
                                                      const std::shared_ptr<Characteristic>& characteristic,
                                                      const std::optional<plat::ble::Error>& error) {
  if (error) return;
  if (auto d = delegate())
    d->didReceiveData(characteristic->value(), notifiedUUIDText(characteristic->uuid()), getDevice(peripheral));
}

const std::string& VMNewBLEManager::notifiedUUIDText(const plat::ble::UUID& uuid) {
  for (const auto& [known, text] : notifiedUUIDTexts_)
    if (known == uuid) return text;
  // A device notifies on a handful of characteristics: the list stays short.
  return notifiedUUIDTexts_.emplace_back(uuid, vmLowercased(uuid.UUIDString())).second;
}

bool VMNewBLEManager::sendData(const plat::ble::Data& data, const Peripheral& peripheral,
                               const std::shared_ptr<Characteristic>& characteristic) {
  if (!characteristic || !peripheral || peripheral->state() != PeripheralState::Connected) return false;
  if (characteristic->properties() & plat::ble::kPropertyWriteWithoutResponse)
    peripheral->writeValue(data, characteristic, plat::ble::WriteType::WithoutResponse);
  if (characteristic->properties() & plat::ble::kPropertyWrite)
    peripheral->writeValue(data, characteristic, plat::ble::WriteType::WithResponse);
  return true;
}

void VMNewBLEManager::readAllConnectedDeviceRssi() {
  for (const auto& device : blePeripheralsList_)
    if (device->state() == VMBLEDeviceState::Ready) device->peripheral()->readRSSI();
}

void VMNewBLEManager::centralManagerDidUpdateState(plat::ble::CentralManager& central) {
  isEnable_ = central.state() == ManagerState::PoweredOn;
  if (isEnable_) {
    if (auto d = delegate()) d->didBLEManagerEnable();
    return;
  }
  bluetoothWentOff();
}

void VMNewBLEManager::bluetoothWentOff() {
  // The platform ends every link and the scan without a word when the radio
  // goes off. Records left connecting or ready would hold dead peripherals,
  // and the facade would keep their models (and refuse every other device)
  // for the life of the process: they count as disconnected now.
  if (isScanningDevices_) stopScanVelmoraDevices();
  const plat::ble::Error poweredOff =
      plat::ble::Error::make(plat::ble::ErrorCode::PeripheralDisconnected, "Bluetooth is powered off.");
  const std::vector<Device> records = blePeripheralsList_;
  for (const Device& device : records) {
    if (device->state() != VMBLEDeviceState::Connecting && device->state() != VMBLEDeviceState::Ready) continue;
    device->setState(VMBLEDeviceState::Idle);
    std::erase(blePeripheralsList_, device);
    if (auto d = delegate()) d->didDisconnectDevice(device, poweredOff);
  }
}
