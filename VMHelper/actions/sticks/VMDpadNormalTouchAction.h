#pragma once
// The virtual joystick of four direction keys ("dpadsConfig" kind "normal"):
// the held keys give one of eight directions, and the finger is walked to r ×
// factor from the centre in that direction every 0.029 s. Up and down held
// together cancel out, as do left and right; no direction lifts the finger.
//
// On the tuned host games the order "didCloseBackPack" lifts a moving finger
// and puts it back at the centre 100 ms later, then sends "retouchFPSPoint"
// after another 100 ms.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/sticks/VMJoystickTouchAction.h"

class VMLayoutEntry;

class VMDpadNormalTouchAction : public VMJoystickTouchAction {
 public:
  VMDpadNormalTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
  // The tick; the timer's selector.
  void runtouch();
  // Answers "didCloseBackPack".
  void closeBackpack();

  std::int64_t up() const { return up_; }
  void setUp(std::int64_t id) { up_ = id; }
  std::int64_t down() const { return down_; }
  void setDown(std::int64_t id) { down_ = id; }
  std::int64_t left() const { return left_; }
  void setLeft(std::int64_t id) { left_ = id; }
  std::int64_t right() const { return right_; }
  void setRight(std::int64_t id) { right_ = id; }

  std::int64_t horizontalValue() const { return horizontalValue_; }
  std::int64_t verticalValue() const { return verticalValue_; }
  bool dpadIsCenter() const { return dpadIsCenter_; }
  bool enable() const { return enable_; }
  float radian() const { return radian_; }

  static constexpr std::int64_t kRegripDelayMs = 100;

 protected:
  void onReleseSelf() override;
  void tick() override { runtouch(); }
  plat::TouchPhase teardownPhase() const override { return plat::TouchPhase::Ended; }
  Steps sausageSteps() const override { return {10, 1, 2, 0.016f}; }
  void describeProperties(Description& out) const override;

 private:
  // A direction key; false when the key is none of the four.
  bool handleDirectionKey(std::int64_t id, bool pressed);

  std::int64_t up_ = -1;
  std::int64_t down_ = -1;
  std::int64_t left_ = -1;
  std::int64_t right_ = -1;

  std::int64_t horizontalValue_ = 0;
  std::int64_t verticalValue_ = 0;
  bool upDidPressed_ = false;
  bool downDidPressed_ = false;
  bool leftDidPressed_ = false;
  bool rightDidPressed_ = false;
  float radian_ = 0;
  bool dpadIsCenter_ = true;
  bool enable_ = true;
  // Counts the re-grips, so that one a release or a newer re-grip overtook
  // does nothing when its delay ends.
  std::uint64_t regrip_ = 0;
};
