#pragma once
// The movement stick ("joySticksConfig" kind "normal"): a finger slid within
// the stick's circle on the game's movement control, with hold and lock keys
// for slow and run and an auto-run key ("-1": no key).
#include <optional>
#include <string>

#include "VMHelper/items/VMJoyStickItem.h"
#include "VMHelper/items/VMMoveKeysItem.h"

class VMJoyStickNormalItem : public VMMoveKeysItem<VMJoyStickItem, double> {
 public:
  VMJoyStickNormalItem() : VMMoveKeysItem("VMJoyStickNormalItem", "joystick") {}

  void init() override;
  // Stick "0" shows as the left stick, any other as the right one.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // `joystickV` is kept for the panel; this kind's entry has no speed.

 private:
};
