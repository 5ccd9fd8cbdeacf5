#pragma once
// Byte values waiting for a delivery queued on the main queue, oldest first,
// each under a ticket that the queued block carries instead of the bytes.
// The buffers of delivered values are kept for the next ones: a device's
// reports come this way many times a second, and a block that carried its
// bytes would take them from the heap every time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace plat {

template <class Tag>
class PendingValues {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Keeps a copy of `bytes`; the ticket names it for `take`.
  std::uint64_t push(Tag tag, std::span<const std::uint8_t> bytes) {
    if (count_ == capacity_) grow();
    Value& value = ring_[(head_ + count_++) & mask_];
    value.tag = std::move(tag);
    if (value.bytes.capacity() == 0 && !spare_.empty()) {
      value.bytes.swap(spare_.back());
      spare_.pop_back();
    }
    value.bytes.assign(bytes.begin(), bytes.end());
    return ++lastTicket_;
  }

  // Hands the value of `ticket` to `use(tag, bytes)` and answers YES; NO when
  // it is gone. Values queued before it whose delivery never came (their
  // block was dropped) go with it. `use` may keep the bytes by swapping them
  // with a buffer of its own, which then serves a later value.
  template <class Use>
  bool take(std::uint64_t ticket, Use&& use) {
    // The pending values hold the tickets lastTicket_ - count_ + 1 .. lastTicket_.
    while (count_ > 0 && lastTicket_ - count_ + 1 < ticket) drop();
    if (count_ == 0 || lastTicket_ - count_ + 1 != ticket) return false;
    Value& value = ring_[head_];
    // Out of the ring first: `use` may push values, which may move the ring.
    Tag tag = std::move(value.tag);
    Bytes bytes = std::move(value.bytes);
    head_ = (head_ + 1) & mask_;
    --count_;
    use(tag, bytes);
    if (bytes.capacity() != 0) {
      bytes.clear();
      spare_.push_back(std::move(bytes));
    }
    return true;
  }

  // Every pending value is dropped (their deliveries will find nothing).
  void clear() {
    while (count_ > 0) drop();
  }

  bool empty() const { return count_ == 0; }

 private:
  struct Value {
    Tag tag{};
    Bytes bytes;
  };

  // The oldest value goes; its slot keeps its buffer.
  void drop() {
    Value& value = ring_[head_];
    value.tag = Tag();
    value.bytes.clear();
    head_ = (head_ + 1) & mask_;
    --count_;
  }

  void grow() {
    std::vector<Value> grown(ring_.empty() ? 4 : 2 * ring_.size());
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[(head_ + i) & mask_]);
    // The places of delivered values keep their buffers for later ones.
    for (std::size_t i = count_; i < ring_.size(); ++i) grown[i] = std::move(ring_[(head_ + i) & mask_]);
    ring_.swap(grown);
    capacity_ = ring_.size();
    mask_ = capacity_ - 1;
    head_ = 0;
  }

  std::vector<Value> ring_;   // a power of two long, or empty; count_ values from head_ on
  std::size_t capacity_ = 0;  // its length
  std::size_t mask_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::vector<Bytes> spare_;  // buffers of values delivered
  std::uint64_t lastTicket_ = 0;
};

}  // namespace plat
