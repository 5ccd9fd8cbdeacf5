#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"

VMKeyEvent::VMKeyEvent() : VMEvent("VMKeyEvent", VMEventType::Key, kEventClass) {}
