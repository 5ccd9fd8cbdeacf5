#include "SDK4iOS/VMGameController/VMEvent.h"

VMEvent::VMEvent(std::string_view className) : plat::Object(className) {}
