#include "SDK4iOS/VMGameController/Elements/LenovoGW8Stick.h"

LenovoGW8Stick::LenovoGW8Stick() : VMStick("LenovoGW8Stick") {}
