#pragma once
// The base of the brand's controllers built on the TI radio chip, which keeps
// two firmware images and takes a new one over the air. The models of that
// generation derive from it so that the device-information request, the
// update decision and the image push live in one place.
#include "SDK4iOS/VMGameController/Controllers/VMController.h"

class VelmoraTiController : public VMController {
 protected:
  friend class VMController;
  explicit VelmoraTiController(std::string_view className = "VelmoraTiController") : VMController(className) {}
};
