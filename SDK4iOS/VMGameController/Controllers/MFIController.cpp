#include "SDK4iOS/VMGameController/Controllers/MFIController.h"

#include "SDK4iOS/VMGameController/Controllers/PadElements.h"

#include <cmath>
#include <numbers>

#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "platform/foundation/Process.h"
#include "platform/gc/GCGamepad.h"

namespace {

// Key ids of the properties that the trigger exchange swaps.
constexpr std::int64_t kL2 = 9;
constexpr std::int64_t kR2 = 12;
constexpr std::int64_t kStart = 14;
constexpr std::int64_t kSelect = 15;

// One flag for every model of the process, as the system controller's pause
// button belongs to no model in particular.
struct TriggerExchange {
  bool exchanged = false;
};

TriggerExchange& triggerExchange() { return *plat::Process::current().singleton<TriggerExchange>(); }

}  // namespace

MFIController::MFIController() : SuperController("MFIController") {
  setUuid(makeUUIDString());
  setConnectType("MFI");
}

std::shared_ptr<MFIController> MFIController::create() {
  std::shared_ptr<MFIController> model(new MFIController());
  model->initBtn();
  model->controllerSetTimer_ =
      plat::Timer::scheduled(kReinstallInterval, model, &MFIController::onSetTimer, /*repeats=*/true);
  return model;
}

void MFIController::initBtn() {
  const std::weak_ptr<VMElementDelegate> self = shared_from_this();
  makePadElements(keys_, sticks_, self);
}

bool MFIController::exchanged() { return triggerExchange().exchanged; }

std::shared_ptr<VMButton> MFIController::keyWithId(std::int64_t keyId) const {
  if (keyId < 0 || keyId >= static_cast<std::int64_t>(kKeyCount)) return nullptr;
  return keys_[static_cast<std::size_t>(keyId)];
}

void MFIController::setKey(std::int64_t keyId, bool pressed) {
  if (auto key = keyWithId(keyId)) key->setCurrentValue(pressed ? 1 : 0);
}

void MFIController::setMfiController(const std::shared_ptr<plat::gc::GCController>& controller) {
  controller_ = controller;
  if (!controller) return;
  setControllerName(controller->vendorName());
  auto& profiles = plat::gc::GCGamepadProfiles::of(*controller);
  auto& standard = profiles.gamepad();
  auto& extended = profiles.extendedGamepad();
  const auto self = shared_from_this();
  // Each handler looks its key up when it runs, so an exchange of the
  // trigger elements changes which key a trigger drives.
  const auto button = [self](std::int64_t keyId) {
    return [self, keyId](float, bool pressed) { self->setKey(keyId, pressed); };
  };
  standard.buttonA.setValueChangedHandler(button(4));
  standard.buttonB.setValueChangedHandler(button(5));
  standard.buttonX.setValueChangedHandler(button(6));
  standard.buttonY.setValueChangedHandler(button(7));
  standard.dpad.up().setValueChangedHandler(button(0));
  standard.dpad.down().setValueChangedHandler(button(1));
  standard.dpad.left().setValueChangedHandler(button(2));
  standard.dpad.right().setValueChangedHandler(button(3));
  // The system's y grows upward, the SDK's downward. 0 - y rather than -y,
  // so that an axis at rest stays +0 on its way to the game.
  extended.leftThumbstick.setValueChangedHandler(
      [self](float x, float y) { self->sticks_[0]->setValue1(x, 0.0f - y); });
  extended.rightThumbstick.setValueChangedHandler(
      [self](float x, float y) { self->sticks_[1]->setValue1(x, 0.0f - y); });
  extended.leftShoulder.setValueChangedHandler(button(8));
  extended.rightShoulder.setValueChangedHandler(button(11));
  extended.rightTrigger.setValueChangedHandler(button(kR2));
  extended.leftTrigger.setValueChangedHandler(button(kL2));
  profiles.setControllerPausedHandler([self] { self->pressedPause(); });
}

void MFIController::resetControllerToSelf() {
  if (auto controller = controller_.lock()) setMfiController(controller);
}

void MFIController::swapTriggers() {
  for (std::int64_t id : {kSelect, kStart, kL2, kR2}) setKey(id, false);
  std::swap(keys_[kL2], keys_[kSelect]);
  std::swap(keys_[kR2], keys_[kStart]);
}

void MFIController::pressedPause() {
  if (triggerExchange().exchanged) return exchangekey();
  swapTriggers();
  triggerExchange().exchanged = true;
  // Never cancelled: a timer that finds a later exchange on ends that one.
  plat::Timer::scheduled(kExchangeDuration, false, [self = shared_from_this()](plat::Timer&) { self->exchangekey(); });
}

void MFIController::exchangekey() {
  if (!triggerExchange().exchanged) return;
  swapTriggers();
  triggerExchange().exchanged = false;
}

void MFIController::onVMEvent(const std::shared_ptr<VMEvent>& event) {
  if (const auto* stick = event->as<VMStickEvent>(); stick && derivesDirectionKeys(stick->stickType())) {
    const auto key = [&](VMStickDirection direction) { return vmStickDirectionKey(stick->stickType(), direction); };
    const std::int64_t up = key(VMStickDirectionUp), down = key(VMStickDirectionDown), left = key(VMStickDirectionLeft),
                       right = key(VMStickDirectionRight);
    const double x = stick->x();
    const double y = stick->y();
    if (x == 0 && y == 0) {
      for (std::int64_t id : {left, right, up, down}) setKey(id, false);
    } else {
      const int a = static_cast<int>(std::atan2(-y, x) / std::numbers::pi * 0.5 * 360.0);
      // The exact diagonals keep the keys as they are.
      if (a != 45 && a != 135 && a != -45 && a != -135) {
        const bool toRight = a > -45 && a < 45;
        const bool toUp = a > 45 && a < 135;
        const bool toLeft = a > 135 || a < -135;
        const bool toDown = a > -135 && a < -45;
        setKey(left, toLeft);
        setKey(right, toRight);
        setKey(up, toUp);
        setKey(down, toDown);
      }
    }
  }
  event->setDeviceId(uuid());
  if (auto d = delegate()) d->onVMEvent(event);
}
