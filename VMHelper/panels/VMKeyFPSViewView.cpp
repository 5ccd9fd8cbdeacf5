#include "VMHelper/panels/VMKeyFPSViewView.h"

#include <optional>
#include <string>
#include <string_view>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/panels/VMControllerOptions.h"
#include "VMHelper/views/VMSettingPages.h"
#include "platform/foundation/Format.h"

namespace {
const VMPanelClass<VMKeyFPSViewView> kVMKeyFPSViewViewPanel(
    VMPanelDescription(VMKeyFPSViewView::kPanelClass, "VMKeyFPSViewItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(407))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMValueRow(VMValueRowKind::WholeNumber,
                              itemNumber<&VMKeyFPSViewItem::fpsViewR, &VMKeyFPSViewItem::setFpsViewR>("fpsViewR"),
                              "rSlider", "rValueLabel",
                              "rSliderChanged:", "rMinusButtonClicked:", "rPlusButtonClicked:")
                       .writing(itemDottedCircleR())
                       .previewing(VMRowPreview::Ring, "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:",
                                   "rSliderTouchUpOutsideAction:")}),
    [](auto& nib) {
      nib.template outlet<plat::SegmentedControl>(VMKeyFPSViewView::kControllerSegment)
          .template outlet<plat::Slider>(VMKeyFPSViewView::kSpeedSlider)
          .template outlet<plat::Label>(VMKeyFPSViewView::kSpeedLabel)
          .template outlet<plat::SegmentedControl>(VMKeyFPSViewView::kModeSegment)
          .template outlet<plat::View>(VMKeyFPSViewView::kModeView)
          .action("vSliderChanged:", &VMKeyFPSViewView::vSliderChanged)
          .action("minusButtonClicked:", &VMKeyFPSViewView::minusButtonClicked)
          .action("plusButtonClicked:", &VMKeyFPSViewView::plusButtonClicked)
          .action("controllerSegmentChanged:", &VMKeyFPSViewView::controllerSegmentChanged)
          .action("modeSegmentChanged:", &VMKeyFPSViewView::modeSegmentChanged);
    });

// The speed row of a device kind: sticks and the touchpad turn the view in
// whole steps, the mouse in thousandths.
struct FreeLookSpeed {
  double minimum;
  double maximum;
  double step;
  const char* format;
};
constexpr FreeLookSpeed kStickSpeed{1, 20, 1, "%.0f"};
constexpr FreeLookSpeed kMouseSpeed{0.001, 2, 0.001, "%.3f"};

// None for a kind outside the table (no layout used yet): the slider keeps
// the nib's bounds and the buttons do not move it.
std::optional<FreeLookSpeed> freeLookSpeedOf(std::string_view kind) {
  if (kind == "0" || kind == "3" || kind == "4" || kind == "5") return kStickSpeed;
  if (kind == "1" || kind == "2") return kMouseSpeed;
  return std::nullopt;
}
}  // namespace

void VMKeyFPSViewView::reloadView() {
  VMPanelView::reloadView();
  auto item = touchItemAs<VMKeyFPSViewItem>();
  if (!item) return;
  const std::string kind = VMControllerOptions::lastKind();
  if (auto slider = vSlider()) {
    if (const auto speed = freeLookSpeedOf(kind)) {
      slider->setMinimumValue(speed->minimum);
      slider->setMaximumValue(speed->maximum);
      slider->setValue(item->fpsViewV());
      if (auto label = vValueLabel()) label->setText(plat::format(speed->format, {slider->value()}));
    }
  }
  if (auto segment = controllerSegment())
    VMControllerOptions::fill(*segment, VMControllerOptions::forKind(kind, VMControllerOptions::Combined::Left),
                              item->fpsViewController());
  const bool bounded = item->fpsViewMode() == "1";
  if (auto segment = modeSegment()) segment->setSelectedSegmentIndex(bounded ? 1 : 0);
  showMode(bounded);
}

void VMKeyFPSViewView::showMode(bool bounded) {
  if (auto view = modeView()) view->setHidden(bounded);
}

void VMKeyFPSViewView::vSliderChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMKeyFPSViewItem>();
  auto slider = vSlider();
  if (!item || !slider) return;
  if (const auto speed = freeLookSpeedOf(VMControllerOptions::lastKind()))
    if (auto label = vValueLabel()) label->setText(plat::format(speed->format, {slider->value()}));
  item->setFpsViewV(static_cast<float>(slider->value()));
}

void VMKeyFPSViewView::stepSpeed(int direction) {
  auto item = touchItemAs<VMKeyFPSViewItem>();
  auto slider = vSlider();
  if (!item || !slider) return;
  const auto speed = freeLookSpeedOf(VMControllerOptions::lastKind());
  if (!speed) {
    // Without a device kind the step is unknown: the value stays, and is
    // written again.
    item->setFpsViewV(static_cast<float>(slider->value()));
    return;
  }
  VMSettingPages::ValueRow row{slider, vValueLabel(), speed->step, speed->format,
                               [item](double value) { item->setFpsViewV(static_cast<float>(value)); }};
  row.singlePrecision = true;
  VMSettingPages::stepValueRow(row, direction);
}

void VMKeyFPSViewView::minusButtonClicked(plat::Control& sender) {
  (void)sender;
  stepSpeed(-1);
}

void VMKeyFPSViewView::plusButtonClicked(plat::Control& sender) {
  (void)sender;
  stepSpeed(+1);
}

void VMKeyFPSViewView::controllerSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMKeyFPSViewItem>();
  auto segment = controllerSegment();
  if (!item || !segment) return;
  if (const auto code = VMControllerOptions::selectedCode(*segment)) item->setFpsViewController(*code);
}

void VMKeyFPSViewView::modeSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMKeyFPSViewItem>();
  auto segment = modeSegment();
  if (!item || !segment) return;
  const long selected = segment->selectedSegmentIndex();
  const bool bounded =
      selected >= 0 && static_cast<std::size_t>(selected) < segment->numberOfSegments() &&
      segment->titleForSegmentAtIndex(static_cast<std::size_t>(selected)) == VMLocalizedString(kBoundedTitle);
  item->setFpsViewMode(std::string(bounded ? "1" : "0"));
  item->setShowDottedCircle(bounded ? 1 : 0);
  showMode(bounded);
}
