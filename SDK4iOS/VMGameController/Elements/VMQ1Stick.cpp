#include "SDK4iOS/VMGameController/Elements/VMQ1Stick.h"

VMQ1Stick::VMQ1Stick() : VMStick("VMQ1Stick") {}
