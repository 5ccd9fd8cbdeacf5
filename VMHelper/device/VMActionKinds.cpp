#include "VMHelper/device/VMActionKinds.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/actions/combined/VMCombinedNormalTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"
#include "VMHelper/actions/gestures/VMKeyRecordTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointContinuousTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"
#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"
#include "VMHelper/actions/keys/VMKeyPressClickAction.h"
#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"
#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"
#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"
#include "VMHelper/actions/moba/VMKeyMoba2StickTouchAction.h"
#include "VMHelper/actions/moba/VMKeyMobaTouchAction.h"
#include "VMHelper/actions/moba/VMKeySmobaScanTouchAction.h"
#include "VMHelper/actions/moba/VMKeySmobamapTouchAction.h"
#include "VMHelper/actions/mouse/VMWheelClickTouchAction.h"
#include "VMHelper/actions/native/VMDpadGSAction.h"
#include "VMHelper/actions/native/VMDpadMFIAction.h"
#include "VMHelper/actions/native/VMKeyGSAction.h"
#include "VMHelper/actions/native/VMKeyGSCombineKeyFun.h"
#include "VMHelper/actions/native/VMKeyMFIAction.h"
#include "VMHelper/actions/native/VMMouseGSAction.h"
#include "VMHelper/actions/native/VMMouseMFIAction.h"
#include "VMHelper/actions/native/VMStickGSAction.h"
#include "VMHelper/actions/native/VMStickMfiAction.h"
#include "VMHelper/actions/skillline/VMSmobaSkillLineAction.h"
#include "VMHelper/actions/sticks/VMDpadNormalTouchAction.h"
#include "VMHelper/actions/sticks/VMStickNormalTouchAction.h"
#include "VMHelper/actions/sticks/VMTouchpadNormalAction.h"
#include "VMHelper/actions/swipes/VMCombinedSwipeTouchAction.h"
#include "VMHelper/actions/swipes/VMKeySwipeTouchAction.h"
#include "VMHelper/actions/swipes/VMWheelSwipeTouchAction.h"
#include "VMHelper/actions/view/VMKeyFpsViewTouchAction.h"
#include "VMHelper/actions/view/VMMouseFPSAction.h"
#include "VMHelper/actions/view/VMStickFpsTouchAction.h"
#include "VMHelper/actions/view/VMTouchpadFPSAction.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"

