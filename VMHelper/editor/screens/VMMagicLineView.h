#pragma once
// The settings screen's skill aid line page: edits the editor's skill-line
// item in place (on or off, style, hot key, length and size); the touch
// editor writes it into the layout when the settings screen closes. Holding
// the length slider previews the line's reach on the game's ground, holding
// the size slider of the ball style the ball. Its look is its nib's
// ("VMMagicLineView" in the resource bundle).
#include <memory>

#include "VMHelper/views/VMSettingPages.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Control;
class Label;
class SegmentedControl;
class Slider;
struct Notification;
}  // namespace plat

class VMMagicLineItem;
class VMRangeIndicatorView;

class VMMagicLineView : public plat::View {
 public:
  static constexpr const char* kNibName = "VMMagicLineView";
  static constexpr double kHeight = 342.5;
  static constexpr double kMinimumR = 60;
  static constexpr double kMaximumR = 500;
  static constexpr double kMaximumRTablet = 1000;

  VMMagicLineView();
  ~VMMagicLineView() override;
  // From its nib in the resource bundle; never null: without the description
  // (logged) a bare page with no controls.
  static std::shared_ptr<VMMagicLineView> instanceView();

  // Fills the controls from the item.
  void setUpView();

  const std::shared_ptr<VMMagicLineItem>& lineItem() const { return lineItem_; }
  std::shared_ptr<VMRangeIndicatorView> rIndicatorView();
  std::shared_ptr<VMRangeIndicatorView> sizeIndicatorView();

  // Outlets.
  std::shared_ptr<plat::SegmentedControl> openSegment() const { return openSegment_.lock(); }
  void setOpenSegment(std::shared_ptr<plat::SegmentedControl> v) { openSegment_ = v; }
  std::shared_ptr<plat::View> openView() const { return openView_.lock(); }
  void setOpenView(std::shared_ptr<plat::View> v) { openView_ = v; }
  std::shared_ptr<plat::SegmentedControl> styleSegment() const { return styleSegment_.lock(); }
  void setStyleSegment(std::shared_ptr<plat::SegmentedControl> v) { styleSegment_ = v; }
  std::shared_ptr<plat::Label> hotKeyNameLabel() const { return hotKeyNameLabel_.lock(); }
  void setHotKeyNameLabel(std::shared_ptr<plat::Label> v) { hotKeyNameLabel_ = v; }
  std::shared_ptr<plat::Button> hotKeySettingButton() const { return hotKeySettingButton_.lock(); }
  void setHotKeySettingButton(std::shared_ptr<plat::Button> v) { hotKeySettingButton_ = v; }
  std::shared_ptr<plat::Label> combKeyNameLabel() const { return combKeyNameLabel_.lock(); }
  void setCombKeyNameLabel(std::shared_ptr<plat::Label> v) { combKeyNameLabel_ = v; }
  std::shared_ptr<plat::Label> rValueLabel() const { return rValueLabel_.lock(); }
  void setRValueLabel(std::shared_ptr<plat::Label> v) { rValueLabel_ = v; }
  std::shared_ptr<plat::Slider> rSlider() const { return rSlider_.lock(); }
  void setRSlider(std::shared_ptr<plat::Slider> v) { rSlider_ = v; }
  std::shared_ptr<plat::Label> sizeNameLabel() const { return sizeNameLabel_.lock(); }
  void setSizeNameLabel(std::shared_ptr<plat::Label> v) { sizeNameLabel_ = v; }
  std::shared_ptr<plat::Label> sizeValueLabel() const { return sizeValueLabel_.lock(); }
  void setSizeValueLabel(std::shared_ptr<plat::Label> v) { sizeValueLabel_ = v; }
  std::shared_ptr<plat::Slider> sizeSlider() const { return sizeSlider_.lock(); }
  void setSizeSlider(std::shared_ptr<plat::Slider> v) { sizeSlider_ = v; }

  // Actions wired by the nib.
  void openSegmentChanged(plat::Control& sender);
  void styleSegmentChanged(plat::Control& sender);
  void hotKeySettingButtonAction(plat::Control& sender);
  void rSliderChanged(plat::Control& sender);
  void rMinusButtonAction(plat::Control& sender);
  void rPlusButtonAction(plat::Control& sender);
  void rSliderTouchDownAction(plat::Control& sender);
  void rSliderTouchInsideAction(plat::Control& sender);
  void rSliderTouchUpOutsideAction(plat::Control& sender);
  void sizeSliderChanged(plat::Control& sender);
  void sizeMinusButtonAction(plat::Control& sender);
  void sizePluseButtonAction(plat::Control& sender);
  void sizeSliderTouchDownAction(plat::Control& sender);
  void sizeSliderTouchUpInsideAction(plat::Control& sender);
  void sizeSliderTouchUpOutsideAction(plat::Control& sender);

 protected:
  // `initWithCoder:`: its frame and the editor's skill-line item.
  void awakeFromNib() override;

 private:
  VMSettingPages::ValueRow rRow() const;
  VMSettingPages::ValueRow sizeRow() const;
  bool isBallStyle() const;
  void showSizeName();

  std::weak_ptr<plat::SegmentedControl> openSegment_;
  std::weak_ptr<plat::View> openView_;
  std::weak_ptr<plat::SegmentedControl> styleSegment_;
  std::weak_ptr<plat::Label> hotKeyNameLabel_;
  std::weak_ptr<plat::Button> hotKeySettingButton_;
  std::weak_ptr<plat::Label> combKeyNameLabel_;
  std::weak_ptr<plat::Label> rValueLabel_;
  std::weak_ptr<plat::Slider> rSlider_;
  std::weak_ptr<plat::Label> sizeNameLabel_;
  std::weak_ptr<plat::Label> sizeValueLabel_;
  std::weak_ptr<plat::Slider> sizeSlider_;
  std::shared_ptr<VMMagicLineItem> lineItem_;
  std::shared_ptr<VMRangeIndicatorView> rIndicatorView_;
  std::shared_ptr<VMRangeIndicatorView> sizeIndicatorView_;
};
