#include "VMHelper/panels/VMKeyDivideMultiClickView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMKeyDivideMultiClickView> kVMKeyDivideMultiClickViewPanel(
    VMPanelDescription(VMKeyDivideMultiClickView::kPanelClass, "VMKeyDivideMultiClickItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(299))
        .withRows({VMClickPanelRows::interval<VMKeyDivideMultiClickItem>("intervalMinusButtonClicked:",
                                                                         "intervalPlusButtonClicked:")}),
    [](auto& nib) { VMDividePointsPanelView::addPointCount(nib); });
}  // namespace
