#pragma once
// A simulated keyboard/mouse device of the brand: the keyboard/mouse
// converter, the one-hand keyboard or the mouse with keypad, played by device-level steps (a key or
// mouse button goes down or up, the mouse moves, the wheel turns). Each step
// sends the report the real device would send, laid out as the device lays
// it out (ReportLayouts), not from its model's tables.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "sim/devices/BrandModels.h"
#include "sim/devices/ReportLayouts.h"
#include "sim/devices/SimFramedDevice.h"

namespace sim {

class SimKeyboardMouse : public SimFramedDevice {
 public:
  SimKeyboardMouse(KeyboardMouseModel model, FramedDeviceDescription description, Presence presence);
  // The device under its model's advertised name and BLE type, reachable as
  // that device is: the mouse with keypad advertises, the converter and the
  // one-hand keyboard are connected to the system.
  static std::shared_ptr<SimKeyboardMouse> make(KeyboardMouseModel model);
  static FramedDeviceDescription describe(KeyboardMouseModel model);
  // Whether a device of the model has the key (a keyboard key, a mouse
  // button or a key of the keypad).
  static bool reportsKey(KeyboardMouseModel model, std::int64_t keyId);

  // The converter (9b) and the one-hand keyboard (9a) send mouse and keys in
  // one combined report instead of a report each (d6, and d7 or 81).
  void setCombinedReports(bool combined) { combined_ = combined; }

  // The steps. Each returns NO and sends nothing when the device has no such
  // key or nobody listens.
  bool key(std::int64_t keyId, bool down);
  bool move(std::int16_t dx, std::int16_t dy);
  // Positive up; clamped to what one report carries (-176..79).
  bool wheel(std::int64_t notches);

 private:
  // The converter's and the one-hand keyboard's reports: the mouse record,
  // the keys, or both at once.
  bool sendMouseAndKeys(std::int16_t dx, std::int16_t dy, std::uint8_t wheel, bool keyboard);
  bool sendQ1Keys(std::int64_t keyId, std::uint8_t wheel);
  Data lark1Keys() const;
  Data mouseRecord(std::int16_t dx, std::int16_t dy, std::uint8_t wheel) const;
  Data brioKeyboard() const;
  // Writes the keys' bits into `bytes` (whose byte 0 is report byte
  // `first`): `level` for a held key, the other for a released one.
  void setKeys(Data& bytes, std::span<const layouts::Bit> keys, std::size_t first, bool level) const;

  KeyboardMouseModel model_;
  bool combined_ = false;
  std::vector<bool> held_ = std::vector<bool>(kVMKeyIdCount, false);
  // Keyboard usages in the order they went down, as a boot keyboard lists
  // them.
  std::vector<std::uint8_t> usages_;
};

}  // namespace sim
