#include "VMHelper/panels/VMKeyDivideClickView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMKeyDivideClickView> kVMKeyDivideClickViewPanel(
    VMPanelDescription(VMKeyDivideClickView::kPanelClass, "VMKeyDivideClickItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(434))
        .withSegments({VMClickPanelRows::packMode<VMKeyDivideClickItem>()})
        .withHelps({VMClickPanelRows::packModeHelp()})
        .withRetouch(VMClickPanelRows::retouch<VMKeyDivideClickItem>(
            "retouchSegmentedControl", "retouchSegmentedChanged:", "retouchButtonClicked:")),
    [](auto& nib) { VMDividePointsPanelView::addPointCount(nib); });
}  // namespace
