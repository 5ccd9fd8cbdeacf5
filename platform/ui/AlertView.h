#pragma once
// The system's modal alert: a title, a message and one button per title, on a
// card in the middle of the screen over a dimmed cover, in a window of its own
// at the alert level, so it shows above every window of the app and takes
// every touch while it is up. A finger's tap on a button tells the delegate
// its index and takes the alert away. Without a delegate a button only
// dismisses it. The process lists the alerts on screen, in the order they
// were shown, which is what a test or the simulator looks at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {

class AlertView;
class Button;
class View;
class Window;

// Every method is optional.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  // A finger tapped the button at `index` (the order of the titles).
  virtual void alertViewClickedButtonAtIndex(AlertView&, std::int64_t) {}
  // The alert has left the screen, by a button or by code.
  virtual void alertViewDidDismissWithButtonIndex(AlertView&, std::int64_t) {}
};

class AlertView : public Object, public std::enable_shared_from_this<AlertView> {
 public:
  static constexpr double kCardWidth = 270;
  static constexpr double kCornerRadius = 13;
  static constexpr double kButtonHeight = 44;
  // Kept free around the card, so a long message is cut rather than the card.
  static constexpr double kScreenMargin = 20;
  static constexpr Color kDimColor = Color::rgb(0, 0, 0, 0.4);
  static constexpr Color kButtonTint = Color::rgb(0, 122, 255);

  AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles);

  // Held weakly.
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AlertViewDelegate>& delegate) { delegate_ = delegate; }

  // Puts the alert on screen; showing it again changes nothing.
  void show();
  // Takes the alert off the screen and tells the delegate, as a button does
  // after its click (code calling this tells no click).
  void dismissWithClickedButtonIndex(std::int64_t index);
  bool isVisible() const { return visible_; }

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }

  // While shown: the alert's window, covering the screen, and the card on it
  // (in screen points). Two buttons sit side by side, any other number
  // one under the other.
  std::shared_ptr<Window> window() const { return window_; }
  Rect cardFrame() const;

  // The alerts of the current process that are on screen, in the order shown.
  static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

 private:
  void buildWindow();
  void buttonTapped(Button& button);

  std::string title_;
  std::string message_;
  std::vector<std::string> buttonTitles_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  bool visible_ = false;
  std::shared_ptr<Window> window_;
  std::shared_ptr<View> card_;
};

}  // namespace plat
