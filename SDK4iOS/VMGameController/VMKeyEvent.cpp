#include "SDK4iOS/VMGameController/VMKeyEvent.h"

VMKeyEvent::VMKeyEvent() : VMEvent("VMKeyEvent") { setEventType(0); }
