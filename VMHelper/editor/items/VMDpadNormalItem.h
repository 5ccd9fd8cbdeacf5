#pragma once
// The d-pad ("dpadsConfig" kind "normal"): four direction keys that slide a
// finger within the circle of the game's movement control, with the
// movement stick's slow and run keys. Its identity comes from its keys: pad
// keys make the d-pad "0", keyboard and mouse keys the d-pad "2".
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMDpadNormalItem : public VMDragItem {
 public:
  VMDpadNormalItem() : VMDragItem("VMDpadNormalItem") {}

  // Direction key presets, up, down, left, right: the pad's d-pad, W S A D of
  // a keyboard, and W S A D of the keypad of the brand's Q1 mouse.
  static plat::Json dpadJoystickKeyValues();
  static plat::Json dpadMouseKeyValues1();
  static plat::Json dpadMouseKeyValues3();

  void init() override;
  // The key argument is not read: array entries have none.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  // The tool bar's d-pad: "0" the pad's, anything else the keyboard's.
  void initWithTouchID(const std::string& touchID);
  // Null unless the item has exactly four direction keys: a d-pad short of
  // one would bind a direction to nothing.
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  float dpadR() const { return dpadR_; }
  void setDpadR(float r) { dpadR_ = r; }
  // Key id texts up, down, left, right, held by the item.
  plat::Json& dpadKeys() { return dpadKeys_; }
  const plat::Json& dpadKeys() const { return dpadKeys_; }
  void setDpadKeys(plat::Json keys) { dpadKeys_ = std::move(keys); }
  const std::string& slowSetp1() const { return slowSetp1_; }
  void setSlowSetp1(std::string key) { slowSetp1_ = std::move(key); }
  const std::string& slowSetp2() const { return slowSetp2_; }
  void setSlowSetp2(std::string key) { slowSetp2_ = std::move(key); }
  float slowFactor() const { return slowFactor_; }
  void setSlowFactor(float factor) { slowFactor_ = factor; }
  const std::string& runSetp1() const { return runSetp1_; }
  void setRunSetp1(std::string key) { runSetp1_ = std::move(key); }
  const std::string& runSetp2() const { return runSetp2_; }
  void setRunSetp2(std::string key) { runSetp2_ = std::move(key); }
  const std::string& runSetp3() const { return runSetp3_; }
  void setRunSetp3(std::string key) { runSetp3_ = std::move(key); }
  float runFactor() const { return runFactor_; }
  void setRunFactor(float factor) { runFactor_ = factor; }

 private:
  float dpadR_ = 0;
  plat::Json dpadKeys_ = plat::Json::array();
  std::string slowSetp1_;
  std::string slowSetp2_;
  float slowFactor_ = 0;
  std::string runSetp1_;
  std::string runSetp2_;
  std::string runSetp3_;
  float runFactor_ = 0;
};
