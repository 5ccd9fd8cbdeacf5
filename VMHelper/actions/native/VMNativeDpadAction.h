#pragma once
// What the native-mode d-pads share ("dpadsConfig" kinds "mfi" and "gs"):
// four direction keys become a stick of an emulated controller, left and up
// -1, right and down +1, opposite keys cancelling out and diagonals at full
// deflection on both axes, times `slowFactor` in slow mode. Every key event
// sends the stick's value; a d-pad let go of returns the stick to the centre.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/native/VMEmulatedStickAction.h"

class VMLayoutEntry;

class VMNativeDpadAction : public VMEmulatedStickAction {
 public:
  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  std::int64_t up() const { return up_; }
  void setUp(std::int64_t key) { up_ = key; }
  std::int64_t down() const { return down_; }
  void setDown(std::int64_t key) { down_ = key; }
  std::int64_t left() const { return left_; }
  void setLeft(std::int64_t key) { left_ = key; }
  std::int64_t right() const { return right_; }
  void setRight(std::int64_t key) { right_ = key; }
  std::int64_t horizontalValue() const { return horizontalValue_; }
  std::int64_t verticalValue() const { return verticalValue_; }

 protected:
  explicit VMNativeDpadAction(std::string_view className) : VMEmulatedStickAction(className) {}
  static std::shared_ptr<VMAction> readLayout(const std::shared_ptr<VMNativeDpadAction>& action, VMLayoutEntry& entry);
  void describeProperties(Description& out) const override;

 private:
  // A direction key's new state: the sum moves by `step` on a press and
  // back on its release; the same state again changes nothing (NO).
  static bool direction(bool pressed, bool& flag, std::int64_t& sum, std::int64_t step);

  std::int64_t up_ = 0;
  std::int64_t down_ = 0;
  std::int64_t left_ = 0;
  std::int64_t right_ = 0;
  bool upDidPressed_ = false;
  bool downDidPressed_ = false;
  bool leftDidPressed_ = false;
  bool rightDidPressed_ = false;
  std::int64_t horizontalValue_ = 0;
  std::int64_t verticalValue_ = 0;
};
