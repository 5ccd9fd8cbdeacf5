#include "VMHelper/panels/VMCombineKeyMultiClickView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeyMultiClickItem.h"
#include "VMHelper/panels/VMClickPanelRows.h"

namespace {
const VMPanelClass<VMCombineKeyMultiClickView> kVMCombineKeyMultiClickViewPanel(
    VMPanelDescription(VMCombineKeyMultiClickView::kPanelClass, "VMCombineKeyMultiClickItem",
                       VMLayoutFormat::kCombinedKeysConfig, VMPanelHeight::fixed(293))
        .withRows({VMClickPanelRows::interval<VMCombineKeyMultiClickItem>("minusButtonClicked:", "plusButtonClicked:")})
        .withRetouch(VMClickPanelRows::retouch<VMCombineKeyMultiClickItem>("retouchSegment", "retouchSegmentChanged:",
                                                                           "retouchInfoButtonClicked:")));
}  // namespace
