#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"

VMStickEvent::VMStickEvent() : VMEvent("VMStickEvent", VMEventType::Stick, kEventClass) {}
