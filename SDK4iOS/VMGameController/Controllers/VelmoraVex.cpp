#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"

#include "SDK4iOS/VMGameController/Elements/VMVexStick.h"

void VelmoraVex::initSelf() {
  isRecivedKeyTable_ = false;
  setControllerName("VelmoraVex");
  setConnectType("VMBLE_30");
  makeButtons(kKeyBitOrder);
  VexStick_left = std::make_shared<VMVexStick>();
  VexStick_right = std::make_shared<VMVexStick>();
  adoptStick(*VexStick_left, 0);
  adoptStick(*VexStick_right, 1);
  subInit();
}

const VelmoraW5::KeyBitOrder& VelmoraVex::keyBitOrder() const { return kKeyBitOrder; }
