#include "VMHelper/panels/VMDividePointsPanelView.h"

#include <cstddef>
#include <cstdint>

#include "VMHelper/items/VMDividePointsItem.h"
#include "platform/foundation/Values.h"

void VMDividePointsPanelView::reloadView() {
  VMPanelView::reloadView();
  auto item = touchItemAs<VMDividePointsItem>();
  auto segment = divideSegment();
  if (!item || !segment) return;
  const auto count = static_cast<long>(item->allPoints().size());
  // The platform's control takes an index past its segments for none.
  segment->setSelectedSegmentIndex(count >= kFewestPoints ? count - kFewestPoints : plat::SegmentedControl::kNoSegment);
}

void VMDividePointsPanelView::divideSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMDividePointsItem>();
  auto segment = divideSegment();
  if (!item || !segment) return;
  const long selected = segment->selectedSegmentIndex();
  if (selected < 0 || static_cast<std::size_t>(selected) >= segment->numberOfSegments()) return;
  const std::int64_t wanted =
      plat::integerValueText(segment->titleForSegmentAtIndex(static_cast<std::size_t>(selected)));
  // A title that is no count (the nib's mistake) changes nothing.
  if (wanted < kFewestPoints) return;
  const auto wantedCount = static_cast<std::size_t>(wanted);
  while (item->allPoints().size() > wantedCount) item->removeOnePoint();
  while (item->allPoints().size() < wantedCount) item->addOnePoint();
}
