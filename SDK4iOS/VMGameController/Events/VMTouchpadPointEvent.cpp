#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"

VMTouchpadPointEvent::VMTouchpadPointEvent()
    : VMEvent("VMTouchpadPointEvent", VMEventType::TouchpadPoint, kEventClass) {}
