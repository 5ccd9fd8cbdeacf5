#include "VMHelper/panels/VMTouchResetView.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMPanelClass<VMTouchResetView> kVMTouchResetViewPanel(VMPanelDescription(VMTouchResetView::kPanelClass,
                                                                               "VMTouchResetItem",
                                                                               VMLayoutFormat::kKeysConfig,
                                                                               VMPanelHeight::shorterSide()),
                                                            [](auto& nib) { VMPositionPanelView::addOutlets(nib); });
}  // namespace
