#pragma once
// The library's own modal alert: a white card 300 points wide with a bold
// title, a message (scrolling inside the card when it is long), an optional
// picture and a row of equal buttons, shown over a dimmed screen in the
// editor window. The pressed button's index goes to the block given to
// `show`, once. Texts are shown as given: callers localise them.
//
// The card sits on a modal dialog container, which dims, centres and animates
// it; while shown the container holds the card, so callers need not. The card
// only looks at its container: a card still shown when its window goes is
// freed with the window. While the on-screen keyboard is up the card stands
// in the room above it, so that its buttons stay within reach: a card taller
// than that room stands at its top and its message (down to the card's
// shortest message, then its picture) gives up the difference, scrolling what
// no longer shows. When the keyboard goes the card is whole and centred again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace plat {
class ModalContainer;
}

class VMCAlertView : public plat::View {
 public:
  using CloseBlock = std::function<void(std::int64_t)>;

  // The card's layout width, and the bounds of the message's height.
  static constexpr double kWidth = 300;
  static constexpr double kMessageMinHeight = 50;
  static constexpr double kMessageMaxHeight = 218;
  static constexpr double kButtonHeight = 44;
  static constexpr double kCornerRadius = 10;
  static constexpr plat::Color kButtonTitleColor = plat::Color::rgb(37, 37, 37);
  static constexpr plat::Color kLineColor = plat::Color::rgb(225, 225, 225);

  VMCAlertView();
  // Builds the card; an image (or nil) takes the place of a long message.
  static std::shared_ptr<VMCAlertView> initWithTitle(const std::string& title, const std::string& message,
                                                     const std::vector<std::string>& otherButtonTitles,
                                                     std::shared_ptr<plat::ImageFile> image);
  // The same at a size; a zero size is 300 x 300, and the size's width is the
  // layout width.
  static std::shared_ptr<VMCAlertView> initWithTitle(const std::string& title, const std::string& message,
                                                     const std::vector<std::string>& otherButtonTitles,
                                                     std::shared_ptr<plat::ImageFile> image, plat::Size size);

  // Presents the card over the visible editor window (else the application's
  // first window) and keeps the block until a button is pressed.
  void show(CloseBlock block);
  // The action of every button: closes the alert and answers the button's tag.
  void buttonClicked(plat::Control& button);
  // Takes the card away; the block is dropped without being called.
  void close();
  // Rounds the dialog and the card; the container itself stays square.
  void setAlertCornerRadius(double radius);
  // The height in which the view's text fits at that width.
  static float heightForString(const plat::TextView& textView, float width);

  const CloseBlock& closeBlock() const { return closeBlock_; }
  void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::TextView>& detailText() const { return detailText_; }
  const std::vector<std::shared_ptr<plat::Button>>& buttonArray() const { return buttonArray_; }
  const std::shared_ptr<plat::ImageView>& imageView() const { return imageView_; }
  double viewH() const { return viewH_; }
  // The container while shown; nil before `show` and after a press or `close`.
  std::shared_ptr<plat::ModalContainer> dialogContainer() const { return dialogContainer_.lock(); }

 protected:
  // For the alerts built on this one: the card's class name.
  explicit VMCAlertView(std::string_view className);
  // The bold title at the top of a card `width` wide, `height` high.
  void addTitle(const std::string& title, double width, double height);
  // The message below the title: not editable, not selectable, its fitted
  // height clamped to [minHeight, maxHeight]; answers that height.
  double addMessage(const std::string& message, double width, double minHeight, double maxHeight);
  // The row of equal buttons at `top`, with the lines above and between them;
  // the card ends below it.
  void addButtonRow(const std::vector<std::string>& titles, double top, double width);

  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::TextView> detailText_;
  double viewH_ = 0;

 private:
  void build(const std::string& title, const std::string& message, const std::vector<std::string>& titles,
             std::shared_ptr<plat::ImageFile> image, plat::Size size);
  // Follows the keyboard while shown; `stopFollowingKeyboard` leaves the card
  // where it is.
  void followKeyboard();
  void stopFollowingKeyboard();
  // Centres the dialog in the room above `keyboard` (screen coordinates), or
  // on the cover without one, fitting the card into that room.
  void placeDialog(std::optional<plat::Rect> keyboard);
  // Makes the card at most `room` high by shortening its message, then its
  // picture, and moving what lies below them up; a card that fits is whole.
  void fitHeight(double room);
  // Undoes `fitHeight`: every part back where the initialiser put it.
  void restoreLayout();

  std::weak_ptr<plat::ModalContainer> dialogContainer_;
  std::vector<std::unique_ptr<plat::ObserverToken>> keyboardObservers_;
  std::vector<std::shared_ptr<plat::Button>> buttonArray_;
  std::shared_ptr<plat::ImageView> imageView_;
  // The shortest message the card is built with; fitting goes no shorter.
  double messageMinHeight_ = 0;
  // The parts' frames as built, while the card is fitted above the keyboard.
  std::vector<std::pair<std::weak_ptr<plat::View>, plat::Rect>> builtFrames_;
  CloseBlock closeBlock_;
};
