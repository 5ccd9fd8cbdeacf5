#include "VMHelper/device/VMDeviceSlots.h"

#include <algorithm>

#include "VMHelper/device/VMVirturlElement.h"

VMDeviceSlots::ActionList VMDeviceSlots::distinctActions() const {
  ActionList all;
  auto collect = [&all](const std::shared_ptr<VMVirturlElement>& slot) {
    if (!slot) return;
    for (const auto& action : slot->actions())
      if (std::find(all.begin(), all.end(), action) == all.end()) all.push_back(action);
  };
  for (const auto& slot : keys) collect(slot);
  for (const auto& slot : sticks) collect(slot);
  for (const auto& slot : combineKeys) collect(slot);
  for (const auto& slot : wheels) collect(slot);
  collect(touchpad);
  collect(mouse);
  return all;
}
