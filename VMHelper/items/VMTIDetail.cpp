#include "VMHelper/items/VMTIDetail.h"

#include <algorithm>

#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMItemKinds.h"

void VMTIDetail::initWithTouchItem(const std::shared_ptr<VMDragItem>& item) {
  item_ = item;
  items_.reset();
  if (!item) return;
  items_ = VMItemKinds::candidatesFor(*item);
  if (!items_) return;
  auto same = std::find_if(items_->begin(), items_->end(),
                           [&](const auto& candidate) { return candidate->className() == item->className(); });
  if (same != items_->end()) *same = item;
}
