#include "VMHelper/views/VMSettingPages.h"

#include <cmath>
#include <cstdint>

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

double showSliderValue(const ValueRow& row) {
  if (!row.slider) return 0;
  const double value = row.slider->value();
  if (row.truncates) {
    const auto whole = static_cast<std::int64_t>(std::trunc(value));
    if (row.label) row.label->setText(plat::format(row.format, {whole}));
    return static_cast<double>(whole);
  }
  if (row.label) row.label->setText(plat::format(row.format, {value}));
  return value;
}

void takeSliderValue(const ValueRow& row) {
  if (!row.slider) return;
  const double value = showSliderValue(row);
  if (row.setTarget) row.setTarget(value);
}

void stepValueRow(const ValueRow& row, int direction) {
  if (!row.slider) return;
  const double stepped = row.slider->value() + direction * row.step;
  row.slider->setValue(row.singlePrecision ? static_cast<double>(static_cast<float>(stepped)) : stepped);
  takeSliderValue(row);
}

}  // namespace VMSettingPages
