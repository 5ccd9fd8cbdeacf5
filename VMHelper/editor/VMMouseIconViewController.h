#pragma once
// The root view controller of the on-screen mouse cursor's window: the
// platform's controller, landscape only.
#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/ViewController.h"

class VMMouseIconViewController : public VMLandscape<plat::ViewController> {
 public:
  VMMouseIconViewController();
};