namespace {

using F = VMLayoutFormat;
using P = VMActionKinds::Place;

// For kinds whose action takes nothing from the layout.
template <class T>
std::shared_ptr<VMAction> withoutParameters(VMLayoutEntry&) {
  return std::make_shared<T>();
}

using Bindings = std::vector<VMActionKinds::KeyBinding>;

// The five modifier keys of a virtual joystick, each optional.
Bindings modifierKeys(const VMJoystickTouchAction& a) {
  return {{"slowModeKeyId", a.slowModeKeyId(), true},
          {"lockSlowModeKeyId", a.lockSlowModeKeyId(), true},
          {"runModeKeyId", a.runModeKeyId(), true},
          {"lockRunModeKeyId", a.lockRunModeKeyId(), true},
          {"autoRunKeyId", a.autoRunKeyId(), true}};
}

Bindings stickKeys(const VMAction& action) {
  return modifierKeys(static_cast<const VMStickNormalTouchAction&>(action));
}

// The modifier keys first, then the four directions, which are always bound.
Bindings dpadKeys(const VMAction& action) {
  const auto& a = static_cast<const VMDpadNormalTouchAction&>(action);
  Bindings keys = modifierKeys(a);
  keys.insert(
      keys.end(),
      {{"up", a.up(), false}, {"down", a.down(), false}, {"left", a.left(), false}, {"right", a.right(), false}});
  return keys;
}

Bindings stickFpsKeys(const VMAction& action) {
  const auto& a = static_cast<const VMStickFpsTouchAction&>(action);
  return {{"fireKeyId", a.fireKeyId(), true}, {"aimModeKey", a.aimModeKey(), true}};
}

// The switch keys may be unset; the click key is always bound.
Bindings mouseFpsKeys(const VMAction& action) {
  const auto& a = static_cast<const VMMouseFPSAction&>(action);
  return {{"switchModeKey", a.switchModeKey(), true},
          {"switchMode2Key", a.switchMode2Key(), true},
          {"clickKeyId", a.normal_clickKeyId(), false},
          {"fireKeyId", a.fireKeyId(), true},
          {"aimModeKey", a.aimModeKey(), true}};
}

// The native-mode sticks' slow keys, each optional.
Bindings nativeStickKeys(const VMAction& action) {
  const auto& a = static_cast<const VMNativeStickAction&>(action);
  return {{"slowModeKeyId", a.slowModeKeyId(), true}, {"lockSlowModeKeyId", a.lockSlowModeKeyId(), true}};
}

// The native-mode d-pads: the slow keys, then the four directions, always.
Bindings nativeDpadKeys(const VMAction& action) {
  const auto& a = static_cast<const VMNativeDpadAction&>(action);
  return {{"slowModeKeyId", a.slowModeKeyId(), true},
          {"lockSlowModeKeyId", a.lockSlowModeKeyId(), true},
          {"up", a.up(), false},
          {"down", a.down(), false},
          {"left", a.left(), false},
          {"right", a.right(), false}};
}

// The native-mode mice: the switch and click keys, always.
Bindings nativeMouseKeys(const VMAction& action) {
  const auto& a = static_cast<const VMNativeMouseAction&>(action);
  return {{"switchModeKey", a.switchModeKey(), false}, {"clickKeyId", a.normal_clickKeyId(), false}};
}

// The touchpads' mode switch and click keys are always bound; the stick's
// slow and run keys where it has them.
Bindings touchpadKeys(const VMAction& action) {
  const auto& a = static_cast<const VMTouchpadNormalAction&>(action);
  return {{"modeSwitchKey", a.modeSwitchKey(), false}, {"mouseClickKey", a.mouseClickKey(), false},
          {"slowModeKeyId", a.slowModeKeyId(), true},  {"lockSlowModeKeyId", a.lockSlowModeKeyId(), true},
          {"runModeKeyId", a.runModeKeyId(), true},    {"lockRunModeKeyId", a.lockRunModeKeyId(), true}};
}

Bindings touchpadFpsKeys(const VMAction& action) {
  const auto& a = static_cast<const VMTouchpadFPSAction&>(action);
  return {{"modeSwitchKey", a.modeSwitchKey(), false},
          {"mouseClickKey", a.mouseClickKey(), false},
          {"fireKeyId", a.fireKeyId(), true},
          {"aimModeKey", a.aimModeKey(), true}};
}

using Controllers = std::vector<VMActionKinds::ControllerBinding>;
constexpr std::int64_t kMouseCode = 2;
constexpr std::int64_t kTouchpadCode = 3;

// A skill key's touchpad aims with absolute points.
Controllers mobaController(const VMAction& action, const plat::Json&) {
  const auto& a = static_cast<const VMKeyMobaTouchAction&>(action);
  return {{"controller", a.controllerId(), a.controllerId() == kTouchpadCode}};
}

// The mouse cannot steer the two-input form: its code binds nothing.
Controllers moba2Controllers(const VMAction& action, const plat::Json&) {
  const auto& a = static_cast<const VMKeyMoba2StickTouchAction&>(action);
  Controllers out;
  for (const auto& [name, code] :
       {std::pair{"host_controller", a.host_controller()}, std::pair{"slave_controller", a.slave_controller()}})
    if (code != kMouseCode) out.push_back({name, code, code == kTouchpadCode});
  return out;
}

// The map key pans with touchpad points without asking for them.
Controllers mapController(const VMAction& action, const plat::Json&) {
  return {{"controller", static_cast<const VMKeySmobamapTouchAction&>(action).controllerId(), false}};
}

// The scan key follows a stick only; the action keeps no code.
Controllers scanController(const VMAction&, const plat::Json& parameters) {
  const std::int64_t code = F::integer(parameters, "controller");
  if (code != 0 && code != 1) return {};
  return {{"controller", code, false}};
}

// Rows in compile order of their places, kinds in the order the layout
// format lists them.
constexpr VMActionKinds::Kind kKinds[] = {
    // place, kind, action class, factory
    {P::Keys, F::kNormal, "VMKeyNormalTouchAction", &VMKeyNormalTouchAction::fromLayout},
    {P::Keys, F::kMoba, "VMKeyMobaTouchAction", &VMKeyMobaTouchAction::fromLayout, nullptr, &mobaController},
    {P::Keys, F::kMoba2Controller, "VMKeyMoba2StickTouchAction", &VMKeyMoba2StickTouchAction::fromLayout, nullptr,
     &moba2Controllers},
    {P::Keys, F::kSwipeMode, "VMKeySwipeTouchAction", &VMKeySwipeTouchAction::fromLayout},
    {P::Keys, F::kMultiClick, "VMKeySerialClickTouchAction", &VMKeySerialClickTouchAction::fromLayout},
    {P::Keys, F::kTwoPoint, "VMKeyTwoPointTouchAction", &VMKeyTwoPointTouchAction::fromLayout},
    {P::Keys, F::kSmobaMap, "VMKeySmobamapTouchAction", &VMKeySmobamapTouchAction::fromLayout, nullptr, &mapController},
    {P::Keys, F::kFpsView, "VMKeyFpsViewTouchAction", &VMKeyFpsViewTouchAction::fromLayout},
    {P::Keys, F::kSmobaScan, "VMKeySmobaScanTouchAction", &VMKeySmobaScanTouchAction::fromLayout, nullptr,
     &scanController},
    {P::Keys, F::kMfi, "VMKeyMFIAction", &VMKeyMFIAction::fromLayout},
    {P::Keys, F::kGs, "VMKeyGSAction", &VMKeyGSAction::fromLayout},
    {P::Keys, F::kGsCombineKey, "VMKeyGSCombineKeyFun", &VMKeyGSCombineKeyFun::fromLayout},
    {P::Keys, F::kTouchReset, "VMKeyResetTouchAction", &withoutParameters<VMKeyResetTouchAction>},
    {P::Keys, F::kPressClick, "VMKeyPressClickAction", &VMKeyPressClickAction::fromLayout},
    {P::Keys, F::kTouchRecord, "VMKeyRecordTouchAction", &VMKeyRecordTouchAction::fromLayout},
    {P::Keys, F::kDivideClick, "VMKeyMultiplePointTouchAction", &VMKeyMultiplePointTouchAction::fromLayout},
    {P::Keys, F::kDivideMultiClick, "VMKeyMultiplePointContinuousTouchAction",
     &VMKeyMultiplePointContinuousTouchAction::fromLayout},

    {P::Sticks, F::kNormal, "VMStickNormalTouchAction", &VMStickNormalTouchAction::fromLayout, &stickKeys},
    {P::Sticks, F::kFps, "VMStickFpsTouchAction", &VMStickFpsTouchAction::fromLayout, &stickFpsKeys},
    {P::Sticks, F::kMfi, "VMStickMfiAction", &VMStickMfiAction::fromLayout, &nativeStickKeys},
    {P::Sticks, F::kGs, "VMStickGSAction", &VMStickGSAction::fromLayout, &nativeStickKeys},

    {P::Dpads, F::kNormal, "VMDpadNormalTouchAction", &VMDpadNormalTouchAction::fromLayout, &dpadKeys},
    {P::Dpads, F::kGs, "VMDpadGSAction", &VMDpadGSAction::fromLayout, &nativeDpadKeys},
    {P::Dpads, F::kMfi, "VMDpadMFIAction", &VMDpadMFIAction::fromLayout, &nativeDpadKeys},

    {P::Mouse, F::kFps, "VMMouseFPSAction", &VMMouseFPSAction::fromLayout, &mouseFpsKeys},
    {P::Mouse, F::kMfi, "VMMouseMFIAction", &VMMouseMFIAction::fromLayout, &nativeMouseKeys},
    {P::Mouse, F::kGs, "VMMouseGSAction", &VMMouseGSAction::fromLayout, &nativeMouseKeys},

    {P::Wheels, F::kClick, "VMWheelClickTouchAction", &VMWheelClickTouchAction::fromLayout},
    {P::Wheels, F::kSwipeMode, "VMWheelSwipeTouchAction", &VMWheelSwipeTouchAction::fromLayout},

    {P::Touchpad, F::kNormal, "VMTouchpadNormalAction", &VMTouchpadNormalAction::fromLayout, &touchpadKeys},
    {P::Touchpad, F::kFps, "VMTouchpadFPSAction", &VMTouchpadFPSAction::fromLayout, &touchpadFpsKeys},

    {P::CombinedKeys, F::kNormal, "VMCombinedNormalTouchAction", &VMCombinedNormalTouchAction::fromLayout},
    {P::CombinedKeys, F::kTwoPoint, "VMCombinedTwoPointTouchAction", &VMCombinedTwoPointTouchAction::fromLayout},
    {P::CombinedKeys, F::kMultiClick, "VMCombinedSerialsClickTouchAction",
     &VMCombinedSerialsClickTouchAction::fromLayout},
    {P::CombinedKeys, F::kSwipeMode, "VMCombinedSwipeTouchAction", &VMCombinedSwipeTouchAction::fromLayout},

    {P::Global, F::kWzryLines, "VMSmobaSkillLineAction", &VMSmobaSkillLineAction::fromLayout},
};

}  // namespace

