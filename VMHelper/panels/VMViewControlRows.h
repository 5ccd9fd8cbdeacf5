#pragma once
// The rows the view-control panels share, as table entries: the aim
// coefficient, the aim key's slot and section, the mouse and touchpad
// panels' view and pointer speeds and their aim help.
#include <cstddef>

#include "VMHelper/items/VMMouseViewItem.h"
#include "VMHelper/panels/VMPanelRows.h"

namespace VMViewControlRows {

inline constexpr std::size_t kAimSection = 0;

// The mouse's and the touchpad's aim help (the stick's is worded apart).
inline constexpr const char* kPointerAimHelp =
    "开启后，按下设置的键，视角移动速度会降低，抬起恢复。一般用于荒野行动的开镜，在开镜之后，移动过快，无法瞄准，"
    "可尝试使用此功能降低速度。\n\n若系数设置为0.5，即表示，减速后的速度为原始速度的一半";

template <auto Get, auto Set>
VMValueRow aimRow() {
  return VMValueRow(VMValueRowKind::Hundredths, itemNumber<Get, Set>("aimModeV"), "aimSlider", "aimValueLabel",
                    "aimSliderChanged:", "aimMinusButtonClicked:", "aimPlusButtonClicked:");
}

// The aim key's slot in its section, first in capture order; `more` slots
// follow it.
template <class Item>
VMCaptureSlots aimSlots(std::vector<VMCaptureSlot> more = {}) {
  VMCaptureSlots capture;
  capture.sections = {{"aimSwitch", "aimView", "aimSwitchChanged:"}};
  capture.slots = {VMCaptureSlot::labelled("aimButton", "aimNameLabel", "aimButtonClicked:",
                                           itemText<&Item::aimKey, &Item::setAimKey>("aimKey"), kAimSection)};
  for (VMCaptureSlot& slot : more) capture.slots.push_back(std::move(slot));
  return capture;
}

// The area radius of the mouse and the touchpad, with the editor's dotted
// circle; `alsoItemRadius` for the touchpad, whose button grows with it.
inline VMValueRow pointerRadiusRow(bool alsoItemRadius) {
  VMValueRow row(VMValueRowKind::WholeNumber,
                 itemNumber<&VMMouseViewItem::mouseR, &VMMouseViewItem::setMouseR>("mouseR"), "rSlider", "rValueLabel",
                 "rSliderChanged:", "rMinusButtonClicked:", "rPlusButtonClicked:");
  if (alsoItemRadius) row.writing(itemRadius());
  row.writing(itemDottedCircleR())
      .previewing(VMRowPreview::Ring,
                  "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:", "rSliderTouchUpOutsideAction:");
  return row;
}

inline VMValueRow viewSpeedRow() {
  return VMValueRow(VMValueRowKind::Thousandths,
                    itemNumber<&VMMouseViewItem::mouseSpeialV, &VMMouseViewItem::setMouseSpeialV>("mouseSpeialV"),
                    "vSlider", "vValueLabel", "vSliderChanged:", "vMinusButtonClicked:", "vPlusButtonClicked:");
}

inline VMValueRow pointerSpeedRow() {
  return VMValueRow(VMValueRowKind::Hundredths,
                    itemNumber<&VMMouseViewItem::mouseV, &VMMouseViewItem::setMouseV>("mouseV"), "mvSlider",
                    "mvValueLabel", "mvSliderChanged:", "mvMinusButtonClicked:", "mvPlusButtonClicked:");
}

}  // namespace VMViewControlRows
