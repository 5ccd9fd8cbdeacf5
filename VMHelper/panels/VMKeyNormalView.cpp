#include "VMHelper/panels/VMKeyNormalView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMKeyNormalView> kVMKeyNormalViewPanel(
    VMPanelDescription(VMKeyNormalView::kPanelClass, "VMKeyNormalItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(430))
        .withSegments({VMClickPanelRows::packMode<VMKeyNormalItem>()})
        .withHelps({VMClickPanelRows::packModeHelp()})
        .withRetouch(VMClickPanelRows::retouch<VMKeyNormalItem>("retouchSegmentedControl",
                                                                "retouchSegmentedChanged:", "retouchButtonClicked:")),
    [](auto& nib) {
      VMPositionPanelView::addOutlets(nib);
      nib.template outlet<plat::Button>("packInfoButton").template outlet<plat::Button>("retouchInfoButton");
    });
}  // namespace
