#include "VMHelper/editor/screens/WebPageViewController.h"

#include <algorithm>
#include <string>

#include "VMHelper/editor/VMWebNavigator.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Screen.h"

namespace {
void registerPageController(plat::Process& process) {
  process.runtime().registerClass("WebPageViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterPageController(registerPageController);
}  // namespace

WebPageViewController::WebPageViewController() : VMLandscape<plat::ViewController>("WebPageViewController") {}

std::shared_ptr<plat::WebView> WebPageViewController::webview() const {
  return navigator_ ? navigator_->webView() : nullptr;
}

std::shared_ptr<plat::ProgressView> WebPageViewController::progressView() const {
  return navigator_ ? navigator_->progressView() : nullptr;
}

void WebPageViewController::viewDidLoad() {
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double longer = std::max(screen.width, screen.height), shorter = std::min(screen.width, screen.height);
  auto root = view();
  root->setBackgroundColor(plat::Color::black().withAlpha(0.5));
  navigator_ = VMWebNavigator::buildIn(*root, longer / 2, shorter, kBarHeight);
  navigator_->closeButton()->addTarget(this, &WebPageViewController::closeButtonClicked,
                                       plat::ControlEventTouchUpInside);
  const std::string live = plat::Settings::shared()->text(plat::setting::kLiveBase);
  if (live.empty()) {
    plat::logLine("WebPageViewController: liveBase is not set; the live page is not opened");
    return;
  }
  navigator_->load(live + kLivePath);
}

void WebPageViewController::closeButtonClicked(plat::Control&) {
  if (closeBlock_) closeBlock_(0);
  if (auto delegate = delegate_.lock()) delegate->webPageViewController(*this, 0);
  navigator_->webView()->stopLoading();
  std::weak_ptr<WebPageViewController> weak = std::static_pointer_cast<WebPageViewController>(shared_from_this());
  dismissViewControllerAnimated(true, [weak] {
    if (auto self = weak.lock()) self->closeBlock_ = nullptr;
  });
}
