#pragma once
// A brand device in bootloader mode: it has no inputs and is there only to
// take a firmware image. Its update decision always repairs from image A.
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"

class VelmoraVMBOOT : public VelmoraTiController {
 public:
  void initSelf() override;

 protected:
  friend class VMController;
  VelmoraVMBOOT() : VelmoraTiController("VelmoraVMBOOT") {}
};
