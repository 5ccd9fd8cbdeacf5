#pragma once
// The root view controller of the on-screen mouse cursor's window: the
// platform's controller, landscape only.
#include "platform/ui/ViewController.h"

class VMMouseIconViewController : public plat::ViewController {
 public:
  VMMouseIconViewController();
  bool shouldAutorotate() const { return true; }
  // Landscape left and right only.
  bool supportsLandscapeOnly() const { return true; }
};
