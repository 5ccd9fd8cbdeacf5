#pragma once
// One speed row of the native-mode screen: the speed's name, a slider, the
// speed with two decimals and a stepper, all from its nib ("VMMFISpeedCell"
// in the resource bundle, which also holds the ranges and the step). Slider
// and stepper edit the same speed and follow each other; the speed is written
// to its item at every change, shows red once changed, and the whole
// assignment is saved once each time the player lets go of either control.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

class VMMFISpeedItem;
namespace plat {
class Control;
class Label;
class Slider;
class Stepper;
}  // namespace plat

class VMMFISpeedCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "VMMFISpeedCell";
  static constexpr const char* kReuseIdentifier = "VMMFISpeedCell";
  // The value's colour once changed from the default, and before.
  static constexpr plat::Color kChangedColor = plat::Color::rgb(255, 0, 0);
  static constexpr plat::Color kUnchangedColor = plat::Color::white(2.0 / 3.0);

  VMMFISpeedCell();

  // Shows the speed and edits it from now on. Each row sets the controls'
  // enabled state of its own speed: a reused cell must not keep the state of
  // the row it showed before.
  void setupWithItem(const std::shared_ptr<VMMFISpeedItem>& item);

  // Value changes of either control.
  void sliderChanged(plat::Control& sender);
  void stepperChanged(plat::Control& sender);
  // A lift inside or outside either control: the assignment is saved.
  void sliderTouchUpInslide(plat::Control& sender);
  void sliderTouchUpOutslide(plat::Control& sender);
  void stepperTouchUpInside(plat::Control& sender);
  void stepperTouchUpOutside(plat::Control& sender);

  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }
  void setNameLabel(std::shared_ptr<plat::Label> label) { nameLabel_ = label; }
  std::shared_ptr<plat::Slider> slider() const { return slider_.lock(); }
  void setSlider(std::shared_ptr<plat::Slider> slider) { slider_ = slider; }
  std::shared_ptr<plat::Label> valueLabel() const { return valueLabel_.lock(); }
  void setValueLabel(std::shared_ptr<plat::Label> label) { valueLabel_ = label; }
  std::shared_ptr<plat::Stepper> stepper() const { return stepper_.lock(); }
  void setStepper(std::shared_ptr<plat::Stepper> stepper) { stepper_ = stepper; }
  const std::shared_ptr<VMMFISpeedItem>& speedItem() const { return speedItem_; }
  void setSpeedItem(std::shared_ptr<VMMFISpeedItem> item) { speedItem_ = std::move(item); }

 private:
  // The speed a control set: the other control and the label follow it.
  void speedChanged(double speed);
  void showValue(double speed);
  static void save();

  std::weak_ptr<plat::Label> nameLabel_;
  std::weak_ptr<plat::Slider> slider_;
  std::weak_ptr<plat::Label> valueLabel_;
  std::weak_ptr<plat::Stepper> stepper_;
  std::shared_ptr<VMMFISpeedItem> speedItem_;
};