const char* VMActionKinds::sectionOf(Place place) {
  switch (place) {
    case Place::Keys:
      return F::kKeysConfig;
    case Place::Sticks:
      return F::kJoySticksConfig;
    case Place::Dpads:
      return F::kDpadsConfig;
    case Place::Mouse:
    case Place::Wheels:
      return F::kMouseConfig;
    case Place::Touchpad:
      return F::kTouchpadConfig;
    case Place::CombinedKeys:
      return F::kCombinedKeysConfig;
    case Place::Global:
      return F::kGlobalConfig;
  }
  return nullptr;
}

const char* VMActionKinds::selectorOf(Place place) {
  switch (place) {
    case Place::Keys:
    case Place::Wheels:
      return F::kKeyType;
    case Place::Sticks:
      return F::kJoyStickType;
    case Place::Dpads:
      return F::kDpadType;
    case Place::Mouse:
      return F::kSpecialMode;
    case Place::Touchpad:
      return F::kTouchpadMode;
    case Place::CombinedKeys:
      return F::kCombinedType;
    case Place::Global:
      return nullptr;
  }
  return nullptr;
}

std::span<const VMActionKinds::Kind> VMActionKinds::all() { return kKinds; }

const VMActionKinds::Kind* VMActionKinds::find(Place place, std::string_view name) {
  const auto* it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                [&](const Kind& kind) { return kind.place == place && name == kind.name; });
  return it == std::end(kKinds) ? nullptr : it;
}

std::shared_ptr<VMAction> VMActionKinds::makeAction(const Kind& kind, VMLayoutEntry& entry, bool activate) {
  std::shared_ptr<VMAction> action;
  {
    VMLayoutEntry::Reading reading(entry);
    action = kind.make(entry);
  }
  if (action && !entry.nonFiniteKey().empty())
    return entry.refuse("\"" + entry.nonFiniteKey() + "\" is no finite number");
  // Once, after every property is set: the set-up reads them.
  if (action && activate) action->makeActive();
  return action;
}
