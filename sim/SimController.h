#pragma once
// The simulated controllers a session can be played with, by model name: each
// row says what the model has (keys, sticks, mouse, wheel, touch pad), so that
// a script can be checked before any device exists, and makes the simulated
// device that plays the model, meeting the phone the way that model does.
//
// A new model is one new row (and, for a new kind of device, the small
// adapter that turns the steps into that device's calls).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class World;
}

namespace sim {

// One controller in the simulated world, played by device-level steps. Each
// step becomes the device's own report on its own road (BLE notifications,
// the keyboard channel, the system's game-controller framework); a device
// that is off or out of range sends nothing.
class SimController {
 public:
  enum class Contact { Begin, Move, End };

  virtual ~SimController() = default;

  // Switched on and in range, meeting the phone as its model does: an
  // advertising pad advertises (and, where the model pairs over classic
  // Bluetooth, is connected there too), a system-connected one is
  // connected to the system. Also: back in range.
  virtual void switchOn() = 0;
  // Switched off: its links end, and it comes back on with nothing held.
  virtual void switchOff() = 0;
  // Out of range: its links end; what the player holds stays held, and the
  // device's next report says so once it is back.
  virtual void goAway() = 0;
  virtual bool isOn() const = 0;
  // The phone's Bluetooth went off or on. A radio device hears it on the
  // radio; a device the system connects for the game is told here: its link
  // ends while Bluetooth is off and comes back, if it is still on, after.
  virtual void bluetoothSwitched(bool /*on*/) {}

  virtual void key(std::int64_t keyId, bool down) = 0;
  virtual void stick(std::int64_t stickId, float x, float y) = 0;
  virtual void mouse(std::int16_t dx, std::int16_t dy) = 0;
  virtual void wheel(std::int64_t notches) = 0;
  virtual void padPoint(float x, float y, Contact contact) = 0;
  virtual void padOffset(float dx, float dy) = 0;
};

struct SimControllerModel {
  std::string name;  // as --controller takes it
  std::string what;  // one line: the device and how it meets the phone
  // The keys its reports carry: a key step presses them.
  std::function<bool(std::int64_t keyId)> hasKey;
  std::function<bool(std::int64_t stickId)> hasStick;
  // The sticks whose direction keys the device SDK's model of it derives
  // from their events, where the reports do not carry them: the model
  // class's own `derivesDirectionKeys`. None where unset.
  std::function<bool(std::int64_t stickId)> derivesDirectionKeys;
  bool mouse = false;
  bool wheel = false;
  // A touch pad reports points or movement, as the library asks it.
  bool touchPad = false;
  // A touch surface reports contacts only (pad point steps, no pad offset).
  bool touchSurface = false;
  // A system game controller reaches only a game that links the system's
  // game-controller framework.
  bool needsGameControllerFramework = false;
  // When its steps first reach the library, switched on at 0 ms in a game
  // that starts then with a layout: once the library has connected it, read
  // what it needs to read its reports (a key table) and waited out the
  // hand-over its connection brings. Measured, and held to by a test.
  double readyMs = 0;
  // The device, not yet switched on.
  std::function<std::unique_ptr<SimController>(plat::World& world)> make;

  // The stick whose movement presses `keyId`, one of its direction keys,
  // where no key step does: a stick of the device whose direction keys the
  // SDK derives. None for a key of the reports, or one the model never presses.
  std::optional<std::int64_t> stickPressing(std::int64_t keyId) const;
  // Every key the library can hear from it: the keys of its reports and the
  // direction keys its sticks press.
  bool presses(std::int64_t keyId) const { return hasKey(keyId) || stickPressing(keyId).has_value(); }
};

// Every model, in the order --help lists them.
const std::vector<SimControllerModel>& simControllerModels();
// The model of that name (exact case), or null.
const SimControllerModel* findSimControllerModel(std::string_view name);
// "W5, Vex, ...": the names, for messages.
std::string simControllerModelNames();

}  // namespace sim
