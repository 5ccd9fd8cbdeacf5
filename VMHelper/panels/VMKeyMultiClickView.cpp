#include "VMHelper/panels/VMKeyMultiClickView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyMultiClickItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMKeyMultiClickView> kVMKeyMultiClickViewPanel(
    VMPanelDescription(VMKeyMultiClickView::kPanelClass, "VMKeyMultiClickItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(299))
        .withRows({VMClickPanelRows::interval<VMKeyMultiClickItem>("minusButtonClicked:", "plusButtonClicked:")})
        .withRetouch(VMClickPanelRows::retouch<VMKeyMultiClickItem>("retouchSegment", "retouchSegmentChanged:",
                                                                    "retouchInfoButtonClicked:")));
}  // namespace
