#pragma once
// The touchpad stick's panel: the stick's radius, the pointer speed and the
// slow and run keys (hold and lock each), which the item keeps in its layout
// entry.
#include "VMHelper/panels/VMPanelView.h"

class VMTPadStickView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMTPadStickView";

  VMTPadStickView() : VMPanelView(kPanelClass) {}
};
