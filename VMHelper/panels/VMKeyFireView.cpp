#include "VMHelper/panels/VMKeyFireView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/panels/VMDottedCircleSwitch.h"

namespace {
const VMPanelClass<VMKeyFireView> kVMKeyFireViewPanel(
    VMPanelDescription(VMKeyFireView::kPanelClass, "VMKeyFireItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(205))
        .withRows({VMValueRow(VMValueRowKind::WholeNumber,
                              itemNumber<&VMKeyFireItem::fireR, &VMKeyFireItem::setFireR>("fireR"), "rSlider",
                              "rValueLabel", "rSliderChanged:", "minusButtonClicked:", "plusButtonClicked:")
                       .writing(itemDottedCircleR())}),
    [](auto& nib) { VMDottedCircleSwitch::add(nib); });
}  // namespace

void VMKeyFireView::reloadView() {
  VMPanelView::reloadView();
  VMDottedCircleSwitch::fill(*this);
}
