#include "VMHelper/panels/VMControllerOptions.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "platform/foundation/Values.h"
#include "platform/ui/SegmentedControl.h"

namespace {

const VMControllerOption kLeftStick{"左摇杆", "0"};
const VMControllerOption kRightStick{"右摇杆", "1"};
const VMControllerOption kMouse{"鼠标", "2"};
const VMControllerOption kTouchpad{"触摸板", "3"};
const VMControllerOption kBothSticks{"左摇杆+右摇杆", "4"};
const VMControllerOption kStickAndTouchpad{"左摇杆+触摸板", "5"};

// In the order a selected title is compared: the first equal title decides.
const VMControllerOption kEveryOption[] = {kLeftStick, kRightStick, kMouse, kTouchpad, kBothSticks, kStickAndTouchpad};

}  // namespace

namespace VMControllerOptions {

std::vector<VMControllerOption> forKind(std::string_view kind, Combined combined) {
  const bool withBoth = combined == Combined::Offered;
  // Pads and the one-hand pads: two sticks.
  if (kind == "0" || kind == "4" || kind == "5") {
    if (withBoth) return {kLeftStick, kRightStick, kBothSticks};
    return {kLeftStick, kRightStick};
  }
  // Mice, the keyboard/mouse converter and the one-hand keyboard: the mouse alone.
  if (kind == "1" || kind == "2") return {kMouse};
  // The touchpad gamepad: its left stick and its touchpad.
  if (kind == "3") {
    if (withBoth) return {kLeftStick, kTouchpad, kStickAndTouchpad};
    return {kLeftStick, kTouchpad};
  }
  return {};
}

std::string lastKind() { return VMTouchManager::sharedManager()->lastDataKind(); }

std::vector<VMControllerOption> forLastKind(Combined combined) { return forKind(lastKind(), combined); }

long segmentOfCode(const std::optional<std::string>& code, std::size_t count) {
  long index = plat::SegmentedControl::kNoSegment;
  if (code == "0" || code == "2")
    index = 0;
  else if (code == "1" || code == "3")
    index = 1;
  else if (code == "4" || code == "5")
    index = 2;
  // A code of another device kind (the right stick with the mouse alone)
  // would point past the options: nothing is shown selected then.
  if (index >= static_cast<long>(count)) return plat::SegmentedControl::kNoSegment;
  return index;
}

void fill(plat::SegmentedControl& control, const std::vector<VMControllerOption>& options,
          const std::optional<std::string>& code) {
  control.removeAllSegments();
  for (std::size_t i = 0; i < options.size(); ++i)
    control.insertSegmentWithTitle(VMLocalizedString(options[i].title), i);
  control.setSelectedSegmentIndex(segmentOfCode(code, options.size()));
}

std::optional<std::string> selectedCode(const plat::SegmentedControl& control) {
  const long index = control.selectedSegmentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= control.numberOfSegments()) return std::nullopt;
  const std::string& title = control.titleForSegmentAtIndex(static_cast<std::size_t>(index));
  for (const VMControllerOption& option : kEveryOption)
    if (title == VMLocalizedString(option.title)) return std::string(option.code);
  return std::nullopt;
}

}  // namespace VMControllerOptions
