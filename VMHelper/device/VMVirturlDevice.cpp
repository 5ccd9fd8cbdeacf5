#include "VMHelper/device/VMVirturlDevice.h"

#include <algorithm>
#include <unordered_set>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/device/VMConfigParser.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/runtime/Runtime.h"

namespace {

// The order entry is a method of the runtime class, so that a patch (or a
// tool watching the orders) can replace it as any method of the system.
void registerDevice(plat::Process& process) {
  process.runtime().registerClass("VMVirturlDevice");
  process.runtime().addMethod(
      "VMVirturlDevice", VMVirturlDevice::kOnActionNotificationSelector,
      plat::Imp::of<plat::Id(plat::Object*, const plat::Json&)>([](plat::Object* self, const plat::Json& message) {
        if (auto* device = dynamic_cast<VMVirturlDevice*>(self)) VMActionOrder::deliver(message, *device->allAction());
        return plat::Id{};
      }));
}
const plat::ProcessStartHook kRegisterDevice(registerDevice);

// An id read from an event indexes a slot list only when it lies inside it.
bool fits(std::int64_t id, std::size_t count) { return id >= 0 && static_cast<std::uint64_t>(id) < count; }

}  // namespace

VMVirturlDevice::VMVirturlDevice() : plat::Object("VMVirturlDevice"), slots_(newSlots()) {}

VMDeviceSlots VMVirturlDevice::newSlots() {
  VMDeviceSlots slots;
  slots.allAction = std::make_shared<ActionList>();
  slots.keys.resize(kKeySlots);
  slots.combineKeys.resize(kKeySlots);
  slots.sticks.resize(kStickSlots);
  slots.wheels.resize(kWheelSlots);
  return slots;
}

const VMDeviceSlots& VMVirturlDevice::madeSlots() const {
  slots_.makeAll();
  return slots_;
}

const plat::Json& VMVirturlDevice::currentData() const {
  static const plat::Json kNone;
  return currentData_ ? *currentData_ : kNone;
}

void VMVirturlDevice::updateAction(const plat::Json& record, VMGameKind dataType) {
  updateAction(std::make_shared<const plat::Json>(record), dataType);
}

void VMVirturlDevice::updateAction(std::shared_ptr<const plat::Json> record, VMGameKind dataType) {
  if (!record) record = std::make_shared<const plat::Json>();
  // Held for the compile: an action's set-up could hand the device another
  // layout while this one is read in place.
  const std::shared_ptr<const plat::Json> compiled = record;
  currentData_ = std::move(record);
  currentDataType_ = dataType;
  // The game must see the right controller before the new actions drive it.
  switchEmulatedControllers(dataType);
  needWait_ = true;

  auto parser = std::make_shared<VMConfigParser>();
  parser->setSlots(slots_);
  combineFunKey_ = -1;
  // The compile runs synchronously, so the block never outlives this call.
  parser->configWithData(*compiled, [this](std::int64_t key) { combineFunKey_ = key; });
  setAllActionDelegate();
  parser.reset();

  // Only the latest layout's wait ends the dropping: a second layout within
  // the wait of the first gets its own full wait.
  const std::uint64_t generation = ++layoutGeneration_;
  std::weak_ptr<VMVirturlDevice> weak = weak_from_this();
  plat::mainQueue().after(kWaitAfterLayout, [weak, generation] {
    if (auto device = weak.lock(); device && device->layoutGeneration_ == generation) device->needWait_ = false;
  });
}

void VMVirturlDevice::refreshData() { updateAction(currentData_, currentDataType_); }

void VMVirturlDevice::switchEmulatedControllers(VMGameKind dataType) {
  auto gamePad = VMGSGamePad::sharedGamePad();
  auto mfi = MFIGameController::sharedInstance();
  switch (dataType) {
    case VMGameKind::Touches:
      gamePad->disConnectGamePad_add();
      mfi->makeGCControllerDisconnect();
      break;
    case VMGameKind::MFI:
      gamePad->disConnectGamePad_add();
      mfi->makeGCControllerConnect();
      break;
    case VMGameKind::GSGamePad:
      gamePad->connectedGamePad_add();
      mfi->makeGCControllerDisconnect();
      break;
    default:
      break;
  }
}

