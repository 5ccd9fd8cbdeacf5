#include "VMHelper/panels/VMMouseScrollModeView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"

namespace {
const VMPanelClass<VMMouseScrollModeView> kVMMouseScrollModeViewPanel(
    VMPanelDescription(VMMouseScrollModeView::kPanelClass, "VMMouseScrollModeItem", VMLayoutFormat::kMouseConfig,
                       VMPanelHeight::fixed(286))
        .withBlock(VMPanelBlock::Radius)
        .withRows(VMSwipePanelView::rows<VMMouseScrollModeItem>()),
    [](auto& nib) { VMSwipePanelView::addDirection(nib); });
}  // namespace

VMMouseScrollModeView::VMMouseScrollModeView()
    : VMSwipePanelView(kPanelClass,
                       itemNumber<&VMMouseScrollModeItem::angle, &VMMouseScrollModeItem::setAngle>("angle")) {}
