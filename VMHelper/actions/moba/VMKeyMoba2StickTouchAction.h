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

#include "VMHelper/actions/moba/VMMobaAimTouchAction.h"

class VMLayoutEntry;

class VMKeyMoba2StickTouchAction : public VMMobaAimTouchAction {
 public:
  static constexpr double kTickTime = 0.02;
  static constexpr std::int64_t kSpeedCap = 49;
  // The controller code of the touchpad.
  static constexpr std::int64_t kTouchpad = 3;

  VMKeyMoba2StickTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x_touchDown() const { return x_touchDown_; }
  void setX_touchDown(float value) { x_touchDown_ = value; }
  float y_touchDown() const { return y_touchDown_; }
  void setY_touchDown(float value) { y_touchDown_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  float x_rotationCenter() const { return x_rotationCenter_; }
  void setX_rotationCenter(float value) { x_rotationCenter_ = value; }
  float y_rotationCenter() const { return y_rotationCenter_; }
  void setY_rotationCenter(float value) { y_rotationCenter_ = value; }
  std::int64_t host_controller() const { return host_controller_; }
  void setHost_controller(std::int64_t value) { host_controller_ = value; }
  std::int64_t slave_controller() const { return slave_controller_; }
  void setSlave_controller(std::int64_t value) { slave_controller_ = value; }

  bool isDown() const { return isDown_; }
  bool mobaKeyPressed() const { return mobaKeyPressed_; }
  bool slaveStickIsRotation() const { return slaveStickIsRotation_; }
  float x_current() const { return x_current_; }
  float y_current() const { return y_current_; }

  // The tick: one step towards the aimed point while the key is held.
  void runtouch();

 protected:
  void tick() override { runtouch(); }
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  // A reading of the controller `code`; `deflected` says whether it leaves
  // the centre.
  void steer(std::int64_t code, float x, float y, bool deflected);

  float x_touchDown_ = 0;
  float y_touchDown_ = 0;
  float r_ = 0;
  float x_rotationCenter_ = 0;
  float y_rotationCenter_ = 0;
  std::int64_t host_controller_ = 0;
  std::int64_t slave_controller_ = 0;

  bool isDown_ = false;
  bool mobaKeyPressed_ = false;
  bool slaveStickIsRotation_ = false;
  float x_current_ = 0;
  float y_current_ = 0;
};
