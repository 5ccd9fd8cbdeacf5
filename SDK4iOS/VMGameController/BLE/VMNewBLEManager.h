#pragma once
// The library's one Bluetooth LE central. It finds the brand's devices and a
// few other makers' pads by advertisement while scanning and, every 2 s, among
// the peripherals already connected to the system; it connects what the SDK
// facade asks for, discovers the device's protocol, switches notifications on,
// reads the information characteristics once, passes every received value to
// its delegate and writes outgoing bytes. It decides nothing about which
// device to connect: that is the facade's policy.
//
// It owns one record (VMNewBLEDevice) per peripheral in each of its lists; a
// newer sighting of the same peripheral replaces its record in place, except
// while the end of its link is still to be told: the model holds that record
// and hears the end with it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManagerDelegate.h"
#include "platform/ble/CentralManager.h"

namespace plat {
class Timer;
}

class VMNewBLEManager : public plat::ble::CentralManagerDelegate,
                        public plat::ble::PeripheralDelegate,
                        public std::enable_shared_from_this<VMNewBLEManager> {
 public:
  using Peripheral = std::shared_ptr<plat::ble::Peripheral>;
  using Device = std::shared_ptr<VMNewBLEDevice>;

  static constexpr double kSearchInterval = 2.0;
  static constexpr double kRssiInterval = 5.0;

  static std::shared_ptr<VMNewBLEManager> sharedInstance();
  ~VMNewBLEManager() override;

  // NO unless the platform central is powered on; else scans (every
  // advertisement reported) and starts the system-connected search.
  bool startScanVelmoraDevices();
  void stopScanVelmoraDevices();
  // NO unless the central is on, the peripheral disconnected and its record
  // (if any) idle.
  bool connectVelmoraDevice(const Peripheral& peripheral);
  // Only while both the peripheral and its record are connecting.
  bool cancelConnectVelmoraDevice(const Peripheral& peripheral);
  // Only while the peripheral is connecting or connected and its record is
  // connecting or ready; the record changes when the disconnection is reported.
  bool disconnectVelmoraDevice(const Peripheral& peripheral);
  // Writes without response and/or with response, as the characteristic's
  // property bits allow (both bits: both writes). NO when the characteristic
  // is missing or the peripheral not connected.
  bool sendData(const plat::ble::Data& data, const Peripheral& peripheral,
                const std::shared_ptr<plat::ble::Characteristic>& characteristic);

  // Peripherals of the records of types 1, 3, 4 and 5, in list order.
  std::vector<Peripheral> getBlePeripheralsList() const;
  const std::vector<Device>& getBle40ConnectedDeviceList() const { return ble40ConnectedDeviceList_; }
  const std::vector<Device>& blePeripheralsList() const { return blePeripheralsList_; }
  // The last record in blePeripheralsList of this very peripheral object.
  Device getDevice(const Peripheral& peripheral) const;

  bool isScanningDevices() const { return isScanningDevices_; }
  bool isEnable() const { return isEnable_; }
  std::shared_ptr<VMNewBLEManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMNewBLEManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<plat::ble::CentralManager>& manager() const { return manager_; }

  void searchSystemConnectedDevice();
  void readAllConnectedDeviceRssi();
  static double MachTimeToSecs(std::uint64_t ticks);

  // Central.
  void centralManagerDidUpdateState(plat::ble::CentralManager& central) override;
  void didDiscoverPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                             const plat::Json& advertisementData, int rssi) override;
  void didConnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral) override;
  void didFailToConnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                                  const std::optional<plat::ble::Error>& error) override;
  void didDisconnectPeripheral(plat::ble::CentralManager&, const Peripheral& peripheral,
                               const std::optional<plat::ble::Error>& error) override;
  // Peripheral.
  void didDiscoverServices(const Peripheral& peripheral, const std::optional<plat::ble::Error>& error) override;
  void didDiscoverCharacteristicsForService(const Peripheral& peripheral,
                                            const std::shared_ptr<plat::ble::Service>& service,
                                            const std::optional<plat::ble::Error>& error) override;
  void didUpdateValueForCharacteristic(const Peripheral& peripheral,
                                       const std::shared_ptr<plat::ble::Characteristic>& characteristic,
                                       const std::optional<plat::ble::Error>& error) override;

 private:
  VMNewBLEManager() = default;
  void setUp();
  // Every record connecting or ready is reported disconnected, scanning ends.
  void bluetoothWentOff();
  // Disconnected, and no record of a link whose end is still to be told:
  // a sighting may make the peripheral's record.
  bool isFree(const Peripheral& peripheral) const;
  void searchTimerFired(plat::Timer&) { searchSystemConnectedDevice(); }
  void rssiTimerFired(plat::Timer&) { readAllConnectedDeviceRssi(); }
  // Stores a characteristic by its role in the device's protocol and switches
  // notifications on or reads it once, as the role asks.
  void takeCharacteristic(VMNewBLEDevice& device, const std::shared_ptr<plat::ble::Characteristic>& characteristic);
  bool isReady(const VMNewBLEDevice& device) const;
  // The lower-case text of a notified characteristic's UUID, made once per
  // characteristic rather than for every value it notifies.
  const std::string& notifiedUUIDText(const plat::ble::UUID& uuid);

  bool isScanningDevices_ = false;
  bool isEnable_ = false;
  std::shared_ptr<plat::ble::CentralManager> manager_;
  std::weak_ptr<VMNewBLEManagerDelegate> delegate_;
  std::vector<Device> blePeripheralsList_;
  std::vector<Device> ble40ConnectedDeviceList_;
  std::shared_ptr<plat::Timer> sysPeripheralSearchTimer_;
  std::shared_ptr<plat::Timer> peripheralRSSIReadTimer_;
  // A deque: a text handed out stays put while a later one is added.
  std::deque<std::pair<plat::ble::UUID, std::string>> notifiedUUIDTexts_;
};
