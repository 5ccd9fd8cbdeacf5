#pragma once
// A simulated pad that the system connects over classic Bluetooth (as an HID
// device): the system's Bluetooth framework lists it by name and address
// while it is connected and posts its connect and disconnect notifications.
#include <string>

namespace plat {
class World;
}

namespace sim {

class SimClassicPad {
 public:
  SimClassicPad(plat::World& world, std::string name, std::string address)
      : world_(world), name_(std::move(name)), address_(std::move(address)) {}

  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }
  void connect();
  void disconnect();

 private:
  plat::World& world_;
  std::string name_;
  std::string address_;
};

}  // namespace sim
