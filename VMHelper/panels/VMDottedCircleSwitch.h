#pragma once
// The switch of the MOBA skill key's and the fire key's panels that shows or
// hides the dotted range circle round the item's button in the editor
// (`showDottedCircle`, kept in the layout as "showR").
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/panels/VMPanelView.h"

namespace VMDottedCircleSwitch {

inline constexpr const char* kSwitch = "rVisibleSwitch";
inline constexpr const char* kChanged = "rVisibleSwitchChanged:";

// On exactly when the item shows its circle.
inline void fill(const VMPanelView& panel) {
  auto control = panel.outlet<plat::Switch>(kSwitch);
  if (control && panel.touchItem()) control->setOn(panel.touchItem()->showDottedCircle() != 0);
}

inline void changed(const VMPanelView& panel) {
  auto control = panel.outlet<plat::Switch>(kSwitch);
  if (control && panel.touchItem()) panel.touchItem()->setShowDottedCircle(control->isOn() ? 1 : 0);
}

// The outlet and the action, for a panel's registration.
template <class Nib>
void add(Nib& nib) {
  nib.template outlet<plat::Switch>(kSwitch).action(kChanged,
                                                    [](VMPanelView& panel, plat::Control&) { changed(panel); });
}

}  // namespace VMDottedCircleSwitch
