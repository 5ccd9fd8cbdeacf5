#include "VMHelper/panels/VMJoyStickFpsView.h"

#include <string>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/panels/VMViewControlRows.h"

namespace {

// The stick mode as its index text; bounded mode (0) also ends auto
// re-touch, which this panel has no switch for.
VMItemText stickMode() {
  return {"stickMode",
          [](const VMDragItem& item) {
            const auto* stick = dynamic_cast<const VMJoyStickFpsItem*>(&item);
            return stick ? stick->stickMode() : std::string();
          },
          [](VMDragItem& item, std::string mode) {
            auto* stick = dynamic_cast<VMJoyStickFpsItem*>(&item);
            if (!stick) return;
            if (mode == "0") stick->setAutoRetouchMode("0");
            stick->setStickMode(std::move(mode));
          }};
}

constexpr const char* kAimHelp =
    "开启后，按下设置的键，视角移动速度会降低，抬起恢复。\n\n一般用于荒野行动的开镜，在开镜之后，移动过快，无法瞄准，"
    "可尝试使用此功能降低速度。\n\n系数设置为0.5，即表示，减速后的速度为原始速度的一半";

const VMPanelClass<VMJoyStickFpsView> kVMJoyStickFpsViewPanel(
    VMPanelDescription(VMJoyStickFpsView::kPanelClass, "VMJoyStickFpsItem", VMLayoutFormat::kJoySticksConfig,
                       VMPanelHeight::fixed(481))
        .withBlock(VMPanelBlock::Radius)
        .withRows(
            {VMValueRow(VMValueRowKind::WholeNumber,
                        itemNumber<&VMJoyStickFpsItem::joystickR, &VMJoyStickFpsItem::setJoystickR>("joystickR"),
                        "rSlider", "rValueLabel", "rSliderChanged:", "rMinusButtonClicked:", "rPlusButtonClicked:")
                 .writing(itemRadius())
                 .writing(itemDottedCircleR())
                 .previewing(VMRowPreview::Ring,
                             "rSliderTouchDownAction:", "rSliderUpInsideAction:", "rSliderUpOutsideAction:"),
             VMValueRow(VMValueRowKind::Hundredths,
                        itemNumber<&VMJoyStickFpsItem::joystickV, &VMJoyStickFpsItem::setJoystickV>("joystickV"),
                        "vSlider", "vValueLabel", "vSliderChanged:", "vMinusButtonClicked:", "vPlusButtonClicked:"),
             VMViewControlRows::aimRow<&VMJoyStickFpsItem::aimModeV, &VMJoyStickFpsItem::setAimModeV>()})
        .withSegments({VMSegmentRow::asText("modeSegment", "modeSegmentChanged:", stickMode())})
        .withHelps({{"aimInfoButtonClicked:", kAimHelp}})
        .withCapture(VMViewControlRows::aimSlots<VMJoyStickFpsItem>()));

}  // namespace
