#include "VMHelper/actions/keys/VMKeyPressClickAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyPressClickAction("VMKeyPressClickAction");

// Long enough for games that ignore a touch which begins and ends in one frame.
constexpr std::int64_t kTapMs = 30;
}  // namespace

VMKeyPressClickAction::VMKeyPressClickAction() : VMAction("VMKeyPressClickAction") {}

std::shared_ptr<VMAction> VMKeyPressClickAction::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeyPressClickAction>();
  action->setX(VMLayoutFormat::real(entry.parameters(), "x"));
  action->setY(VMLayoutFormat::real(entry.parameters(), "y"));
  return action;
}

void VMKeyPressClickAction::makeActive() { lock_ = false; }

void VMKeyPressClickAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !key->pressed() || lock_) return;
  const plat::Point at{x_, y_};
  auto began = touchPoint(at, touch_, plat::TouchPhase::Began);
  touch_ = began;
  lock_ = true;
  // The tap keeps running after a release of the action: its finger must
  // still come up.
  dispatchAfter(kTapMs, [this, at, began] {
    touchPoint(at, began, plat::TouchPhase::Ended);
    lock_ = false;
  });
}

void VMKeyPressClickAction::describeProperties(Description& out) const { out.add("x", x_).add("y", y_); }
