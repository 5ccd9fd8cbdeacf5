#pragma once
// The fire key's panel: the radius of the fire touch's range, which the view
// controls take over as their fire key's ("fire_r"), and whether the editor
// shows that range round the key's button. No preview: the host hands it no
// block.
#include "VMHelper/panels/VMPanelView.h"

class VMKeyFireView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyFireView";

  VMKeyFireView() : VMPanelView(kPanelClass) {}

  // The base's filling (the radius row), then the switch.
  void reloadView() override;
};
