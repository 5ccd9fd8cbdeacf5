#include "VMHelper/panels/VMKeySwipeView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeySwipeItem.h"

namespace {
const VMPanelClass<VMKeySwipeView> kVMKeySwipeViewPanel(VMPanelDescription(VMKeySwipeView::kPanelClass,
                                                                           "VMKeySwipeItem",
                                                                           VMLayoutFormat::kKeysConfig,
                                                                           VMPanelHeight::fixed(286))
                                                            .withBlock(VMPanelBlock::Radius)
                                                            .withRows(VMSwipePanelView::rows<VMKeySwipeItem>()),
                                                        [](auto& nib) { VMSwipePanelView::addDirection(nib); });
}  // namespace

VMKeySwipeView::VMKeySwipeView()
    : VMSwipePanelView(kPanelClass, itemNumber<&VMKeySwipeItem::angle, &VMKeySwipeItem::setAngle>("angle")) {}
