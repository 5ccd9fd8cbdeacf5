#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"

VMTouchpadOffsetEvent::VMTouchpadOffsetEvent()
    : VMEvent("VMTouchpadOffsetEvent", VMEventType::TouchpadOffset, kEventClass) {}
