#include "SDK4iOS/VMGameController/Elements/VMVexStick.h"

VMVexStick::VMVexStick() : VMStick("VMVexStick") {}
