#pragma once
// Byte values waiting for a delivery queued on the main queue, oldest first,
// each under a ticket that the queued block carries instead of the bytes.
// The buffers of delivered values are kept for the next ones: a device's
// reports come this way many times a second, and a block that carried its
// bytes would take them from the heap every time.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace plat {

template <class Tag>
class PendingValues {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Value {
    Tag tag;
    Bytes bytes;
  };

  // Keeps a copy of `bytes`; the ticket names it for `take`.
  std::uint64_t push(Tag tag, std::span<const std::uint8_t> bytes) {
    Bytes copy;
    if (!spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
    copy.assign(bytes.begin(), bytes.end());
    const std::uint64_t ticket = ++lastTicket_;
    pending_.push_back({ticket, Value{std::move(tag), std::move(copy)}});
    return ticket;
  }

  // The value of `ticket`, taken out; nothing when it is gone. Values queued
  // before it whose delivery never came (their block was dropped) go with it.
  // Hand the bytes back with `recycle` once they are read.
  std::optional<Value> take(std::uint64_t ticket) {
    std::size_t passed = 0;
    while (passed < pending_.size() && pending_[passed].first < ticket) ++passed;
    std::optional<Value> taken;
    if (passed < pending_.size() && pending_[passed].first == ticket) taken = std::move(pending_[passed++].second);
    for (std::size_t i = 0; i < passed; ++i) recycle(std::move(pending_[i].second.bytes));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(passed));
    return taken;
  }

  void recycle(Bytes&& bytes) {
    if (bytes.capacity() == 0) return;
    bytes.clear();
    spare_.push_back(std::move(bytes));
  }

  // Every pending value is dropped (their deliveries will find nothing).
  void clear() {
    for (auto& entry : pending_) recycle(std::move(entry.second.bytes));
    pending_.clear();
  }

  bool empty() const { return pending_.empty(); }

 private:
  std::vector<std::pair<std::uint64_t, Value>> pending_;
  std::vector<Bytes> spare_;
  std::uint64_t lastTicket_ = 0;
};

}  // namespace plat
