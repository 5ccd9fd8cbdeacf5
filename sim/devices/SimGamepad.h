#pragma once
// A simulated gamepad of one of the brand's models, played by device-level
// steps: a key goes down or up, a stick moves, a finger touches, moves on or
// leaves the touch pad. Each step sends the report the real pad would send,
// in its model's own format, as notifications on the characteristic the
// model reads: framed reports on "ff01" (first and TI generation), the raw pad
// report on "fff2" (the new BLE 2 pads). It answers requests as any framed
// device does (SimFramedDevice), the key table included.
#include <cstdint>
#include <memory>
#include <string>

#include "sim/devices/BrandModels.h"
#include "sim/devices/GamepadReports.h"
#include "sim/devices/SimFramedDevice.h"

namespace sim {

class SimGamepad : public SimFramedDevice {
 public:
  // The pad's key table: every key active-high unless a test says otherwise.
  static inline const Data kActiveHighKeyTable = {0xff, 0xff, 0xff};

  SimGamepad(GamepadModel model, FramedDeviceDescription description, Presence presence);
  // A pad under its model's advertised name, with the BLE device type that
  // name gives, reachable as such a pad is: the first generation advertises,
  // the later ones are connected to the system and found by their service.
  static std::shared_ptr<SimGamepad> make(GamepadModel model);
  static std::shared_ptr<SimGamepad> make(GamepadModel model, Presence presence);
  // The description make uses; change it and pass it to the constructor for
  // another name or key table.
  static FramedDeviceDescription describe(GamepadModel model);

  // What a pad of the model reports: which keys, which sticks (0 left, 1
  // right), and whether it has a touch pad.
  static bool reportsKey(GamepadModel model, std::int64_t keyId);
  static bool drivesStick(GamepadModel model, std::int64_t stickId);
  static bool hasTouchPad(GamepadModel model);

  GamepadModel model() const { return model_; }
  const GamepadState& state() const { return state_; }

  // The steps. Each returns NO and sends nothing when the model has no such
  // control (a key it does not report, a stick no report drives, a touch pad
  // on a pad without one) or nobody listens.
  bool key(std::int64_t keyId, bool down);
  bool stick(std::int64_t stickId, float x, float y);
  enum class Contact { Begin, Move, End };
  bool padPoint(float x, float y, Contact contact);
  bool padOffset(float dx, float dy);

 private:
  bool sendKeys();
  bool sendSticks();

  GamepadModel model_;
  GamepadState state_;
};

}  // namespace sim
