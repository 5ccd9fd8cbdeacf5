#include "VMHelper/device/VMDeviceSlots.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

#include "VMHelper/device/VMVirturlElement.h"

namespace {

VMVirturlElement* made(std::shared_ptr<VMVirturlElement>& slot, const char* role) {
  if (!slot) slot = std::make_shared<VMVirturlElement>(role);
  return slot.get();
}

VMVirturlElement* madeAt(VMDeviceSlots::Slots& slots, const char* role, std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= slots.size()) return nullptr;
  return made(slots[static_cast<std::size_t>(index)], role);
}

void makeEvery(VMDeviceSlots::Slots& slots, const char* role) {
  for (auto& slot : slots) made(slot, role);
}

}  // namespace

VMVirturlElement* VMDeviceSlots::keySlot(std::int64_t index) { return madeAt(keys, VMVirturlElement::kKey, index); }
VMVirturlElement* VMDeviceSlots::combineKeySlot(std::int64_t index) {
  return madeAt(combineKeys, VMVirturlElement::kCombineKey, index);
}
VMVirturlElement* VMDeviceSlots::stickSlot(std::int64_t index) {
  return madeAt(sticks, VMVirturlElement::kStick, index);
}
VMVirturlElement* VMDeviceSlots::wheelSlot(std::int64_t index) {
  return madeAt(wheels, VMVirturlElement::kMouseWheel, index);
}
VMVirturlElement* VMDeviceSlots::mouseSlot() { return made(mouse, VMVirturlElement::kMouse); }
VMVirturlElement* VMDeviceSlots::touchpadSlot() { return made(touchpad, VMVirturlElement::kTouchpad); }

void VMDeviceSlots::makeAll() {
  if (allMade_) return;
  makeEvery(keys, VMVirturlElement::kKey);
  makeEvery(combineKeys, VMVirturlElement::kCombineKey);
  makeEvery(sticks, VMVirturlElement::kStick);
  mouseSlot();
  makeEvery(wheels, VMVirturlElement::kMouseWheel);
  touchpadSlot();
  allMade_ = true;
}

VMDeviceSlots::ActionList VMDeviceSlots::distinctActions() const {
  ActionList all;
  // A layout's few actions are searched in the list itself; past that the
  // list's actions are kept in a set as well, or a layout binding thousands
  // of actions would cost the square of their number at each compile.
  constexpr std::size_t kSearchedInList = 64;
  std::unordered_set<const VMAction*> seen;
  auto collect = [&](const std::shared_ptr<VMVirturlElement>& slot) {
    if (!slot) return;
    for (const auto& action : slot->actions()) {
      if (all.size() < kSearchedInList) {
        if (std::find(all.begin(), all.end(), action) == all.end()) all.push_back(action);
        continue;
      }
      if (seen.empty())
        for (const auto& listed : all) seen.insert(listed.get());
      if (seen.insert(action.get()).second) all.push_back(action);
    }
  };
  for (const auto& slot : keys) collect(slot);
  for (const auto& slot : sticks) collect(slot);
  for (const auto& slot : combineKeys) collect(slot);
  for (const auto& slot : wheels) collect(slot);
  collect(touchpad);
  collect(mouse);
  return all;
}
