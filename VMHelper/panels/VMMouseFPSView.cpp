#include "VMHelper/panels/VMMouseFPSView.h"

#include <string>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/panels/VMViewControlRows.h"

namespace {

// The wheel's direction: segment 0 vertical ("v"), any other horizontal.
VMItemText scrollDirection() {
  return {"direction",
          [](const VMDragItem& item) -> std::string {
            const auto* mouse = dynamic_cast<const VMMouseFPSItem*>(&item);
            return mouse && mouse->direction() == "v" ? "0" : "1";
          },
          [](VMDragItem& item, std::string index) {
            if (auto* mouse = dynamic_cast<VMMouseFPSItem*>(&item)) mouse->setDirection(index == "0" ? "v" : "h");
          }};
}

VMCaptureSlot switchKeySlot(const char* button, const char* label, const char* clicked, VMItemText key) {
  return VMCaptureSlot::labelled(button, label, clicked, std::move(key));
}

const VMPanelClass<VMMouseFPSView> kVMMouseFPSViewPanel(
    VMPanelDescription(VMMouseFPSView::kPanelClass, "VMMouseFPSItem", VMLayoutFormat::kMouseConfig,
                       VMPanelHeight::fixed(859))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMViewControlRows::pointerRadiusRow(false),
                   VMValueRow(VMValueRowKind::Integer,
                              itemNumber<&VMMouseFPSItem::speed, &VMMouseFPSItem::setSpeed>("speed"), "speedSlider",
                              "speedValueLabel",
                              "speedSliderChanged:", "speedMinusButtonClicked:", "speedPlusButtonClicked:"),
                   VMViewControlRows::viewSpeedRow(), VMViewControlRows::pointerSpeedRow(),
                   VMViewControlRows::aimRow<&VMMouseFPSItem::aimModeV, &VMMouseFPSItem::setAimModeV>()})
        .withSegments({VMSegmentRow::asText("directionSegment", "directionSegmentChanged:", scrollDirection())})
        .withHelps({{"aimInfoButtonClicked:", VMViewControlRows::kPointerAimHelp}})
        .withCapture(VMViewControlRows::aimSlots<VMMouseFPSItem>(
            {switchKeySlot(
                 "switchModeKeyButton", "switchModeKeyNameLabel", "switchModeKeyButtonClicked:",
                 itemText<&VMMouseFPSItem::switchModeKey, &VMMouseFPSItem::setSwitchModeKey>("switchModeKey")),
             switchKeySlot(
                 "switchMode2KeyButton", "switchMode2KeyNameLabel", "switchMode2KeyButtonClicked:",
                 itemText<&VMMouseFPSItem::switchMode2Key, &VMMouseFPSItem::setSwitchMode2Key>("switchMode2Key"))})),
    [](auto& nib) {
      VMViewControlPanelView::addModeControls<VMMouseFPSView>(nib);
      nib.template outlet<plat::SegmentedControl>(VMMouseFPSView::kCanScrollSegment)
          .template outlet<plat::View>(VMMouseFPSView::kCanScrollCover)
          .action("canScrollSegmentChanged:",
                  [](VMMouseFPSView& panel, plat::Control& c) { panel.canScrollSegmentChanged(c); });
    });

}  // namespace

void VMMouseFPSView::reloadView() {
  VMViewControlPanelView::reloadView();
  const auto mouse = touchItemAs<VMMouseFPSItem>();
  const bool canScroll = mouse && mouse->canScroll();
  if (auto segment = outlet<plat::SegmentedControl>(kCanScrollSegment))
    segment->setSelectedSegmentIndex(canScroll ? 1 : 0);
  if (auto cover = outlet<plat::View>(kCanScrollCover)) cover->setHidden(canScroll);
  fillMouseMode();
}

void VMMouseFPSView::canScrollSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto segment = outlet<plat::SegmentedControl>(kCanScrollSegment);
  const bool on = segment && segment->selectedSegmentIndex() != 0;
  if (auto mouse = touchItemAs<VMMouseFPSItem>()) mouse->setCanScroll(on);
  if (auto cover = outlet<plat::View>(kCanScrollCover)) cover->setHidden(on);
}

void VMMouseFPSView::modeDidChange(long mode) {
  if (auto mouse = touchItemAs<VMMouseFPSItem>()) mouse->setShowDottedCircle(mode == 0 ? 1 : 0);
}
