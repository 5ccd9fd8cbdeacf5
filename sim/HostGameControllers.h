#pragma once
// How the simulated host game reads game controllers, chosen by the game type
// the supported-game check answers, as such games do:
//
// - types 1 and 3 link the system's game-controller framework, and find
//   controllers through its list, its wireless discovery and its connect
//   notifications, then set handlers on each controller's elements;
// - type 4 carries another maker's class "GSGamePad" whose `sharedGamePad`
//   answers its gamepad (the SDK's own answers none here: the simulated world
//   has no such device), and sets handlers on that object;
// - type 2 (and any other) reads touches only.
//
// Whatever the handlers hear becomes one JSON value, handed to the sink as it
// happens:
//   {"t":3000.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true}
//   {"t":3010.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.5,"y":-0.5}
//   {"t":0.0,"origin":"synth","controller":"mfi","event":"connected","vendorName":"CHDemoController: 1",
//    "controllers":["CHDemoController: 1"]}
// "origin" is "synth" for the library's emulated controllers and "system" for
// a real one; "controllers" lists what the game's controllers list holds then.
//
// The emulated controllers' elements are read through the library's own
// classes: the platform's framework has no element model of its own yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"

namespace plat {
class World;
}  // namespace plat

class VMGCController;
class VMGSGamePad;

namespace sim {

enum class ControllerReading { Touches, GameController, GSGamePad };
// The reading of a game of that type (the supported-game check's number).
ControllerReading controllerReadingOf(std::int64_t gameType);

class HostGameControllers {
 public:
  using Sink = std::function<void(const plat::Json& change)>;

  HostGameControllers(plat::World& world, ControllerReading reading, Sink sink);
  ~HostGameControllers();
  HostGameControllers(const HostGameControllers&) = delete;
  HostGameControllers& operator=(const HostGameControllers&) = delete;

  // The game's own code, in the process before the library is loaded: the
  // framework, or the class "GSGamePad". Again after a process restart.
  void link();
  // After the launch: observes the notifications, reads the list, starts
  // discovery, or asks for the shared gamepad, and sets its handlers.
  void start();

  // The vendor names in the framework's controllers list, as the game reads it.
  static std::vector<std::string> listedControllers();

 private:
  // Where the handlers write: they outlive the reader in the process's
  // controllers, so they hold it weakly.
  struct Out {
    plat::World& world;
    Sink sink;
    void emit(plat::Json change) const;
  };
  void listen(const std::shared_ptr<VMGCController>& controller);
  void listen(const std::shared_ptr<VMGSGamePad>& gamePad);
  void readList();
  void connection(const plat::Notification& notification, bool connected);

  ControllerReading reading_;
  std::shared_ptr<Out> out_;
  std::vector<std::unique_ptr<plat::ObserverToken>> observers_;
  // The controllers whose elements have the game's handlers, not to set twice.
  std::vector<std::weak_ptr<VMGCController>> listened_;
  std::shared_ptr<VMGSGamePad> gamePad_;
};

}  // namespace sim
