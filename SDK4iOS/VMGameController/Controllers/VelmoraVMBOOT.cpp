#include "SDK4iOS/VMGameController/Controllers/VelmoraVMBOOT.h"

void VelmoraVMBOOT::initSelf() {
  setControllerName("VM BOOT");
  setConnectType("VMBLE_40");
  setNewTypeVesion(3.9f);
  // A bootloader has no key table to wait for.
  isRecivedKeyTable_ = true;
}
