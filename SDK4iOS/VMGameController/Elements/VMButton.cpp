#include "SDK4iOS/VMGameController/Elements/VMButton.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

VMButton::VMButton() : VMElement("VMButton") { VMButton::initSelf(); }

void VMButton::initSelf() {
  ++valueChanges_;
  defaultValue_ = 1;
  currentValue_ = 0;
  pressed_ = false;
  type_ = 0;
}

void VMButton::setDefaultValue(std::int64_t defaultValue) {
  ++valueChanges_;
  defaultValue_ = defaultValue;
  // A key held while its table arrives again stays pressed; were its value
  // set to released, the next report of its release would equal it and the
  // release would never be sent, leaving the key (and its finger) down.
  currentValue_ = pressed_ ? defaultValue : (defaultValue == 0 ? 1 : 0);
}

void VMButton::changeCurrentValue(std::int64_t value) {
  ++valueChanges_;
  const bool was = pressed_;
  currentValue_ = value;
  pressed_ = value == defaultValue_;
  if (pressed_ == was) return;
  // Every consumer indexes its key tables by this id.
  if (!isVMKeyId(type_)) return;
  if (lastEvent_.use_count() == 1)
    lastEvent_->makeAfresh();
  else
    lastEvent_ = std::make_shared<VMKeyEvent>();
  const auto event = lastEvent_;
  event->setPressed(pressed_);
  event->setKeyType(type_);
  send(event);
}
