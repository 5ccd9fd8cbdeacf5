#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"

VMMouseEvent::VMMouseEvent() : VMEvent("VMMouseEvent", VMEventType::Mouse, kEventClass) {}
