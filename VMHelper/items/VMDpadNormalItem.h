#pragma once
// The d-pad ("dpadsConfig" kind "normal"): four direction keys that slide a
// finger within the circle of the game's movement control, with the
// movement stick's slow and run keys. Its identity comes from its keys: pad
// keys make the d-pad "0", keyboard and mouse keys the d-pad "2".
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMMoveKeysItem.h"

class VMDpadNormalItem : public VMMoveKeysItem<VMDragItem, float> {
 public:
  VMDpadNormalItem() : VMMoveKeysItem("VMDpadNormalItem") {}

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

 private:
  float dpadR_ = 0;
  plat::Json dpadKeys_ = plat::Json::array();
};
