#pragma once
// The movement stick ("joySticksConfig" kind "normal"): a finger slid within
// the stick's circle on the game's movement control, with hold and lock keys
// for slow and run and an auto-run key ("-1": no key).
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMJoyStickNormalItem : public VMDragItem {
 public:
  VMJoyStickNormalItem() : VMDragItem("VMJoyStickNormalItem") {}

  void init() override;
  // Stick "0" shows as the left stick, any other as the right one.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // Learn-by-press: the left stick's, the right stick's and the air mouse's.
  void initLeftJoy();
  void initRightJoy();
  void initFeiShuJoy();
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  double joystickR() const { return joystickR_; }
  void setJoystickR(double r) { joystickR_ = r; }
  // Kept for the panel; this kind's entry has no speed.
  double joystickV() const { return joystickV_; }
  void setJoystickV(double v) { joystickV_ = v; }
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
  const std::string& runSetp3() const { return runSetp3_; }
  void setRunSetp3(std::string key) { runSetp3_ = std::move(key); }
  double runFactor() const { return runFactor_; }
  void setRunFactor(double factor) { runFactor_ = factor; }

 private:
  void showAsStick(const std::string& touchID);

  double joystickR_ = 0;
  double joystickV_ = 0;
  std::string slowSetp1_;
  std::string slowSetp2_;
  double slowFactor_ = 0;
  std::string runSetp1_;
  std::string runSetp2_;
  std::string runSetp3_;
  double runFactor_ = 0;
};
