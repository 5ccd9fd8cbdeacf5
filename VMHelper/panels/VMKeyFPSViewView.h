#pragma once
// The free-look key's panel: the input that drags the key's own view touch,
// its speed, whose range, step and precision follow the device kind of the
// layout used last (whole steps up to 20 for sticks and the touchpad,
// thousandths up to 2 for the mouse), the mode (free, or bounded within a
// radius of the key's point) and that radius, with its ring over the game
// while the slider is held.
#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMKeyFPSViewView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyFPSViewView";
  static constexpr const char* kControllerSegment = "controllerSegment";
  static constexpr const char* kSpeedSlider = "vSlider";
  static constexpr const char* kSpeedLabel = "vValueLabel";
  static constexpr const char* kModeSegment = "modeSegment";
  static constexpr const char* kModeView = "modeView";
  // The title of the bounded mode, which the nib puts at index 1.
  static constexpr const char* kBoundedTitle = "有边界";

  VMKeyFPSViewView() : VMPanelView(kPanelClass) {}

  // The base's filling (the radius row), then the options, the speed row by
  // device kind and the mode.
  void reloadView() override;

  // The speed row's actions.
  void vSliderChanged(plat::Control& sender);
  void minusButtonClicked(plat::Control& sender);
  void plusButtonClicked(plat::Control& sender);
  // The input and the mode.
  void controllerSegmentChanged(plat::Control& sender);
  void modeSegmentChanged(plat::Control& sender);

  std::shared_ptr<plat::SegmentedControl> controllerSegment() const {
    return outlet<plat::SegmentedControl>(kControllerSegment);
  }
  std::shared_ptr<plat::Slider> vSlider() const { return outlet<plat::Slider>(kSpeedSlider); }
  std::shared_ptr<plat::Label> vValueLabel() const { return outlet<plat::Label>(kSpeedLabel); }
  std::shared_ptr<plat::SegmentedControl> modeSegment() const { return outlet<plat::SegmentedControl>(kModeSegment); }
  std::shared_ptr<plat::View> modeView() const { return outlet<plat::View>(kModeView); }

 private:
  void stepSpeed(int direction);
  void showMode(bool bounded);
};
