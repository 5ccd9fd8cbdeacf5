#pragma once
// A simulated GW8 gamepad of the maker Lenovo, played by device-level steps
// (a key or trigger goes down or up, a stick moves). Each step sends the
// whole raw report the pad sends, with no frame, as one notification on its
// report characteristic, laid out as the pad lays it out (ReportLayouts). It
// answers no requests. Like the brand's later pads it is found
// already connected to the system, under its service.
#include <cstdint>
#include <memory>
#include <string>

#include "sim/devices/GamepadReports.h"
#include "sim/devices/SimPeripheral.h"

namespace sim {

class SimLenovoGW8 : public SimPeripheral {
 public:
  static constexpr const char* kName = "Lenovo GW8";
  // The trigger byte a held or released trigger key sends.
  static constexpr std::uint8_t kTriggerHeld = 0xff;
  static constexpr std::uint8_t kTriggerReleased = 0x00;

  explicit SimLenovoGW8(std::string name = kName, Presence presence = Presence::SystemConnected);
  static std::shared_ptr<SimLenovoGW8> make() { return std::make_shared<SimLenovoGW8>(); }

  // Whether the pad has the key: a key of its report or a trigger.
  static bool reportsKey(std::int64_t keyId);

  // The steps; NO (and nothing sent) for a control the pad lacks or when
  // nobody listens. L2 and R2 are the triggers, fully in or out.
  bool key(std::int64_t keyId, bool down);
  // A trigger pulled some way in: 0..255 (L2 key id 9, R2 12).
  bool trigger(std::int64_t keyId, std::uint8_t value);
  bool stick(std::int64_t stickId, float x, float y);

  // The report for what is held now.
  Data report() const;

 private:
  bool send();

  GamepadState state_;
  std::uint8_t triggers_[2] = {kTriggerReleased, kTriggerReleased};
};

}  // namespace sim
