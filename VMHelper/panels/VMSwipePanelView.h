#pragma once
// What the two swipe panels share (the swipe key and the wheel notch that
// swipes): the direction on a segmented control whose segment i stands for
// i x 45 degrees counter-clockwise from the right, the length with its line
// over the game while the slider is held, and the speed. The two items keep
// the angle in different types; the panel reads and writes it through the
// property its kind gives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMSwipePanelView : public VMPanelView {
 public:
  static constexpr const char* kDirectionSegment = "directionSegment";
  static constexpr double kDegreesPerSegment = 45;

  // The base's filling, then the direction's segment.
  void reloadView() override;
  // `directionSegmentChanged:`: the angle of the selected segment.
  void directionSegmentChanged(plat::Control& sender);

  std::shared_ptr<plat::SegmentedControl> directionSegment() const {
    return outlet<plat::SegmentedControl>(kDirectionSegment);
  }

  // The segment an angle selects: the next lower multiple of 45 degrees; a
  // negative angle, or one past the last of `count` segments, selects none.
  static long segmentOfAngle(double degrees, std::size_t count);

  // The length (with the line preview and the dotted circle following it)
  // and the speed rows of a swipe item class.
  template <class Item>
  static std::vector<VMValueRow> rows() {
    return {
        VMValueRow(VMValueRowKind::WholeNumber, itemNumber<&Item::len, &Item::setLen>("len"), "rSlider", "rValueLabel",
                   "rSliderChanged:", "rMinusButtonClicked:", "rPlusButtonClicked:")
            .writing(itemDottedCircleR())
            .previewing(VMRowPreview::Line, "rSliderTouchDown:", "rSliderTouchUpInside:", "rSliderTouchUpOutside:"),
        VMValueRow(VMValueRowKind::Integer, itemNumber<&Item::speed, &Item::setSpeed>("speed"), "speedSlider",
                   "speedValueLabel", "speedSliderChanged:", "speedMinusButtonClicked:", "speedPlusButtonClicked:")};
  }
  // The direction's outlet and action, for each swipe panel's registration.
  template <class Nib>
  static void addDirection(Nib& nib) {
    nib.template outlet<plat::SegmentedControl>(kDirectionSegment)
        .action("directionSegmentChanged:", &VMSwipePanelView::directionSegmentChanged);
  }

 protected:
  VMSwipePanelView(std::string_view className, VMItemNumber angle) : VMPanelView(className), angle_(std::move(angle)) {}

  // The line is drawn at the item's angle in whole degrees.
  std::int32_t previewAngle() const override;

 private:
  VMItemNumber angle_;
};
