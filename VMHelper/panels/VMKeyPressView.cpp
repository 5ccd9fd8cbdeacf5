#include "VMHelper/panels/VMKeyPressView.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMPanelClass<VMKeyPressView> kVMKeyPressViewPanel(VMPanelDescription(VMKeyPressView::kPanelClass,
                                                                           "VMKeyPressItem",
                                                                           VMLayoutFormat::kKeysConfig,
                                                                           VMPanelHeight::shorterSide()),
                                                        [](auto& nib) { VMPositionPanelView::addOutlets(nib); });
}  // namespace
