#pragma once
// The touchpad as stick ("touchpadConfig" mode "normal"): the pad slides a
// finger within the circle of the game's movement control, or moves the
// pointer at its own speed. The pad's whole section is its entry.
//
// Its slow and run keys (hold and lock each, no auto run) and their factors
// are written under the movement stick's names, which the pad's stick reads.
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMTPadStickItem : public VMDragItem {
 public:
  VMTPadStickItem() : VMDragItem("VMTPadStickItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // The key is not read: the item is always "touchPad".
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // The mode-switch and click keys are the pad's own, always 14 and 12.
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  double joystickR() const { return joystickR_; }
  void setJoystickR(double r) { joystickR_ = r; }
  double joystickV() const { return joystickV_; }
  void setJoystickV(double v) { joystickV_ = v; }
  double pointV() const { return pointV_; }
  void setPointV(double v) { pointV_ = v; }
  const std::string& slowSetp1() const { return slowSetp1_; }
  void setSlowSetp1(std::string key) { slowSetp1_ = std::move(key); }
  const std::string& slowSetp2() const { return slowSetp2_; }
  void setSlowSetp2(std::string key) { slowSetp2_ = std::move(key); }
  double slowFactor() const { return slowFactor_; }
  void setSlowFactor(double factor) { slowFactor_ = factor; }
  const std::string& runSetp1() const { return runSetp1_; }
  void setRunSetp1(std::string key) { runSetp1_ = std::move(key); }
  const std::string& runSetp2() const { return runSetp2_; }
  void setRunSetp2(std::string key) { runSetp2_ = std::move(key); }
  double runFactor() const { return runFactor_; }
  void setRunFactor(double factor) { runFactor_ = factor; }

 private:
  double joystickR_ = 0;
  double joystickV_ = 0;
  double pointV_ = 0;
  std::string slowSetp1_;
  std::string slowSetp2_;
  double slowFactor_ = 0;
  std::string runSetp1_;
  std::string runSetp2_;
  double runFactor_ = 0;
};
