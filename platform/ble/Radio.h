#pragma once
// The simulated radio: the air between the app's central and the devices in
// range. It lives beside the app process (a world attachment), so devices stay
// in range when the process restarts, while the connections of the old
// process's central end with it.
//
// Devices (RadioPeer) are added and removed by the simulated world; the radio
// passes what they do (advertising, notifications, dropped links) to every
// central of the process, and centrals reach the devices through it by
// identifier: a device that restarts as a new peripheral is a stranger to the
// old peripheral object.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ble/Error.h"
#include "platform/ble/Gatt.h"

namespace plat {
class World;
}

namespace plat::ble {

class CentralManager;
class RadioPeer;

class Radio {
 public:
  // Every scanning central hears each advertising device once per interval.
  static constexpr double kAdvertisingInterval = 0.1;
  // One connection event: the delay of every answer over a link.
  static constexpr double kDefaultLatency = 0.015;

  // The radio of the current world, made on first use.
  static Radio& shared();

  // --- Device side -------------------------------------------------------
  // A device comes in range; it stays until removed.
  void add(std::shared_ptr<RadioPeer> peer);
  // A device goes out of range (or is switched off): its links end.
  void remove(const RadioPeer& peer);
  // Something a central may be waiting for changed (the device began to
  // advertise, was connected to the system, ...).
  void peerChanged(const RadioPeer& peer);
  // The device ends every link it has (a disconnection from its side).
  void endLinks(const RadioPeer& peer, const Error& reason);
  // A notification or indication from the device.
  void notify(const RadioPeer& peer, const UUID& service, const UUID& characteristic, const Data& data);
  // A fresh device identifier in the 36-character form; deterministic per world.
  std::string makeIdentifier();

  // --- World side ---------------------------------------------------------
  ManagerState state() const { return state_; }
  // Switching Bluetooth off ends every connection without a disconnection
  // callback, as the platform does; centrals hear about the state.
  void setState(ManagerState state);
  double latency() const { return latency_; }
  void setLatency(double seconds) { latency_ = seconds; }

  // --- Central side ---------------------------------------------------------
  std::shared_ptr<RadioPeer> peer(const std::string& identifier) const;
  bool inRange(const std::string& identifier) const;
  // Devices that came in range or left it so far, in every world. A value
  // delivered while the count has not moved since its device notified from
  // within range comes from a device still in range, which then needs no
  // search by name.
  static std::uint64_t rangeChanges() { return rangeChanges_.load(std::memory_order_relaxed); }
  // What a notification from a device that is not itself in range carries
  // instead of the count: its delivery always searches.
  static constexpr std::uint64_t kRangeUnknown = ~std::uint64_t{0};
  const std::vector<std::shared_ptr<RadioPeer>>& peers() const { return peers_; }
  void attach(CentralManager* central);
  void detach(CentralManager* central);

 private:
  [[gnu::noinline]] static Radio& make(World& world);
  // Tells each central that is still attached when its turn comes.
  template <class Tell>
  void forEachCentral(const Tell& tell);

  std::vector<std::shared_ptr<RadioPeer>> peers_;
  std::vector<CentralManager*> centrals_;
  ManagerState state_ = ManagerState::PoweredOn;
  double latency_ = kDefaultLatency;
  unsigned nextIdentifier_ = 1;
  static std::atomic<std::uint64_t> rangeChanges_;
};

}  // namespace plat::ble
