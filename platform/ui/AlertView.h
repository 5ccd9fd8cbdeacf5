#pragma once
// The system's modal alert: a title, a message and one button per title,
// shown above every window of the app. Without a delegate a button only
// dismisses it. The process lists the alerts on screen, in the order they
// were shown, which is what a test or the simulator looks at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat {

class AlertView : public Object, public std::enable_shared_from_this<AlertView> {
 public:
  AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles);

  // Puts the alert on screen; showing it again changes nothing.
  void show();
  // The player presses a button: the alert leaves the screen.
  void dismissWithClickedButtonIndex(std::int64_t index);
  bool isVisible() const { return visible_; }

  const std::string& title() const { return title_; }
  const std::string& message() const { return message_; }
  const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }

  // The alerts of the current process that are on screen, in the order shown.
  static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

 private:
  std::string title_;
  std::string message_;
  std::vector<std::string> buttonTitles_;
  bool visible_ = false;
};

}  // namespace plat
