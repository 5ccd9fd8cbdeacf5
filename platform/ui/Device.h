#pragma once
// The device the app runs on: what it is (phone or pad), its system version and
// its machine identifier. Like the screen it belongs to the world.
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace plat {

class World;

enum class UserInterfaceIdiom { Phone, Pad };

class Device : public Object {
 public:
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
  const std::string& machine() const;
  void setMachine(std::string machine);

 private:
  UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
  std::string systemVersion_ = "12.4";
};

}  // namespace plat
