#pragma once
// What the two divided click panels share: how many points the item taps,
// chosen on a segmented control whose segment titles are the counts from 2
// up (segment 0 reads 2). The points themselves are placed by dragging their
// buttons in the touch editor.
#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMDividePointsPanelView : public VMPanelView {
 public:
  static constexpr const char* kDivideSegment = "divideSegment";
  // The fewest points a divided key has: the title of segment 0.
  static constexpr long kFewestPoints = 2;

  // The base's filling, then the segment of the item's point count; a count
  // without a segment (fewer than two, or more than the last one offers)
  // selects none.
  void reloadView() override;

  // `divideSegmentChanged:`: the count the selected segment's title names;
  // points beyond it are removed from the end, missing ones appended at the
  // screen's centre.
  void divideSegmentChanged(plat::Control& sender);

  std::shared_ptr<plat::SegmentedControl> divideSegment() const {
    return outlet<plat::SegmentedControl>(kDivideSegment);
  }

  // The segment's outlet and action, for each divided panel's registration.
  template <class Nib>
  static void addPointCount(Nib& nib) {
    nib.template outlet<plat::SegmentedControl>(kDivideSegment)
        .action("divideSegmentChanged:", &VMDividePointsPanelView::divideSegmentChanged);
  }

 protected:
  using VMPanelView::VMPanelView;
};
