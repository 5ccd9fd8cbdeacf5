#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/foundation/Process.h"

namespace plat {

namespace {

// The screen keeps a shown alert alive until it is dismissed.
struct ShownAlerts {
  std::vector<std::shared_ptr<AlertView>> alerts;
};

ShownAlerts& shown() { return *Process::current().singleton<ShownAlerts>(); }

}  // namespace

AlertView::AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles)
    : Object("UIAlertView"),
      title_(std::move(title)),
      message_(std::move(message)),
      buttonTitles_(std::move(buttonTitles)) {}

void AlertView::show() {
  if (visible_) return;
  visible_ = true;
  shown().alerts.push_back(shared_from_this());
}

void AlertView::dismissWithClickedButtonIndex(std::int64_t index) {
  (void)index;  // no delegate to tell
  if (!visible_) return;
  visible_ = false;
  std::erase(shown().alerts, shared_from_this());
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shown().alerts; }

}  // namespace plat
