#include "VMHelper/panels/VMTPadMouseView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTPadMouseItem.h"
#include "VMHelper/panels/VMViewControlRows.h"

namespace {
const VMPanelClass<VMTPadMouseView> kVMTPadMouseViewPanel(
    VMPanelDescription(VMTPadMouseView::kPanelClass, "VMTPadMouseItem", VMLayoutFormat::kTouchpadConfig,
                       VMPanelHeight::fixed(596))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMViewControlRows::pointerRadiusRow(true), VMViewControlRows::viewSpeedRow(),
                   VMViewControlRows::pointerSpeedRow(),
                   VMViewControlRows::aimRow<&VMTPadMouseItem::aimModeV, &VMTPadMouseItem::setAimModeV>()})
        .withHelps({{"aimInfoButtonClicked:", VMViewControlRows::kPointerAimHelp}})
        .withCapture(VMViewControlRows::aimSlots<VMTPadMouseItem>()),
    [](auto& nib) { VMViewControlPanelView::addModeControls<VMTPadMouseView>(nib); });
}  // namespace

void VMTPadMouseView::reloadView() {
  VMViewControlPanelView::reloadView();
  fillMouseMode();
}
