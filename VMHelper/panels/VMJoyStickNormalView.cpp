#include "VMHelper/panels/VMJoyStickNormalView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/panels/VMMoveKeysPanel.h"

namespace {
const VMPanelClass<VMJoyStickNormalView> kVMJoyStickNormalViewPanel(
    VMPanelDescription(VMJoyStickNormalView::kPanelClass, "VMJoyStickNormalItem", VMLayoutFormat::kJoySticksConfig,
                       VMPanelHeight::fixed(457))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMMoveKeysPanel::radiusRow<&VMJoyStickNormalItem::joystickR, &VMJoyStickNormalItem::setJoystickR>(
            "joystickR", "rSliderTouchUpOutside:")})
        .withHelps(VMMoveKeysPanel::helps(VMMoveKeysPanel::kStickRunHelp))
        .withCapture(VMMoveKeysPanel::slowAndRunSlots<VMJoyStickNormalItem>()));
}  // namespace
