#pragma once
// The device the app runs on: what it is (phone or pad), its system version and
// its machine identifier. Like the screen it belongs to the world.
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace plat {

class World;

enum class UserInterfaceIdiom { Phone, Pad };

// The device's physical orientation; the platform's numbers.
enum class DeviceOrientation : long {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

class Device : public Object {
 public:
  // The private setter the system keeps on its device class: it turns the
  // device as if the player had, and the interface follows. Sent through the
  // runtime (`void(long)`), since a caller must ask whether the device answers it.
  static constexpr const char* kSetOrientationSelector = "setOrientation:";
  using SetOrientationSig = void(long);

  Device();

  // The device of the current world; a phone with the defaults below when none was set.
  static std::shared_ptr<Device> currentDevice();
  static void setCurrentDevice(World& world, std::shared_ptr<Device> device);

  UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
  void setUserInterfaceIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
  const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
  // The hardware's model identifier (what the kernel reports as the machine);
  // one value per world, kept by SystemInfo.
  DeviceOrientation orientation() const { return orientation_; }
  // Turns the device; a portrait or landscape turn turns the status bar with
  // it (the device turned left shows the interface landscape right).
  void setOrientation(DeviceOrientation orientation);

  const std::string& machine() const;
  void setMachine(std::string machine);

 private:
  UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
  std::string systemVersion_ = "12.4";
  DeviceOrientation orientation_ = DeviceOrientation::LandscapeLeft;
};

}  // namespace plat
