#include "SDK4iOS/VMGameController/Elements/VMNVex2Stick.h"

VMNVex2Stick::VMNVex2Stick() : VMStick("VMNVex2Stick") {}
