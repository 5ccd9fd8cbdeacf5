#include "VMHelper/panels/VMKeyDivideMultiClickView.h"

#include "VMHelper/editor/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMKeyDivideMultiClickView> kVMKeyDivideMultiClickViewPanel(
    VMPanelDescription(VMKeyDivideMultiClickView::kPanelClass, "VMKeyDivideMultiClickItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(299))
        .withRows({VMClickPanelRows::interval<VMKeyDivideMultiClickItem>("intervalMinusButtonClicked:",
                                                                         "intervalPlusButtonClicked:")}),
    [](auto& nib) { VMDividePointsPanelView::addPointCount(nib); });
}  // namespace
