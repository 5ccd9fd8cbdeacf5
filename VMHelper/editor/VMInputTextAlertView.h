#pragma once
// The modal alert with a one-line text field between its message and its
// buttons, on the modal alert's card: title, message (20 to 180 points
// high), the field, a row of equal buttons. Nothing of the system opens it
// yet; what the player types stays in the field and is handed to nobody.
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/views/VMCAlertView.h"
#include "platform/ui/TextField.h"

// The card is its field's delegate: the return key puts the keyboard away.
// While the keyboard is up the card stands above it (`VMCAlertView`).
class VMInputTextAlertView : public VMCAlertView, public plat::TextFieldDelegate {
 public:
  static constexpr double kMessageMinHeight = 20;
  static constexpr double kMessageMaxHeight = 180;
  static constexpr double kFieldHeight = 30;
  static constexpr plat::Color kFieldBorderColor = plat::Color::rgb(240, 240, 240);

  VMInputTextAlertView();
  static std::shared_ptr<VMInputTextAlertView> initWithTitle(const std::string& title, const std::string& message,
                                                             const std::vector<std::string>& otherButtonTitles);

  void setButtonTitleColor(plat::Color color, std::size_t index);
  const std::shared_ptr<plat::TextField>& textField() const { return textField_; }

  bool textFieldShouldReturn(plat::TextField& textField) override;

 private:
  void build(const std::string& title, const std::string& message, const std::vector<std::string>& titles);

  std::shared_ptr<plat::TextField> textField_;
};
