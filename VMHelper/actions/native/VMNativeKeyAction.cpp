#include "VMHelper/actions/native/VMNativeKeyAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"

void VMNativeKeyAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  // A released key presses nothing, so it has nothing to let go of later.
  if (!key || key->pressed() == pressed_ || (key->pressed() && isReleased())) return;
  pressed_ = key->pressed();
  forward(pressed_);
}

void VMNativeKeyAction::onReleseSelf() {
  if (!pressed_) return;
  pressed_ = false;
  forward(false);
}
