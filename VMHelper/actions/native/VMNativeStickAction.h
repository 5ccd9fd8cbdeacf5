#pragma once
// What the native-mode sticks share ("joySticksConfig" kinds "mfi" and
// "gs"): a physical stick becomes a stick of an emulated controller, scaled
// by `v` and, while the slow key is held or slow mode is locked on, by
// `slowFactor`. The slow keys apply at once to the stick's last position.
// A stick let go of returns the emulated stick to the centre.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMNativeStickAction : public VMAction {
 public:
  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  std::int64_t stickId() const { return stickId_; }
  void setStickId(std::int64_t stickId) { stickId_ = stickId; }
  float v() const { return v_; }
  void setV(float v) { v_ = v; }
  std::int64_t slowModeKeyId() const { return slowModeKeyId_; }
  void setSlowModeKeyId(std::int64_t key) { slowModeKeyId_ = key; }
  std::int64_t lockSlowModeKeyId() const { return lockSlowModeKeyId_; }
  void setLockSlowModeKeyId(std::int64_t key) { lockSlowModeKeyId_ = key; }
  float slowFactor() const { return slowFactor_; }
  void setSlowFactor(float factor) { slowFactor_ = factor; }
  bool slowKeyDown() const { return slowKeyDown_; }
  bool lockslowKeyDown() const { return lockslowKeyDown_; }

 protected:
  explicit VMNativeStickAction(std::string_view className) : VMAction(className) {}
  // Sets the properties both kinds read from a layout.
  static std::shared_ptr<VMAction> readLayout(const std::shared_ptr<VMNativeStickAction>& action, VMLayoutEntry& entry);
  // Whether `v` scales the stick: the GS member leaves its stick 0 unscaled.
  virtual bool scales() const { return true; }
  virtual void forward(std::int64_t stickId, float x, float y) = 0;
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  // The raw position scaled and forwarded.
  void sendStickValue(float x, float y);

  std::int64_t stickId_ = 0;
  float v_ = 0;
  std::int64_t slowModeKeyId_ = -1;
  std::int64_t lockSlowModeKeyId_ = -1;
  float slowFactor_ = 0;
  float x_last_ = 0;
  float y_last_ = 0;
  bool slowKeyDown_ = false;
  bool lockslowKeyDown_ = false;
  bool offCentre_ = false;  // the emulated stick was last sent away from the centre
};
