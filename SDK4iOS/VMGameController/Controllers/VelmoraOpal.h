#pragma once
// A VelmoraVex sold under another name: only the default name differs.
#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"

class VelmoraOpal : public VelmoraVex {
 public:
  void subInit() override { setControllerName("VelmoraOpal"); }

 protected:
  friend class VMController;
  VelmoraOpal() : VelmoraVex("VelmoraOpal") {}
};
