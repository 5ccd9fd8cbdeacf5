#include "VMHelper/panels/VMMouseScrollView.h"

#include "VMHelper/format/VMLayoutFormat.h"

namespace {
const VMPanelClass<VMMouseScrollView> kVMMouseScrollViewPanel(VMPanelDescription(VMMouseScrollView::kPanelClass,
                                                                                 "VMMouseScrollItem",
                                                                                 VMLayoutFormat::kMouseConfig,
                                                                                 VMPanelHeight::fixed(150)),
                                                              [](auto& nib) { VMPositionPanelView::addOutlets(nib); });
}  // namespace
