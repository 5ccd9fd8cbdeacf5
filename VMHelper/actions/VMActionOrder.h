#pragma once
// Orders: short commands that one action sends to the virtual device so that
// other actions change their state. A message holds an array of orders, each
// a dictionary with "name" and at most one argument:
//   {"orders": [{"name": "fpsViewMode", "onOrOff": 1}]}
// Every sender sends a fresh message with exactly one order. The receiver
// handles the orders in array order and calls every receiving action before it
// returns. Receivers are found by exact runtime class name (a subclass does
// not match), in the order of the action list, and called through the runtime
// with the order's selector, so each receiving class registers that selector
// with the signature its argument kind gives:
//   none     void(plat::Object*)
//   boolean  void(plat::Object*, bool)
//   text     void(plat::Object*, const std::string&)
//   integer  void(plat::Object*, std::int64_t)
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

class VMAction;

class VMActionOrder {
 public:
  static constexpr const char* kDidOpenBackPack = "didOpenBackPack";
  static constexpr const char* kDidCloseBackPack = "didCloseBackPack";
  static constexpr const char* kRetouchFPSPoint = "retouchFPSPoint";
  static constexpr const char* kFpsViewMode = "fpsViewMode";
  static constexpr const char* kResetTouch = "resetTouch";
  static constexpr const char* kTwoPointClickEventPostToStick = "twoPointClickEventPostToStick";
  static constexpr const char* kSetWheelClickPermission = "setWheelClickPermission";
  // Posted for "resetTouch": rebuilds the virtual device from the same layout.
  static constexpr const char* kResetVirturlDeviceNotification = "resetVirturlDevice";

  enum class Argument { None, Boolean, Text, Integer };

  // One row of the order table.
  struct Route {
    std::string name;
    std::string argumentKey;  // empty when the order has no argument
    Argument argument = Argument::None;
    std::vector<std::string> receivers;  // exact class names
    std::string selector;                // sent to every receiver
    std::string notification;            // posted instead, when not empty
    bool operator==(const Route&) const = default;
  };

  // The orders the virtual device understands.
  static const std::vector<Route>& routes();

  static plat::Json message(const std::string& name);
  static plat::Json message(const std::string& name, const std::string& argumentKey, plat::Json value);

  // Carries out every order of the message on the actions. An order whose name
  // is not in the table, or that is not a dictionary, does nothing; the others
  // still run. The argument is read with the platform's conversions (boolean
  // and integer by the non-zero and integer rules, text as text).
  static void deliver(const plat::Json& message, const std::vector<std::shared_ptr<VMAction>>& actions,
                      const std::vector<Route>& table = routes());
};
