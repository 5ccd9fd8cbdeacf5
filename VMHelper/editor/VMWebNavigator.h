#pragma once
// What the web page popup and the page controller share: a web view with a
// blue progress bar along its top and, at its right, a column of four
// buttons of 60 x 35 (close "webclose", forward "webgo", back "webback",
// refresh "webre"), the first 232 points above the bottom, 8 points apart.
//
// Forward and back are enabled only while the web view can go that way,
// refreshed after every button tap and whenever a navigation finishes or
// fails. The bar follows the estimated progress; at the end it shrinks a
// little (to 0.98 of its height, 0.25 s after 0.3 s, easing out) and hides;
// a navigation that starts shows it again in front, one that fails before
// committing hides it. The owner wires the close button.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/WebView.h"

class VMWebNavigator : public plat::WebViewNavigationDelegate, public std::enable_shared_from_this<VMWebNavigator> {
 public:
  static constexpr double kButtonWidth = 60;
  static constexpr double kButtonHeight = 35;
  static constexpr double kButtonGap = 8;
  // The first button's top, above the bottom edge.
  static constexpr double kColumnRise = 232;
  static constexpr double kEndShrink = 0.98;
  static constexpr double kDisabledAlpha = 0.35;
  static constexpr double kEndDelay = 0.3;
  static constexpr double kEndDuration = 0.25;
  static constexpr plat::Color kBarBlue = plat::Color::rgb(0, 122, 255);

  // Builds into `host`: the web view at (0, 0, webWidth, height), the bar
  // `barHeight` high over its top, the buttons at x = webWidth.
  static std::shared_ptr<VMWebNavigator> buildIn(plat::View& host, double webWidth, double height, double barHeight);

  // Loads the address and refreshes the buttons.
  void load(const std::string& url);

  const std::shared_ptr<plat::WebView>& webView() const { return webView_; }
  const std::shared_ptr<plat::ProgressView>& progressView() const { return progressView_; }
  const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
  const std::shared_ptr<plat::Button>& goButton() const { return goButton_; }
  const std::shared_ptr<plat::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<plat::Button>& refreshButton() const { return refreshButton_; }

  void webViewDidStartProvisionalNavigation(plat::WebView& webView) override;
  void webViewDidFinishNavigation(plat::WebView& webView) override;
  void webViewDidFailProvisionalNavigation(plat::WebView& webView, const plat::URLError& error) override;
  void webViewEstimatedProgressDidChange(plat::WebView& webView) override;

 private:
  void refreshButtons();
  void buttonTapped(plat::Control& sender);

  double barHeight_ = 0;
  std::shared_ptr<plat::WebView> webView_;
  std::shared_ptr<plat::ProgressView> progressView_;
  std::shared_ptr<plat::Button> closeButton_;
  std::shared_ptr<plat::Button> goButton_;
  std::shared_ptr<plat::Button> backButton_;
  std::shared_ptr<plat::Button> refreshButton_;
};
