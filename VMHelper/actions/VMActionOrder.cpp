#include "VMHelper/actions/VMActionOrder.h"

#include <algorithm>
#include <functional>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

// The three view controls let go of the view while the pointer or the
// backpack is up; the d-pad joins them for the backpack only.
const std::vector<std::string> kViewControls = {"VMMouseFPSAction", "VMStickFpsTouchAction", "VMTouchpadFPSAction"};

std::vector<std::string> withDpad(std::vector<std::string> classes) {
  classes.push_back("VMDpadNormalTouchAction");
  return classes;
}

const VMActionOrder::Route* findRoute(const std::vector<VMActionOrder::Route>& table, const std::string& name) {
  auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.name == name; });
  return it == table.end() ? nullptr : &*it;
}

// Calls the route's selector on one receiver; answers NO when its class does
// not implement it with the signature of the argument kind.
bool call(const VMActionOrder::Route& route, VMAction& action, const plat::Json& order) {
  using A = VMActionOrder::Argument;
  const plat::Imp imp = plat::Process::current().runtime().getMethod(action.className(), route.selector);
  const plat::Json argument = plat::valueFor(order, route.argumentKey);
  if (route.argument == A::None) {
    auto* fn = imp.as<void(plat::Object*)>();
    if (fn) (*fn)(&action);
    return fn != nullptr;
  }
  if (route.argument == A::Boolean) {
    auto* fn = imp.as<void(plat::Object*, bool)>();
    if (fn) (*fn)(&action, plat::boolValue(argument));
    return fn != nullptr;
  }
  if (route.argument == A::Text) {
    auto* fn = imp.as<void(plat::Object*, const std::string&)>();
    if (fn) (*fn)(&action, plat::stringFor(order, route.argumentKey));
    return fn != nullptr;
  }
  auto* fn = imp.as<void(plat::Object*, std::int64_t)>();
  if (fn) (*fn)(&action, plat::integerValue(argument));
  return fn != nullptr;
}

using A = VMActionOrder::Argument;
const std::vector<VMActionOrder::Route> kRoutes = {
    {VMActionOrder::kDidOpenBackPack, "", A::None, withDpad(kViewControls), "openBackpack", ""},
    {VMActionOrder::kDidCloseBackPack, "", A::None, withDpad(kViewControls), "closeBackpack", ""},
    {VMActionOrder::kRetouchFPSPoint, "", A::None, kViewControls, "retouchPoint", ""},
    {VMActionOrder::kFpsViewMode, "onOrOff", A::Boolean, kViewControls, "upTouch:", ""},
    {VMActionOrder::kResetTouch, "", A::None, {}, "", VMActionOrder::kResetVirturlDeviceNotification},
    {VMActionOrder::kTwoPointClickEventPostToStick, "downOrUp", A::Text, {"VMStickNormalTouchAction"}, "twoPoint:", ""},
    {VMActionOrder::kSetWheelClickPermission,
     "permission",
     A::Integer,
     {"VMWheelClickTouchAction"},
     VMAction::kSetPermissionsSelector,
     ""},
};

}  // namespace

const std::vector<VMActionOrder::Route>& VMActionOrder::routes() { return kRoutes; }

plat::Json VMActionOrder::message(const std::string& name) {
  return {{"orders", plat::Json::array({plat::Json{{"name", name}}})}};
}

plat::Json VMActionOrder::message(const std::string& name, const std::string& argumentKey, plat::Json value) {
  plat::Json order = {{"name", name}};
  order[argumentKey] = std::move(value);
  return {{"orders", plat::Json::array({std::move(order)})}};
}

void VMActionOrder::deliver(const plat::Json& message, const std::vector<std::shared_ptr<VMAction>>& actions,
                            const std::vector<Route>& table) {
  const plat::Json orders = plat::valueFor(message, "orders");
  if (!orders.is_array()) return;
  for (const auto& order : orders) {
    const plat::Json name = plat::valueFor(order, "name");
    if (!name.is_string()) continue;
    const Route* route = findRoute(table, name.get<std::string>());
    if (!route) continue;
    if (!route->notification.empty()) {
      plat::NotificationCenter::defaultCenter()->post(route->notification);
      continue;
    }
    // A receiver may change the list's actions while it reacts; hold them.
    const auto receivers = actions;
    for (const auto& action : receivers) {
      if (!action) continue;
      const std::string& cls = action->className();
      if (std::find(route->receivers.begin(), route->receivers.end(), cls) == route->receivers.end()) continue;
      if (!call(*route, *action, order))
        plat::logLine(plat::format("VMActionOrder: %@ does not take the order %@", {cls, route->name}));
    }
  }
}
