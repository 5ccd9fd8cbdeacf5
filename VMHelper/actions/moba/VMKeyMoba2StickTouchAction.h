#pragma once
// The MOBA skill key aimed by two inputs ("keysConfig" kind
// "moba2controller"): as the MOBA skill key, but the finger walks towards
// the rotation centre plus `r` times the latest deflection of the host
// controller `host_controller`, which the slave controller `slave_controller`
// overrides for as long as it is deflected. Each is a stick id (0, 1) or the
// touchpad (3). The step grows 5, 15, 30, 50 and stays at 50; a release
// starts it again from 5.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/moba/VMMobaSkillKeyAction.h"

class VMLayoutEntry;

class VMKeyMoba2StickTouchAction : public VMMobaSkillKeyAction {
 public:
  static constexpr double kTickTime = 0.02;
  static constexpr std::int64_t kSpeedCap = 49;
  // The controller code of the touchpad.
  static constexpr std::int64_t kTouchpad = 3;

  VMKeyMoba2StickTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  std::int64_t host_controller() const { return host_controller_; }
  void setHost_controller(std::int64_t value) { host_controller_ = value; }
  std::int64_t slave_controller() const { return slave_controller_; }
  void setSlave_controller(std::int64_t value) { slave_controller_ = value; }

  bool slaveStickIsRotation() const { return slaveStickIsRotation_; }

  // The tick: one step towards the aimed point while the key is held.
  void runtouch();

 protected:
  void tick() override { runtouch(); }
  void skillKeyLifted() override;
  void describeProperties(Description& out) const override;

 private:
  // A reading of the controller `code`; `deflected` says whether it leaves
  // the centre.
  void steer(std::int64_t code, float x, float y, bool deflected);

  std::int64_t host_controller_ = 0;
  std::int64_t slave_controller_ = 0;

  bool slaveStickIsRotation_ = false;
};
