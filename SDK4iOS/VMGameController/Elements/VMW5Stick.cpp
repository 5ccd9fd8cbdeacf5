#include "SDK4iOS/VMGameController/Elements/VMW5Stick.h"

VMW5Stick::VMW5Stick() : VMStick("VMW5Stick") {}
