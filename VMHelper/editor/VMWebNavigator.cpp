#include "VMHelper/editor/VMWebNavigator.h"

#include <cstddef>
#include <utility>

#include "VMHelper/core/VMBundle.h"
#include "platform/foundation/URLRequest.h"

std::shared_ptr<VMWebNavigator> VMWebNavigator::buildIn(plat::View& host, double webWidth, double height,
                                                        double barHeight) {
  auto navigator = std::make_shared<VMWebNavigator>();
  navigator->barHeight_ = barHeight;
  navigator->webView_ = std::make_shared<plat::WebView>(plat::Rect::make(0, 0, webWidth, height));
  navigator->webView_->setNavigationDelegate(navigator);
  host.addSubview(navigator->webView_);
  navigator->progressView_ = std::make_shared<plat::ProgressView>(plat::Rect::make(0, 0, webWidth, barHeight));
  navigator->progressView_->setProgressTintColor(kBarBlue);
  navigator->progressView_->setTrackTintColor(plat::Color::clear());
  host.addSubview(navigator->progressView_);

  std::shared_ptr<plat::Button>* const column[] = {&navigator->closeButton_, &navigator->goButton_,
                                                   &navigator->backButton_, &navigator->refreshButton_};
  const char* const images[] = {"webclose", "webgo", "webback", "webre"};
  double y = height - kColumnRise;
  for (std::size_t i = 0; i < 4; ++i) {
    auto button = std::make_shared<plat::Button>(plat::Rect::make(webWidth, y, kButtonWidth, kButtonHeight));
    button->setImage(VMBundle::imageNamed(images[i]), plat::ControlStateNormal);
    button->setImageContentMode(plat::ContentMode::ScaleAspectFit);
    button->addTarget(navigator.get(), &VMWebNavigator::buttonTapped, plat::ControlEventTouchUpInside);
    host.addSubview(button);
    *column[i] = std::move(button);
    y += kButtonHeight + kButtonGap;
  }
  navigator->refreshButtons();
  return navigator;
}

void VMWebNavigator::load(const std::string& url) {
  webView_->loadRequest(plat::URLRequest(url));
  refreshButtons();
}

void VMWebNavigator::buttonTapped(plat::Control& sender) {
  if (&sender == goButton_.get())
    webView_->goForward();
  else if (&sender == backButton_.get())
    webView_->goBack();
  else if (&sender == refreshButton_.get())
    webView_->reload();
  refreshButtons();
}

void VMWebNavigator::refreshButtons() {
  // A disabled button here draws its image as it is: dimmed, the player sees
  // there is nowhere to go.
  for (const auto& [button, enabled] :
       {std::pair{goButton_, webView_->canGoForward()}, std::pair{backButton_, webView_->canGoBack()}}) {
    button->setEnabled(enabled);
    button->setAlpha(enabled ? 1.0 : kDisabledAlpha);
  }
}

void VMWebNavigator::webViewDidStartProvisionalNavigation(plat::WebView&) {
  progressView_->setHidden(false);
  progressView_->setFrame(plat::Rect::make(0, 0, webView_->frame().size.width, barHeight_));
  if (auto host = progressView_->superview()) host->bringSubviewToFront(progressView_);
}

void VMWebNavigator::webViewDidFinishNavigation(plat::WebView&) { refreshButtons(); }

void VMWebNavigator::webViewDidFailProvisionalNavigation(plat::WebView&, const plat::URLError&) {
  progressView_->setHidden(true);
  refreshButtons();
}

void VMWebNavigator::webViewEstimatedProgressDidChange(plat::WebView& webView) {
  progressView_->setProgress(webView.estimatedProgress());
  if (webView.estimatedProgress() < 1) return;
  std::weak_ptr<plat::ProgressView> bar = progressView_;
  const double width = webView_->frame().size.width;
  plat::View::animateWithDuration(
      kEndDuration, kEndDelay, plat::AnimationOptions{plat::AnimationCurve::EaseOut},
      [bar, width, height = barHeight_ * kEndShrink] {
        if (auto b = bar.lock()) b->setFrame(plat::Rect::make(0, 0, width, height));
      },
      [bar](bool finished) {
        // Cut short by a navigation that began meanwhile: the bar is that one's now.
        if (auto b = bar.lock(); b && finished) b->setHidden(true);
      });
}
