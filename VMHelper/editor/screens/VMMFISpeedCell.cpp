#include "VMHelper/editor/screens/VMMFISpeedCell.h"

#include "VMHelper/layouts/VMMFIItemManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"

namespace {
const plat::NibClass<VMMFISpeedCell> kSpeedCellNib =
    plat::NibClass<VMMFISpeedCell>("VMMFISpeedCell", "UITableViewCell")
        .outlet<plat::Label>("nameLabel", &VMMFISpeedCell::setNameLabel)
        .outlet<plat::Slider>("slider", &VMMFISpeedCell::setSlider)
        .outlet<plat::Label>("valueLabel", &VMMFISpeedCell::setValueLabel)
        .outlet<plat::Stepper>("stepper", &VMMFISpeedCell::setStepper)
        .action("sliderChanged:", &VMMFISpeedCell::sliderChanged)
        .action("stepperChanged:", &VMMFISpeedCell::stepperChanged)
        .action("sliderTouchUpInslide:", &VMMFISpeedCell::sliderTouchUpInslide)
        .action("sliderTouchUpOutslide:", &VMMFISpeedCell::sliderTouchUpOutslide)
        .action("stepperTouchUpInside:", &VMMFISpeedCell::stepperTouchUpInside)
        .action("stepperTouchUpOutside:", &VMMFISpeedCell::stepperTouchUpOutside)
        .loadedFromNib(plat::NibRole::FirstObject);
}  // namespace

VMMFISpeedCell::VMMFISpeedCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier, "VMMFISpeedCell") {}

void VMMFISpeedCell::setupWithItem(const std::shared_ptr<VMMFISpeedItem>& item) {
  speedItem_ = item;
  if (!item) return;
  if (auto label = nameLabel()) label->setText(item->name());
  const double speed = item->speed();
  if (auto s = slider()) {
    s->setValue(speed);
    s->setEnabled(item->changeEnabled());
  }
  if (auto s = stepper()) {
    s->setValue(speed);
    s->setEnabled(item->changeEnabled());
  }
  showValue(speed);
  if (auto label = valueLabel()) label->setTextColor(item->isChange() ? kChangedColor : kUnchangedColor);
}

void VMMFISpeedCell::sliderChanged(plat::Control& sender) {
  (void)sender;
  const auto s = slider();
  if (!s) return;
  if (auto other = stepper()) other->setValue(s->value());
  speedChanged(s->value());
}

void VMMFISpeedCell::stepperChanged(plat::Control& sender) {
  (void)sender;
  const auto s = stepper();
  if (!s) return;
  if (auto other = slider()) other->setValue(s->value());
  speedChanged(s->value());
}

void VMMFISpeedCell::speedChanged(double speed) {
  showValue(speed);
  if (auto label = valueLabel()) label->setTextColor(kChangedColor);
  if (!speedItem_) return;
  speedItem_->setSpeed(static_cast<float>(speed));
  speedItem_->setIsChange(true);
}

void VMMFISpeedCell::showValue(double speed) {
  if (auto label = valueLabel()) label->setText(plat::format("%.2f", {speed}));
}

void VMMFISpeedCell::save() { VMMFIItemManager::sharedManager()->saveData(); }

void VMMFISpeedCell::sliderTouchUpInslide(plat::Control& sender) {
  (void)sender;
  save();
}

void VMMFISpeedCell::sliderTouchUpOutslide(plat::Control& sender) {
  (void)sender;
  save();
}

void VMMFISpeedCell::stepperTouchUpInside(plat::Control& sender) {
  (void)sender;
  save();
}

void VMMFISpeedCell::stepperTouchUpOutside(plat::Control& sender) {
  (void)sender;
  save();
}
