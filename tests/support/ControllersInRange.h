#pragma once
// Simulated brand controllers that reach the library the whole way: put in
// range on the simulated radio, found by the SDK's central, connected, and
// made into their model by the controller registry, whose facade tells its
// delegate. Tests above the SDK connect controllers this way; the facade's
// own tests let its policy choose instead (`putInRange`, then the facade's
// `startConnectController`).
//
// Devices meet the phone as their family does: the first generation
// advertises, the later ones are already connected to the system and found
// by the central's search (every 2 s).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "platform/foundation/World.h"
#include "sim/devices/BrandModels.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimFramedDevice.h"

class ControllersInRange {
 public:
  using Device = std::shared_ptr<sim::SimPeripheral>;

  explicit ControllersInRange(plat::World& world) : world_(world) {}

  // The BLE device type a name gives: its brand model's, the TI chip's for
  // other names (the central's own name table decides the protocol; this
  // only picks the simulated device that speaks it).
  static VMBLEDeviceType typeOfName(std::string_view name) {
    const sim::BrandModel* model = sim::brandModelAdvertisedAs(name);
    return model ? model->bleDeviceType : VMBLEDeviceType::TIChip;
  }
  // A device of that name, switched off: a framed device for the first and
  // TI generations, a plain one with its type's table for the others.
  static Device makeDevice(const std::string& name, VMBLEDeviceType type, sim::SimPeripheral::Presence presence) {
    if (type == VMBLEDeviceType::FirstGeneration || type == VMBLEDeviceType::TIChip) {
      sim::FramedDeviceDescription description;
      description.name = name;
      description.bleDeviceType = type;
      return sim::SimFramedDevice::make(description, presence);
    }
    return sim::SimPeripheral::make(name, type, presence);
  }
  static Device makeDevice(const std::string& name) {
    const VMBLEDeviceType type = typeOfName(name);
    return makeDevice(name, type,
                      type == VMBLEDeviceType::FirstGeneration ? sim::SimPeripheral::Presence::Advertising
                                                               : sim::SimPeripheral::Presence::SystemConnected);
  }

  // The central's record of the device, once found.
  static std::shared_ptr<VMNewBLEDevice> recordOf(const VMNewBLEManager& central, const sim::SimPeripheral& device) {
    for (const auto& record : central.blePeripheralsList())
      if (record->peripheral()->identifier() == device.identifier()) return record;
    return nullptr;
  }
  static std::shared_ptr<VMNewBLEDevice> recordOf(const sim::SimPeripheral& device) {
    return recordOf(*VMGameControllerManager::sharedManager()->bleManager(), device);
  }
  // Switches the device on and lets the central find it, scanning for a
  // while when it is not scanning already (the system-connected search
  // runs every 2 s); its record, or null when it was not found. A record the
  // central had of a link that is busy (one whose end it has yet to hear) is
  // not the one to connect: the device's next sighting is.
  static std::shared_ptr<VMNewBLEDevice> find(plat::World& world, VMNewBLEManager& central,
                                              sim::SimPeripheral& device) {
    device.switchOn();
    const bool wasScanning = central.isScanningDevices();
    if (!wasScanning) central.startScanVelmoraDevices();
    const auto before = recordOf(central, device);
    const auto busy = before && before->state() != VMBLEDeviceState::Idle ? before : nullptr;
    const auto fresh = [&] {
      const auto record = recordOf(central, device);
      return record != busy ? record : nullptr;
    };
    world.dispatcher().runUntil([&] { return fresh() != nullptr; }, plat::fromSeconds(3));
    if (!wasScanning && central.isScanningDevices()) central.stopScanVelmoraDevices();
    return fresh();
  }
  // The model the registry made for the device; null before (or without) one.
  static std::shared_ptr<VMController> modelOf(const sim::SimPeripheral& device) {
    const auto record = recordOf(device);
    return record ? record->controller_belong() : nullptr;
  }

  // Switches the device on; it stays known here so that `switchOff` finds it.
  void putInRange(const Device& device) {
    devices_.push_back(device);
    device->switchOn();
  }

  // Puts a device of that name in range and connects it through the central,
  // whatever the policy would choose; the deviceId of its model, or "" when
  // the name makes none.
  std::string connect(const std::string& name) { return connect(makeDevice(name)); }
  std::string connect(const Device& device) {
    auto central = VMGameControllerManager::sharedManager()->bleManager();
    world_.runUntilIdle();  // the central learns that Bluetooth is on
    devices_.push_back(device);
    const auto record = find(world_, *central, *device);
    if (!record) return "";
    central->connectVelmoraDevice(record->peripheral());  // NO when the policy got there first
    world_.dispatcher().runUntil([&] { return record->controller_belong() != nullptr; }, plat::fromSeconds(3));
    const auto model = record->controller_belong();
    return model ? model->uuid() : "";
  }

  // Switches off the device whose model has that deviceId (or that was made
  // under that name); the central hears the link end and the model goes.
  void switchOff(const std::string& deviceIdOrName) {
    for (const auto& device : devices_) {
      const auto model = modelOf(*device);
      if ((model && model->uuid() == deviceIdOrName) || device->name() == deviceIdOrName) device->switchOff();
    }
    world_.advance(0.1);
  }

 private:
  plat::World& world_;
  std::vector<Device> devices_;
};
