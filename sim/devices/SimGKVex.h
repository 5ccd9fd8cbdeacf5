#pragma once
// A simulated GK pad: a touch surface where other pads have shoulder
// buttons. Its steps are contacts on the surface (a finger in slot 0..7
// touches, moves or lifts at pad coordinates); each sends the 10-byte touch
// report of that slot on the GK receive characteristic. The shoulder keys
// are played as a finger of their own (slots 4-7) in the middle of the key's
// area. It carries the Device Information service and the GK information
// characteristic, has no send characteristic and answers no requests, and is
// found already connected to the system, under the GK service.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sim/devices/SimPeripheral.h"

namespace sim {

class SimGKVex : public SimPeripheral {
 public:
  static constexpr const char* kName = "GKVex";
  static constexpr std::size_t kSlots = 8;
  // The value of the GK information characteristic: the model reads its hex
  // text "0110" as binary digits, so firmware version 6.
  static inline const Data kDefaultGKInfo = {0x01, 0x10};

  explicit SimGKVex(std::string name = kName, Presence presence = Presence::SystemConnected,
                    Data gkInfo = kDefaultGKInfo);
  static std::shared_ptr<SimGKVex> make() { return std::make_shared<SimGKVex>(); }

  // A finger in `slot` touches or moves to (x, y), or lifts (where it was).
  // NO for a slot the pad lacks or when nobody listens.
  bool contact(std::size_t slot, std::uint16_t x, std::uint16_t y);
  bool lift(std::size_t slot);
  // The ten zero bytes the pad sends when nothing changes.
  bool idle();
  // Whether the pad has the key: L1, L2, R1 and R2, each an area of the
  // surface.
  static bool reportsKey(std::int64_t keyId);
  // L1, L2, R1 or R2 held or let go: a finger of its own in the key's area.
  bool key(std::int64_t keyId, bool down);

  static Data touchReport(std::size_t slot, std::uint16_t x, std::uint16_t y, bool touching);

 private:
  struct Finger {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
  };
  Finger fingers_[kSlots];
};

}  // namespace sim
