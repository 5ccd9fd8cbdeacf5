#include "VMHelper/panels/VMSwipePanelView.h"

#include <cmath>
#include <limits>

#include "VMHelper/items/VMDragItem.h"

long VMSwipePanelView::segmentOfAngle(double degrees, std::size_t count) {
  // Checked before any conversion: a layout may bring any number.
  if (!(degrees >= 0) || degrees >= kDegreesPerSegment * static_cast<double>(count))
    return plat::SegmentedControl::kNoSegment;
  return static_cast<long>(degrees / kDegreesPerSegment);
}

void VMSwipePanelView::reloadView() {
  VMPanelView::reloadView();
  auto segment = directionSegment();
  if (!segment || !touchItem()) return;
  segment->setSelectedSegmentIndex(segmentOfAngle(angle_.get(*touchItem()), segment->numberOfSegments()));
}

void VMSwipePanelView::directionSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto segment = directionSegment();
  if (!segment || !touchItem()) return;
  const long selected = segment->selectedSegmentIndex();
  if (selected < 0) return;
  angle_.set(*touchItem(), static_cast<double>(selected) * kDegreesPerSegment);
}

std::int32_t VMSwipePanelView::previewAngle() const {
  if (!touchItem()) return 0;
  const double degrees = angle_.get(*touchItem());
  // Whole degrees; an angle beyond any turn the line could show is drawn as none.
  if (!std::isfinite(degrees) || std::fabs(degrees) > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(degrees);
}
