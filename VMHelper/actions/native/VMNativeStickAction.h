#pragma once
// What the native-mode sticks share ("joySticksConfig" kinds "mfi" and
// "gs"): a physical stick becomes a stick of an emulated controller, scaled
// by `v` and, while the slow key is held or slow mode is locked on, by
// `slowFactor`. The slow keys apply at once to the stick's last position.
// A stick let go of returns the emulated stick to the centre.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/native/VMEmulatedStickAction.h"

class VMLayoutEntry;

class VMNativeStickAction : public VMEmulatedStickAction {
 public:
  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float v() const { return v_; }
  void setV(float v) { v_ = v; }
  bool slowKeyDown() const { return slowKeyHeld(); }
  bool lockslowKeyDown() const { return slowModeLocked(); }

 protected:
  explicit VMNativeStickAction(std::string_view className) : VMEmulatedStickAction(className) {}
  // Sets the properties both kinds read from a layout.
  static std::shared_ptr<VMAction> readLayout(const std::shared_ptr<VMNativeStickAction>& action, VMLayoutEntry& entry);
  // Whether `v` scales the stick: the GS member leaves its stick 0 unscaled.
  virtual bool scales() const { return true; }
  void describeProperties(Description& out) const override;

 private:
  // The raw position scaled and forwarded.
  void sendStickValue(float x, float y);

  float v_ = 0;
  float x_last_ = 0;
  float y_last_ = 0;
};
