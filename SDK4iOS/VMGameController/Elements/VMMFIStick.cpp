#include "SDK4iOS/VMGameController/Elements/VMMFIStick.h"

VMMFIStick::VMMFIStick() : VMStick("VMMFIStick") {}
