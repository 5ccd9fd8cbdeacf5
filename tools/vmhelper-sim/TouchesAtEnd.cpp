#include "tools/vmhelper-sim/TouchesAtEnd.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "VMHelper/actions/view/VMViewControlAction.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/device/VMVirturlElement.h"

namespace simtool {

namespace {

bool slotHolds(const std::shared_ptr<VMVirturlElement>& slot, const VMAction& action) {
  return slot &&
         std::any_of(slot->actions().begin(), slot->actions().end(), [&](const auto& a) { return a.get() == &action; });
}

// The control that steers a view control, by the slot it sits in.
std::string steeringControl(const VMVirturlDevice& device, const VMAction& action) {
  const auto& sticks = device.virturlSticks();
  for (std::size_t id = 0; id < sticks.size(); ++id)
    if (slotHolds(sticks[id], action))
      return id == 0 ? "the left stick" : id == 1 ? "the right stick" : "stick " + std::to_string(id);
  if (slotHolds(device.virturMouse(), action)) return "the mouse";
  if (slotHolds(device.virturlTouchpad(), action)) return "the touch pad";
  return "a controller";
}

}  // namespace

std::vector<TouchAtEnd> touchesAtEnd(const sim::HostGame& game) {
  // The view touch is the one touch a layout holds whatever the player does.
  std::map<std::int64_t, std::string> byDesign;
  if (const auto& device = VMHelper::sharedStore()->device())
    for (const auto& action : *device->allAction())
      if (const auto view = std::dynamic_pointer_cast<VMViewControlAction>(action); view && view->touch())
        if (const auto id = game.heldTouchId(*view->touch()))
          byDesign[*id] = "the view control of " + steeringControl(*device, *view);
  std::vector<TouchAtEnd> touches;
  for (const auto& touch : game.touchesDown()) {
    const auto it = byDesign.find(touch.id);
    touches.push_back({touch, it == byDesign.end() ? std::string() : it->second});
  }
  return touches;
}

}  // namespace simtool
