#include "VMHelper/panels/VMKeyTwoPointView.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMPanelClass<VMKeyTwoPointView> kVMKeyTwoPointViewPanel(
    VMPanelDescription(VMKeyTwoPointView::kPanelClass, "VMKeyTwoPointItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(558))
        .withSegments(VMTwoPointPanelView::segments())
        .withRetouch(VMTwoPointPanelView::retouchSection()),
    [](auto& nib) { VMTwoPointPanelView::addPointOutlets(nib); });
}  // namespace
