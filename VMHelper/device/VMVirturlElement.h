#pragma once
// One slot of the virtual device: the ordered list of actions that hear the
// events it is addressed by. The same action may stand in several slots, and
// more than once in one slot.
//
// The slot kinds differ only in the role they name, so they are one C++ class
// whose runtime class tells the role: "VMVirturlKey", "VMVirturlCombineKey",
// "VMVirturlStick", "VMVirturlMouse", "VMVirturlMouseWheel",
// "VMVirturlTouchpad", each a subclass of "VMVirturlElement".
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

class VMAction;

class VMVirturlElement : public plat::Object {
 public:
  static constexpr const char* kElement = "VMVirturlElement";
  static constexpr const char* kKey = "VMVirturlKey";
  static constexpr const char* kCombineKey = "VMVirturlCombineKey";
  static constexpr const char* kStick = "VMVirturlStick";
  static constexpr const char* kMouse = "VMVirturlMouse";
  static constexpr const char* kMouseWheel = "VMVirturlMouseWheel";
  static constexpr const char* kTouchpad = "VMVirturlTouchpad";

  explicit VMVirturlElement(std::string_view role = kElement);

  // Appends one action (also one the slot already holds).
  void addAction(const std::shared_ptr<VMAction>& action);
  // `releseSelf` to every action of the list, in list order (an action that
  // stands twice hears it twice), then the list is empty.
  void clearAllAction();
  const std::vector<std::shared_ptr<VMAction>>& actions() const { return actions_; }

 private:
  std::vector<std::shared_ptr<VMAction>> actions_;
};
