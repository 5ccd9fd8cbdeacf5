#include "SDK4iOS/VMGameController/Events/GKTouchEvent.h"

GKTouchEvent::GKTouchEvent() : plat::Object("GKTouchEvent") {}
