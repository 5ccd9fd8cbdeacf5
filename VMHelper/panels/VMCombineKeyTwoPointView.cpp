#include "VMHelper/panels/VMCombineKeyTwoPointView.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMPanelClass<VMCombineKeyTwoPointView> kVMCombineKeyTwoPointViewPanel(
    VMPanelDescription(VMCombineKeyTwoPointView::kPanelClass, "VMCombineKeyTwoPointItem",
                       VMLayoutFormat::kCombinedKeysConfig, VMPanelHeight::fixed(566))
        .withSegments(VMTwoPointPanelView::segments())
        .withRetouch(VMTwoPointPanelView::retouchSection()),
    [](auto& nib) { VMTwoPointPanelView::addPointOutlets(nib); });
}  // namespace
