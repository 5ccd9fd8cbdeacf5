#pragma once
// The toast: a short notice in a dark banner that slides up from the bottom
// edge of the landscape screen, stays for the given time and slides away.
// Each notice has its own banner and its own removal; a later one lies over
// an earlier one.
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/ui/Color.h"

namespace plat {
class View;
}

class VMAlertView : public plat::Object {
 public:
  // The banner's height while shown, and the time it takes to slide.
  static constexpr double kBannerHeight = 44;
  static constexpr double kSlideDuration = 0.25;

  VMAlertView();
  static std::shared_ptr<VMAlertView> sharedAlert();

  // Shows the text and takes it away `delay` seconds later.
  void showSuccessUnderNavigationBar(const std::string& text, double delay);
  // The two halves of the above. Without a colour the banner is black at 0.7.
  std::shared_ptr<plat::View> createMessageView(const std::string& text, std::optional<plat::Color> color);
  void closeMessageView(const std::shared_ptr<plat::View>& banner);
};
