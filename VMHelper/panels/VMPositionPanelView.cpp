#include "VMHelper/panels/VMPositionPanelView.h"

#include "VMHelper/items/VMDragItem.h"
#include "platform/foundation/Format.h"

void VMPositionPanelView::reloadView() {
  VMPanelView::reloadView();
  const auto& item = touchItem();
  if (!item) return;
  if (auto label = xLabel()) label->setText(plat::format("X:%.2f", {item->x()}));
  if (auto label = yLabel()) label->setText(plat::format("Y:%.2f", {item->y()}));
}
