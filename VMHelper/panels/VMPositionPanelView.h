#pragma once
// What the three position panels share (the press click, the touch reset and
// the wheel notch): the item's description and its position, nothing to
// change; the position itself moves by dragging the item's button in the
// touch editor. They differ only in nib, item class and height.
#include <string_view>

#include "VMHelper/panels/VMPanelView.h"

class VMPositionPanelView : public VMPanelView {
 public:
  static constexpr const char* kXLabel = "xLabel";
  static constexpr const char* kYLabel = "yLabel";

  // The information label, then "X:%.2f" and "Y:%.2f" of the item's point.
  void reloadView() override;

  std::shared_ptr<plat::Label> xLabel() const { return outlet<plat::Label>(kXLabel); }
  std::shared_ptr<plat::Label> yLabel() const { return outlet<plat::Label>(kYLabel); }

  // The two outlets, for each position panel's registration.
  template <class Nib>
  static void addOutlets(Nib& nib) {
    nib.template outlet<plat::Label>(kXLabel).template outlet<plat::Label>(kYLabel);
  }

 protected:
  using VMPanelView::VMPanelView;
};
