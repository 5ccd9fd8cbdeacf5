#pragma once
// The base of the pads that work in the new BLE 2 mode: at set-up it switches
// the device into that mode over its communication-mode characteristic, then
// lets the model build its elements (subInit). These pads have no key table
// to wait for.
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"

class VMNewBle2Controller : public VelmoraTiController {
 public:
  void initSelf() override;
  // The model's own set-up: name, connect type, elements.
  virtual void subInit() {}

 protected:
  friend class VMController;
  explicit VMNewBle2Controller(std::string_view className = "VMNewBle2Controller") : VelmoraTiController(className) {}
};
