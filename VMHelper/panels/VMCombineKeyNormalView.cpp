#include "VMHelper/panels/VMCombineKeyNormalView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
// The click key's twin: the chord itself is not edited here.
const VMPanelClass<VMCombineKeyNormalView> kVMCombineKeyNormalViewPanel(
    VMPanelDescription(VMCombineKeyNormalView::kPanelClass, "VMCombineKeyNormalItem",
                       VMLayoutFormat::kCombinedKeysConfig, VMPanelHeight::fixed(430))
        .withSegments({VMClickPanelRows::packMode<VMCombineKeyNormalItem>()})
        .withHelps({VMClickPanelRows::packModeHelp()})
        .withRetouch(VMClickPanelRows::retouch<VMCombineKeyNormalItem>(
            "retouchSegmentedControl", "retouchSegmentedChanged:", "retouchButtonClicked:")),
    [](auto& nib) { VMPositionPanelView::addOutlets(nib); });
}  // namespace
