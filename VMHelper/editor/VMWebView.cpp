#include "VMHelper/editor/VMWebView.h"

#include <algorithm>

#include "VMHelper/editor/VMModalDialog.h"
#include "VMHelper/editor/VMWebNavigator.h"
#include "platform/foundation/Process.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Screen.h"

namespace {
void registerWebPopup(plat::Process& process) { process.runtime().registerClass("VMWebView", "UIView"); }
const plat::ProcessStartHook kRegisterWebPopup(registerWebPopup);
}  // namespace

VMWebView::VMWebView() : plat::View({}, "VMWebView") {}

std::shared_ptr<VMWebView> VMWebView::initWebView() {
  auto view = std::make_shared<VMWebView>();
  view->build();
  return view;
}

void VMWebView::build() {
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double longer = std::max(screen.width, screen.height), shorter = std::min(screen.width, screen.height);
  setFrame(plat::Rect::make(0, 0, longer * 0.5 + VMWebNavigator::kButtonWidth, shorter));
  setBackgroundColor(kGround);
  navigator_ = VMWebNavigator::buildIn(*this, longer * 0.5, shorter, kBarHeight);
  navigator_->closeButton()->addTarget(this, &VMWebView::closeButtonClicked, plat::ControlEventTouchUpInside);
}

void VMWebView::show(const std::string& url) {
  if (dialogContainer_.expired()) dialogContainer_ = showModalDialog(shared_from_this(), kCornerRadius);
  if (dialogContainer_.expired()) return;
  navigator_->load(url);
}

void VMWebView::closeButtonClicked(plat::Control&) {
  // The block may drop the last hold on the popup.
  auto self = shared_from_this();
  CloseBlock block = std::move(closeBlock_);
  closeBlock_ = nullptr;
  if (block) block(0);
  if (auto container = dialogContainer_.lock()) container->close();
  dialogContainer_.reset();
  navigator_->webView()->stopLoading();
}
