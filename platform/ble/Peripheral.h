#pragma once
// A remote device as one central sees it. The central makes one object per
// device identifier and hands out that same object every time, so callers may
// compare peripherals by identity.
//
// Every operation needs a connection; on a peripheral that is not connected it
// does nothing, as the platform does. Answers come on the main queue one radio
// latency later, and answers of an ended connection are never delivered.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ble/Gatt.h"
#include "platform/ble/PeripheralDelegate.h"
#include "platform/ble/Service.h"
#include "platform/foundation/PendingValues.h"

namespace plat::ble {

class CentralManager;
class RadioPeer;

class Peripheral : public std::enable_shared_from_this<Peripheral> {
 public:
  const std::string& identifier() const { return identifier_; }
  // The device's name as last seen; none for a device without one.
  const std::optional<std::string>& name() const { return name_; }
  PeripheralState state() const { return state_; }
  // The last RSSI read over the connection; none before the first read.
  std::optional<int> RSSI() const { return rssi_; }
  const std::vector<std::shared_ptr<Service>>& services() const { return services_; }

  std::shared_ptr<PeripheralDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PeripheralDelegate> delegate) { delegate_ = std::move(delegate); }

  // No filter: every service (characteristic) of the device.
  void discoverServices(std::optional<std::vector<UUID>> filter = std::nullopt);
  void discoverCharacteristics(std::optional<std::vector<UUID>> filter, const std::shared_ptr<Service>& service);
  void setNotifyValue(bool enabled, const std::shared_ptr<Characteristic>& characteristic);
  void readValue(const std::shared_ptr<Characteristic>& characteristic);
  // A write without response that the characteristic does not allow is
  // dropped; one with response is answered with an error.
  void writeValue(const Data& data, const std::shared_ptr<Characteristic>& characteristic, WriteType type);
  void readRSSI();

  // "<Peripheral: identifier = ..., name = ..., state = connected>"
  std::string description() const;

 private:
  friend class CentralManager;
  Peripheral(std::string identifier, std::optional<std::string> name);

  std::shared_ptr<RadioPeer> peer() const;
  bool owns(const std::shared_ptr<Characteristic>& characteristic) const;
  // Runs `step` one radio latency later, unless the connection has ended by then.
  void later(std::function<void(Peripheral& self, RadioPeer& peer)> step);
  // The connection is gone: pending answers are dropped, notifications are off.
  void endLink();
  void receiveNotification(const UUID& service, const UUID& characteristic, const Data& data, double latency,
                           std::uint64_t rangeStamp);
  // `self` is this peripheral, held for the delivery.
  void deliverNotification(std::uint64_t ticket, const std::shared_ptr<Peripheral>& self);

  std::string identifier_;
  std::optional<std::string> name_;
  PeripheralState state_ = PeripheralState::Disconnected;
  std::optional<int> rssi_;
  std::vector<std::shared_ptr<Service>> services_;
  std::weak_ptr<PeripheralDelegate> delegate_;
  // Counts connections, so that answers of an earlier one are recognised.
  std::uint64_t link_ = 0;
  // Notified values waiting out the radio latency, by characteristic.
  PendingValues<std::shared_ptr<Characteristic>> notified_;
};

}  // namespace plat::ble
