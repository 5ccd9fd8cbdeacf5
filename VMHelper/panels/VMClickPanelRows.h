#pragma once
// The controls the click-key panels share as rows of their descriptions: the
// backpack mode with its help (click, combination click and divided click),
// the FPS-point re-touch section (every click kind that taps a point) and the
// click interval (the serial and divided serial clicks). `Item` is the item
// class whose members they write.
#include "VMHelper/panels/VMPanelView.h"

namespace VMClickPanelRows {

// Backpack mode "0".."3", kept as the index's text.
template <class Item>
VMSegmentRow packMode() {
  return VMSegmentRow::asText("packSegmentedControl",
                              "packSegmentedChanged:", itemText<&Item::packMode, &Item::setPackMode>("packMode"));
}
inline VMHelpButton packModeHelp() { return {"packInfoButtonClicked:", VMPanelView::kPackHelp}; }

// The re-touch segment's outlet and actions differ between the panels.
template <class Item>
VMRetouchSection retouch(const char* segment, const char* changed, const char* infoButton) {
  return VMRetouchSection(segment, changed, infoButton,
                          itemText<&Item::retouchFps, &Item::setRetouchFps>("retouchFps"));
}

// Milliseconds between two taps, the slider's value with its fraction.
template <class Item>
VMValueRow interval(const char* minus, const char* plus) {
  return VMValueRow(VMValueRowKind::WholeNumber,
                    itemNumber<&Item::mutClickInterval, &Item::setMutClickInterval>("mutClickInterval"),
                    "intervalSlider", "intervalValueLabel", "intervalSliderChanged:", minus, plus);
}

}  // namespace VMClickPanelRows
