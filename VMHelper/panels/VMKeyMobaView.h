#pragma once
// The MOBA skill key's panel: the radius of the circle the skill is aimed in
// (with its ring over the game while the slider is held), whether the
// editor shows that circle round the key's button, and the input that aims.
// The inputs follow the device kind of the layout used last; on the pads
// and the touchpad gamepad a last option aims with two inputs, the second
// taking over while it is deflected, which makes the item a
// "moba2controller" key.
#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMKeyMobaView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyMobaView";
  static constexpr const char* kControllerSegment = "controllerSegment";

  VMKeyMobaView() : VMPanelView(kPanelClass) {}

  // The base's filling (the radius row), then the switch and the options.
  void reloadView() override;
  // `controllerSegmentChanged:`: the code, and the kind, of the picked input.
  void controllerSegmentChanged(plat::Control& sender);

  std::shared_ptr<plat::SegmentedControl> controllerSegment() const {
    return outlet<plat::SegmentedControl>(kControllerSegment);
  }
};
