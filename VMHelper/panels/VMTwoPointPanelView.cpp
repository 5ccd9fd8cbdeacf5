#include "VMHelper/panels/VMTwoPointPanelView.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/items/VMTwoPointItem.h"
#include "platform/foundation/Format.h"

std::vector<VMSegmentRow> VMTwoPointPanelView::segments() {
  return {VMSegmentRow::asNumber("mouseSegment", "mouseSegmentChanged:",
                                 itemNumber<&VMTwoPointItem::mouse, &VMTwoPointItem::setMouse>("mouse")),
          VMSegmentRow::asNumber(
              "stickResetSegment", "stickResetSegmentChanged:",
              itemNumber<&VMTwoPointItem::joystickReset, &VMTwoPointItem::setJoystickReset>("joystickReset"))};
}

VMRetouchSection VMTwoPointPanelView::retouchSection() {
  return VMRetouchSection("retouchSegment", "retouchSegmentChanged:", "retouchButtonClicked:",
                          itemText<&VMTwoPointItem::retouchFps, &VMTwoPointItem::setRetouchFps>("retouchFps"));
}

void VMTwoPointPanelView::reloadView() {
  VMPanelView::reloadView();
  auto item = touchItemAs<VMTwoPointItem>();
  if (!item) return;
  showPoint("down", item->image(), item->x(), item->y());
  showPoint("up", item->upPointImage(), item->upX(), item->upY());
}

void VMTwoPointPanelView::showPoint(const std::string& prefix, const std::string& image, double x, double y) {
  // A missing image leaves the view empty; the labels are filled all the same.
  if (auto view = outlet<plat::ImageView>(prefix + "ImageView"))
    view->setImage(image.empty() ? nullptr : VMBundle::imageNamed(image));
  if (auto label = outlet<plat::Label>(prefix + "NameLabel")) label->setText(touchItem()->name());
  if (auto label = outlet<plat::Label>(prefix + "XLabel")) label->setText(plat::format("X:%.2f", {x}));
  if (auto label = outlet<plat::Label>(prefix + "YLabel")) label->setText(plat::format("Y:%.2f", {y}));
}
