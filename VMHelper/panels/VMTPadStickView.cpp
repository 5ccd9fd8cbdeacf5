#include "VMHelper/panels/VMTPadStickView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/panels/VMMoveKeysPanel.h"

namespace {
const VMPanelClass<VMTPadStickView> kVMTPadStickViewPanel(
    VMPanelDescription(VMTPadStickView::kPanelClass, "VMTPadStickItem", VMLayoutFormat::kTouchpadConfig,
                       VMPanelHeight::fixed(263))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMMoveKeysPanel::radiusRow<&VMTPadStickItem::joystickR, &VMTPadStickItem::setJoystickR>(
                       "joystickR", "rSliderTouchUpOutsideAction:"),
                   VMValueRow(VMValueRowKind::Hundredths,
                              itemNumber<&VMTPadStickItem::pointV, &VMTPadStickItem::setPointV>("pointV"), "mvSlider",
                              "mvValueLabel", "mvSliderChanged:", "mvMinusButtonClicked:", "mvPlusButtonClicked:")})
        .withHelps(VMMoveKeysPanel::helps(VMMoveKeysPanel::kRunHelpHoldAndLock))
        .withCapture(VMMoveKeysPanel::slowAndRunSlots<VMTPadStickItem>()));
}  // namespace
