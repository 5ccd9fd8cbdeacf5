#pragma once
// A simulated Bluetooth LE device: the base from which the brand's devices,
// other makers' pads and firmware-update peers are made. It carries a name and
// a GATT table, is in range either advertising or connected to the system,
// answers reads, records every write, sends notifications on the virtual clock
// and can misbehave on demand (discovery errors, a disconnection at any
// moment, a restart under a new identity).
//
// Protocol behaviour belongs to subclasses: they override the on... hooks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "platform/ble/RadioPeer.h"

namespace sim {

class SimPeripheral : public plat::ble::RadioPeer, public std::enable_shared_from_this<SimPeripheral> {
 public:
  using Data = plat::ble::Data;
  using UUID = plat::ble::UUID;
  using Error = plat::ble::Error;

  struct Write {
    double time = 0;  // virtual seconds
    UUID service;
    UUID characteristic;
    Data data;
    plat::ble::WriteType type = plat::ble::WriteType::WithoutResponse;
    bool operator==(const Write& other) const = default;
    // "0.215 ff02 6704ed58 without response", for traces and test failures.
    friend std::ostream& operator<<(std::ostream& out, const Write& write);
  };

  // How the device is reachable once switched on.
  enum class Presence { Advertising, SystemConnected, Silent };

  SimPeripheral(std::optional<std::string> name, std::vector<plat::ble::GattService> services);
  // A device of a BLE device type, with that type's table (see GattTables.h).
  static std::shared_ptr<SimPeripheral> make(std::string name, VMBLEDeviceType bleDeviceType,
                                             Presence presence = Presence::Advertising);

  // --- Presence --------------------------------------------------------------
  // In range of the radio / out of range (links end).
  void switchOn();
  void switchOff();
  bool isOn() const { return on_; }
  void setPresence(Presence presence);
  Presence presence() const { return presence_; }
  void setName(std::optional<std::string> name) { name_ = std::move(name); }
  void setRssi(int rssi) { rssi_ = rssi; }

  // --- Connections -----------------------------------------------------------
  int linkCount() const { return links_; }
  bool isConnected() const { return links_ > 0; }
  bool isSubscribed(const UUID& characteristic) const;

  // --- Values ----------------------------------------------------------------
  // The value reads of the characteristic answer.
  void setValue(const UUID& characteristic, Data value);
  // Sends now; NO when no central listens to the characteristic.
  bool notify(const UUID& characteristic, const Data& data);
  void notifyAfter(double seconds, const UUID& characteristic, Data data);
  // Every write that reached the device, in arrival order.
  const std::vector<Write>& writes() const { return writes_; }
  void clearWrites() { writes_.clear(); }

  // --- Faults ----------------------------------------------------------------
  void failServiceDiscovery(std::optional<Error> error) { serviceError_ = std::move(error); }
  void failCharacteristicDiscovery(const UUID& service, std::optional<Error> error);
  void refuseConnections(std::optional<Error> error) { refusal_ = std::move(error); }
  // The device drops every link, now or later on the virtual clock.
  void disconnect();
  void disconnectAfter(double seconds);
  // The device reboots: its links end and it comes back after `downtime` as a
  // peripheral the central has never seen (a new identifier).
  void restartAsNewPeripheral(double downtime = 0);
  // The same, into other firmware: it comes back with this name and GATT
  // table (a bootloader, the other image of an application). Its stored
  // values and everything a subclass knows of itself stay.
  void restartWithServices(std::optional<std::string> name, std::vector<plat::ble::GattService> services,
                           double downtime = 0);

  // --- RadioPeer -------------------------------------------------------------
  const std::string& identifier() const override { return identifier_; }
  std::optional<std::string> name() const override { return name_; }
  bool isAdvertising() const override;
  bool isSystemConnected() const override;
  int rssi() const override { return rssi_; }
  plat::Json advertisementData() const override;
  std::vector<plat::ble::GattService> services() const override { return services_; }
  std::optional<Error> acceptConnection() override { return refusal_; }
  void linkOpened() override;
  void linkClosed() override;
  std::optional<Error> serviceDiscoveryError() override { return serviceError_; }
  std::optional<Error> characteristicDiscoveryError(const UUID& service) override;
  void subscriptionChanged(const UUID& service, const UUID& characteristic, bool on) override;
  Data readValue(const UUID& service, const UUID& characteristic) override;
  void written(const UUID& service, const UUID& characteristic, const Data& data, plat::ble::WriteType type) override;

 protected:
  virtual void onLinkOpened() {}
  virtual void onLinkClosed() {}
  virtual void onWrite(const Write& /*write*/) {}
  virtual void onSubscription(const UUID& /*characteristic*/, bool /*on*/) {}

 private:
  std::optional<UUID> serviceOf(const UUID& characteristic) const;
  // Off, `whileOff`, a new identifier, and on again after `downtime`.
  void reboot(double downtime, const std::function<void()>& whileOff);

  std::string identifier_;
  std::optional<std::string> name_;
  std::vector<plat::ble::GattService> services_;
  Presence presence_ = Presence::Advertising;
  bool on_ = false;
  // Off for a reboot and due back (unless a later command says otherwise).
  bool rebooting_ = false;
  std::uint64_t boots_ = 0;
  int rssi_ = -55;
  int links_ = 0;
  std::vector<UUID> subscribed_;  // a few, looked up on every notification
  std::vector<std::pair<UUID, Data>> values_;
  std::vector<Write> writes_;
  std::optional<Error> serviceError_;
  std::vector<std::pair<UUID, Error>> characteristicErrors_;
  std::optional<Error> refusal_;
};

}  // namespace sim
