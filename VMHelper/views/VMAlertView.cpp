#include "VMHelper/views/VMAlertView.h"

#include <algorithm>

#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace {

void registerAlert(plat::Process& process) { process.runtime().registerClass("VMAlertView"); }
const plat::ProcessStartHook kRegisterAlert(registerAlert);

// The editor is always laid out in landscape, whatever the orientation.
plat::Size landscape() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  return {std::max(s.width, s.height), std::min(s.width, s.height)};
}

plat::Rect shownFrame() {
  const plat::Size s = landscape();
  return plat::Rect::make(0, s.height - VMAlertView::kBannerHeight, s.width, VMAlertView::kBannerHeight);
}

plat::Rect hiddenFrame() {
  const plat::Size s = landscape();
  return plat::Rect::make(0, s.height, s.width, 0);
}

}  // namespace

VMAlertView::VMAlertView() : plat::Object("VMAlertView") {}

std::shared_ptr<VMAlertView> VMAlertView::sharedAlert() { return plat::Process::current().singleton<VMAlertView>(); }

void VMAlertView::showSuccessUnderNavigationBar(const std::string& text, double delay) {
  auto banner = createMessageView(text, std::nullopt);
  auto self = sharedAlert();
  // The removal holds the banner until its slide-out is over, whatever window it is in.
  plat::mainQueue().after(delay, [self, banner] { self->closeMessageView(banner); });
}

std::shared_ptr<plat::View> VMAlertView::createMessageView(const std::string& text, std::optional<plat::Color> color) {
  auto banner = std::make_shared<plat::View>(hiddenFrame());
  banner->setBackgroundColor(color.value_or(plat::Color::black().withAlpha(0.7)));
  banner->setClipsToBounds(true);
  auto label = std::make_shared<plat::Button>(plat::Rect::make(0, 0, landscape().width, kBannerHeight),
                                              plat::ButtonType::System);
  label->setTitle(text, plat::ControlStateNormal);
  label->setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  banner->addSubview(label);
  plat::View::animateWithDuration(kSlideDuration, [banner] { banner->setFrame(shownFrame()); });
  if (auto window = VMNoStateBarWindow::visibleTouchWindowOrFirst()) window->addSubview(banner);
  return banner;
}

void VMAlertView::closeMessageView(const std::shared_ptr<plat::View>& banner) {
  if (!banner) return;
  plat::View::animateWithDuration(
      kSlideDuration, [banner] { banner->setFrame(hiddenFrame()); },
      [banner](bool finished) {
        if (finished) banner->removeFromSuperview();
      });
}
