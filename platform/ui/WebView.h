#pragma once
// A web view that shows nothing. The library's web page popup and page
// controller are built but opened by no road of the system, so no screen
// here ever shows a page: loading a request only logs that nothing is
// loaded. The view keeps the navigation state such a page's buttons ask for
// (no history, no progress), so code built on it runs unchanged.
#include <string_view>

#include "platform/foundation/URLRequest.h"
#include "platform/ui/View.h"

namespace plat {

class WebView : public View {
 public:
  explicit WebView(Rect frame = {}, std::string_view className = "WKWebView");

  // Logs the address and loads nothing.
  void loadRequest(const URLRequest& request);
  bool canGoBack() const { return false; }
  bool canGoForward() const { return false; }
  bool isLoading() const { return false; }
  double estimatedProgress() const { return 0; }
  // Nothing to go back or forward to, reload or stop.
  void goBack() {}
  void goForward() {}
  void reload() {}
  void stopLoading() {}
};

}  // namespace plat
