#include "platform/ble/Radio.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/ble/CentralManager.h"
#include "platform/ble/RadioPeer.h"
#include "platform/foundation/World.h"

namespace plat::ble {

std::atomic<std::uint64_t> Radio::rangeChanges_{0};

Radio& Radio::shared() {
  World& world = World::current();
  if (Radio* radio = world.attached<Radio>()) return *radio;
  return make(world);
}

// Apart, so that finding the radio, on every device report, stays short.
Radio& Radio::make(World& world) { return *world.ensureAttachment<Radio>(); }  // the world keeps it

void Radio::add(std::shared_ptr<RadioPeer> peer) {
  if (!peer || this->peer(peer->identifier())) return;
  peers_.push_back(std::move(peer));
  rangeChanges_.fetch_add(1, std::memory_order_relaxed);
  peerChanged(*peers_.back());
}

void Radio::remove(const RadioPeer& peer) {
  auto it = std::find_if(peers_.begin(), peers_.end(), [&](const auto& p) { return p.get() == &peer; });
  if (it == peers_.end()) return;
  auto keep = *it;  // the peer hears its links close before it leaves
  endLinks(peer, Error::make(ErrorCode::ConnectionTimeout, "The connection has timed out unexpectedly."));
  // A closing link may already have taken the peer out of range.
  std::erase(peers_, keep);
  rangeChanges_.fetch_add(1, std::memory_order_relaxed);
}

template <class Tell>
void Radio::forEachCentral(const Tell& tell) {
  // What a central is told can make a device or the world let go of another
  // central (or of itself): the list is copied first, and only those still
  // attached are told. A process has one central or a few: the copy stays
  // off the heap, as every notification of a device comes this way.
  if (centrals_.size() == 1) {  // the usual process: told at once, no list to copy
    tell(*centrals_.front());
    return;
  }
  constexpr std::size_t kFew = 8;
  std::array<CentralManager*, kFew> few{};
  std::vector<CentralManager*> many;
  std::span<CentralManager* const> told;
  if (centrals_.size() <= kFew) {
    std::copy(centrals_.begin(), centrals_.end(), few.begin());
    told = std::span(few.data(), centrals_.size());
  } else {
    many = centrals_;
    told = many;
  }
  for (CentralManager* central : told)
    if (std::find(centrals_.begin(), centrals_.end(), central) != centrals_.end()) tell(*central);
}

void Radio::peerChanged(const RadioPeer& peer) {
  forEachCentral([&](CentralManager& central) { central.peerChanged(peer); });
}

void Radio::endLinks(const RadioPeer& peer, const Error& reason) {
  forEachCentral([&](CentralManager& central) { central.peerEndedLinks(peer, reason); });
}

void Radio::notify(const RadioPeer& peer, const UUID& service, const UUID& characteristic, const Data& data) {
  const bool here = std::any_of(peers_.begin(), peers_.end(), [&](const auto& p) { return p.get() == &peer; });
  const std::uint64_t rangeStamp = here ? rangeChanges() : kRangeUnknown;
  forEachCentral([&](CentralManager& central) {
    central.peerNotified(peer, service, characteristic, data, latency_, rangeStamp);
  });
}

std::string Radio::makeIdentifier() {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string tail(12, '0');
  unsigned n = nextIdentifier_++;
  for (int i = 11; i >= 0 && n > 0; --i, n >>= 4) tail[static_cast<std::size_t>(i)] = kDigits[n & 0xF];
  return "5EEDB1E0-0000-4000-8000-" + tail;
}

void Radio::setState(ManagerState state) {
  if (state == state_) return;
  state_ = state;
  forEachCentral([](CentralManager& central) { central.radioStateChanged(); });
}

std::shared_ptr<RadioPeer> Radio::peer(const std::string& identifier) const {
  for (const auto& p : peers_)
    if (p->identifier() == identifier) return p;
  return nullptr;
}

bool Radio::inRange(const std::string& identifier) const {
  return std::any_of(peers_.begin(), peers_.end(), [&](const auto& p) { return p->identifier() == identifier; });
}

void Radio::attach(CentralManager* central) { centrals_.push_back(central); }

void Radio::detach(CentralManager* central) { std::erase(centrals_, central); }

}  // namespace plat::ble
