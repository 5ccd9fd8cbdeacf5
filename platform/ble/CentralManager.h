#pragma once
// The Bluetooth LE central of the app process. It works on the main queue:
// every answer reaches its delegate there, one radio latency after the cause.
//
// A new central starts in the unknown state and learns the radio's state in
// the next main-queue turn. While it is not powered on, scanning, retrieval
// and connecting do nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ble/CentralManagerDelegate.h"
#include "platform/ble/Gatt.h"
#include "platform/ble/Peripheral.h"

namespace plat {
class Timer;
}

namespace plat::ble {

class RadioPeer;

struct CentralManagerOptions {
  // The system's "turn on Bluetooth" alert when the radio is off; the
  // simulation records the choice and shows nothing.
  bool showPowerAlert = true;
};

class CentralManager : public std::enable_shared_from_this<CentralManager> {
 public:
  using Options = CentralManagerOptions;

  static std::shared_ptr<CentralManager> create(std::weak_ptr<CentralManagerDelegate> delegate, Options options = {});
  ~CentralManager();
  CentralManager(const CentralManager&) = delete;
  CentralManager& operator=(const CentralManager&) = delete;

  ManagerState state() const { return state_; }
  bool showsPowerAlert() const { return options_.showPowerAlert; }
  std::shared_ptr<CentralManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CentralManagerDelegate> delegate) { delegate_ = std::move(delegate); }

  // No filter: devices of any service. With duplicates every advertisement is
  // reported; without, each device once per scan.
  void scanForPeripherals(std::optional<std::vector<UUID>> services, bool allowDuplicates);
  void stopScan();
  bool isScanning() const { return scanning_; }

  // Devices connected to the operating system that offer any of the services.
  std::vector<std::shared_ptr<Peripheral>> retrieveConnectedPeripherals(const std::vector<UUID>& services);

  // A connection to a device out of reach stays pending until it comes in
  // reach or the connection is cancelled; it never times out.
  void connect(const std::shared_ptr<Peripheral>& peripheral);
  // Ends a connection or drops a pending one; either way the delegate hears a
  // disconnection without error.
  void cancelPeripheralConnection(const std::shared_ptr<Peripheral>& peripheral);

 private:
  explicit CentralManager(Options options) : options_(options) {}
  friend class Radio;
  // Radio side.
  void radioStateChanged();
  void peerChanged(const RadioPeer& peer);
  void peerEndedLinks(const RadioPeer& peer, const Error& error);
  // `rangeStamp`: Radio::rangeChanges() as the device notified, if it was in range.
  void peerNotified(const RadioPeer& peer, const UUID& service, const UUID& characteristic, const Data& data,
                    double latency, std::uint64_t rangeStamp);

  std::shared_ptr<Peripheral> peripheralFor(const RadioPeer& peer);
  std::shared_ptr<Peripheral> known(const std::string& identifier) const;
  void scanTick();
  void tryToComplete(const std::shared_ptr<Peripheral>& peripheral);
  void closeLink(Peripheral& peripheral);

  Options options_;
  std::weak_ptr<CentralManagerDelegate> delegate_;
  ManagerState state_ = ManagerState::Unknown;
  std::map<std::string, std::shared_ptr<Peripheral>> peripherals_;  // never forgets one
  // The peripheral that was notified last: a device notifies many times a second.
  Peripheral* lastNotified_ = nullptr;
  bool scanning_ = false;
  bool allowDuplicates_ = false;
  std::optional<std::vector<UUID>> scanServices_;
  std::set<std::string> reported_;
  std::shared_ptr<Timer> scanTimer_;
};

}  // namespace plat::ble
