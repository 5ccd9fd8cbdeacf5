#pragma once
// A VelmoraVex sold under another name: only the default name differs.
#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"

class VelmoraNVex : public VelmoraVex {
 public:
  void subInit() override { setControllerName("VelmoranVex"); }

 protected:
  friend class VMController;
  VelmoraNVex() : VelmoraVex("VelmoraNVex") {}
};
