#include "platform/ui/WebView.h"

#include "platform/foundation/Log.h"

namespace plat {

WebView::WebView(Rect frame, std::string_view className) : View(frame, className) {}

void WebView::loadRequest(const URLRequest& request) {
  log("WKWebView: no web engine here, \"%@\" is not loaded", {request.url});
}

}  // namespace plat
