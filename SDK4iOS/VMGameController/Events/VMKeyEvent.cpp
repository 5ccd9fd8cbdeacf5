#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"

VMKeyEvent::VMKeyEvent() : VMEvent(kClassName, VMEventType::Key, kEventClass) {}
