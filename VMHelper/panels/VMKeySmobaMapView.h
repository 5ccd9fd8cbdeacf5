#pragma once
// The MOBA map key's panel: the input that pans the map (the device kind's
// inputs of the layout used last) and the speed of the pan.
#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMKeySmobaMapView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeySmobaMapView";
  static constexpr const char* kControllerSegment = "controllerSegment";

  VMKeySmobaMapView() : VMPanelView(kPanelClass) {}

  // The base's filling (the speed row), then the options.
  void reloadView() override;
  // `controllerSegmentChanged:`: the code of the picked input.
  void controllerSegmentChanged(plat::Control& sender);

  std::shared_ptr<plat::SegmentedControl> controllerSegment() const {
    return outlet<plat::SegmentedControl>(kControllerSegment);
  }
};