void VMVirturlDevice::setVMEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || needWait_) return;
  SlotTargets slots;
  // A key's level of its press, to be kept at a press and used at a release;
  // for a stick, the level of its movement, used as it comes to rest.
  std::int64_t* pressLevel = nullptr;
  bool release = false;
  bool stick = false;
  switch (event->eventType()) {
    case VMEventType::Key: {
      const auto* key = event->as<VMKeyEvent>();
      if (!key || !fits(key->keyType(), kKeySlots)) return;
      slots = keySlotsFor(key->keyType(), key->pressed());
      pressLevel = &pressLevels_[static_cast<std::size_t>(key->keyType())];
      release = !key->pressed();
      break;
    }
    case VMEventType::Stick: {
      // The air-mouse stick (2) has no slot.
      const auto* moved = event->as<VMStickEvent>();
      if (!moved || !fits(moved->stickType(), kStickSlots)) return;
      const auto index = static_cast<std::size_t>(moved->stickType());
      slots.add(slots_.sticks[index].get());
      pressLevel = &stickLevels_[index];
      release = moved->isCenter();
      stick = true;
      break;
    }
    case VMEventType::Mouse:
      slots.add(slots_.mouse.get());
      break;
    case VMEventType::MouseWheel: {
      const auto* wheel = event->as<VMMouseWheelEvent>();
      if (!wheel || !fits(plat::codeOf(wheel->scrolldirection()), kWheelSlots)) return;
      slots.add(slots_.wheels[static_cast<std::size_t>(plat::codeOf(wheel->scrolldirection()))].get());
      break;
    }
    case VMEventType::TouchpadPoint:
    case VMEventType::TouchpadOffset:
      slots.add(slots_.touchpad.get());
      break;
    default:
      return;
  }
  for (VMVirturlElement* slot : slots) {
    if (!slot) continue;
    if (slot->actions().size() == 1) {
      // Most slots hold one action: it hears the event unless its
      // permissions are below the lowest. Held while it reacts, as below.
      const auto action = slot->actions().front();
      if (action->permissions() >= kLowestPermissions) action->processEvent(event);
      continue;
    }
    // Chosen before any of them runs: an action's orders may change the
    // priorities, or a recompile the slot's list, while it reacts.
    const Receivers receivers(*slot, release ? *pressLevel : kNoPress);
    // Every step of a stick's movement counts: its rest goes to all that
    // heard any of it.
    if (pressLevel && !release) *pressLevel = stick ? std::min(*pressLevel, receivers.level()) : receivers.level();
    for (const auto& action : receivers) action->processEvent(event);
  }
  if (release) *pressLevel = kNoPress;
}

void VMVirturlDevice::releaseHeldKey(const std::shared_ptr<VMEvent>& event) {
  const auto* key = event ? event->as<VMKeyEvent>() : nullptr;
  if (!key || key->pressed() || !fits(key->keyType(), kKeySlots)) return;
  const bool held = key->keyType() == combineFunKey_ ? combineFunKeyDown_
                                                     : pressedSlots_[static_cast<std::size_t>(key->keyType())] != 0;
  if (held) setVMEvent(event);
}

void VMVirturlDevice::forgetHeldKeys(const std::bitset<kKeySlots>& stillHeld) {
  if (!fits(combineFunKey_, kKeySlots) || !stillHeld.test(static_cast<std::size_t>(combineFunKey_)))
    combineFunKeyDown_ = false;
  for (std::size_t id = 0; id < kKeySlots; ++id) {
    if (stillHeld.test(id)) continue;
    pressedSlots_[id] = 0;
    pressLevels_[id] = kNoPress;
  }
}

VMVirturlDevice::SlotTargets VMVirturlDevice::keySlotsFor(std::int64_t key, bool pressed) {
  SlotTargets slots;
  if (key == combineFunKey_) {
    combineFunKeyDown_ = pressed;
    return slots;
  }
  const auto index = static_cast<std::size_t>(key);
  std::uint8_t& held = pressedSlots_[index];
  if (pressed) {
    const std::uint8_t target = combineFunKeyDown_ ? kPressedCombineKey : kPressedKey;
    held |= target;
    slots.add(target == kPressedCombineKey ? slots_.combineKeys[index].get() : slots_.keys[index].get());
    return slots;
  }
  // A release goes where its presses went, whatever the function key did since.
  const std::uint8_t targets = held != 0 ? held : (combineFunKeyDown_ ? kPressedCombineKey : kPressedKey);
  held = 0;
  if (targets & kPressedKey) slots.add(slots_.keys[index].get());
  if (targets & kPressedCombineKey) slots.add(slots_.combineKeys[index].get());
  return slots;
}

VMVirturlDevice::Receivers::Receivers(const VMVirturlElement& slot, std::int64_t pressLevel) {
  std::int64_t highest = kLowestPermissions;
  for (const auto& action : slot.actions()) highest = std::max(highest, action->permissions());
  level_ = std::min(highest, pressLevel);
  // An action that sits in the slot twice hears the event once. A slot of
  // many actions (a layout that binds thousands of entries to one key) is
  // looked through once, not once for each of them.
  std::unordered_set<const VMAction*> heard;
  const bool many = slot.actions().size() > kSearchedReceivers;
  for (const auto& action : slot.actions()) {
    if (action->permissions() < level_) continue;
    if (many ? !heard.insert(action.get()).second : std::find(begin(), end(), action) != end()) continue;
    add(action);
  }
}

void VMVirturlDevice::Receivers::add(const std::shared_ptr<VMAction>& action) {
  if (spilled_.empty() && count_ < few_.size()) {
    few_[count_++] = action;
    return;
  }
  if (spilled_.empty()) spilled_.assign(std::make_move_iterator(few_.begin()), std::make_move_iterator(few_.end()));
  spilled_.push_back(action);
}

void VMVirturlDevice::setAllActionDelegate() {
  const auto self = weak_from_this().lock();
  if (!self) return;
  const std::shared_ptr<VMActionDelegate> delegate = self;
  for (const auto& action : slots_.distinctActions()) action->setDelegate(delegate);
}

void VMVirturlDevice::releaseAllAction() {
  for (const auto& action : slots_.distinctActions()) action->releseSelf();
}

plat::Id VMVirturlDevice::onActionNotification(const plat::Json& message) {
  return plat::runtime().send<plat::Id(const plat::Json&)>(this, kOnActionNotificationSelector, message);
}
