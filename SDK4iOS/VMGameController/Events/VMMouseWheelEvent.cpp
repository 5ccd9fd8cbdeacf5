#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"

VMMouseWheelEvent::VMMouseWheelEvent() : VMEvent("VMMouseWheelEvent", VMEventType::MouseWheel, kEventClass) {}
