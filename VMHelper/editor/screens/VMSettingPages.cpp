#include "VMHelper/editor/screens/VMSettingPages.h"

#include "VMHelper/core/VMBundle.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace VMSettingPages {

std::shared_ptr<plat::Label> captionRow(plat::Rect frame, const std::string& caption) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText("  " + VMLocalizedString(caption));
  label->setFont(plat::Font::systemFontOfSize(12));
  label->setBackgroundColor(plat::Color::whiteColor());
  return label;
}

std::shared_ptr<plat::Label> valueLabel(plat::Rect frame, const std::string& text) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setText(text);
  label->setFont(plat::Font::systemFontOfSize(12));
  label->setTextAlignment(plat::TextAlignment::Center);
  return label;
}

void styleDarkButton(plat::Button& button) {
  button.setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  button.setTitleFont(plat::Font::systemFontOfSize(13));
  button.setBackgroundColor(kDark);
  button.layer().setCornerRadius(2.0);
}

std::shared_ptr<plat::Button> darkButton(plat::Rect frame, const std::string& title) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTitle(VMLocalizedString(title), plat::ControlStateNormal);
  styleDarkButton(*button);
  return button;
}

void takeSliderValue(const ValueRow& row) {
  if (!row.slider) return;
  const double value = row.slider->value();
  if (row.label) row.label->setText(plat::format(row.format, {value}));
  if (row.setTarget) row.setTarget(value);
}

void stepValueRow(const ValueRow& row, int direction) {
  if (!row.slider) return;
  row.slider->setValue(row.slider->value() + direction * row.step);
  takeSliderValue(row);
}

}  // namespace VMSettingPages
