#include "VMHelper/editor/VMInputTextAlertView.h"

#include "platform/foundation/Process.h"

namespace {
void registerInputAlert(plat::Process& process) { process.runtime().registerClass("VMInputTextAlertView", "UIView"); }
const plat::ProcessStartHook kRegisterInputAlert(registerInputAlert);

// The field's top, below the message, and the buttons' top, below the field.
constexpr double kFieldGap = 38;
constexpr double kButtonsGap = 76;
}  // namespace

VMInputTextAlertView::VMInputTextAlertView() : VMCAlertView("VMInputTextAlertView") {}

std::shared_ptr<VMInputTextAlertView> VMInputTextAlertView::initWithTitle(
    const std::string& title, const std::string& message, const std::vector<std::string>& otherButtonTitles) {
  auto alert = std::make_shared<VMInputTextAlertView>();
  alert->build(title, message, otherButtonTitles);
  alert->textField_->setDelegate(alert);
  return alert;
}

void VMInputTextAlertView::build(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& titles) {
  const double w = kWidth;
  setFrame(plat::Rect::make(0, 0, w, w));
  setBackgroundColor(plat::Color::whiteColor());
  addTitle(title, w, 20);
  const double h = addMessage(message, w, kMessageMinHeight, kMessageMaxHeight);
  textField_ = std::make_shared<plat::TextField>(plat::Rect::make(10, kFieldGap + h, w - 20, kFieldHeight));
  textField_->layer().setBorderWidth(1);
  textField_->layer().setBorderColor(kFieldBorderColor);
  addSubview(textField_);
  addButtonRow(titles, h + kButtonsGap, w);
}

void VMInputTextAlertView::setButtonTitleColor(plat::Color color, std::size_t index) {
  if (index < buttonArray().size()) buttonArray()[index]->setTitleColor(color, plat::ControlStateNormal);
}

bool VMInputTextAlertView::textFieldShouldReturn(plat::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}
