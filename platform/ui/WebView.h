#pragma once
// A web view without a web engine: it loads each address through the URL
// loading system (a real request, with the session's redirects and
// time-outs) and shows the page's text as it came, in a read-only text view;
// no HTML is laid out and no script runs. Around that it keeps what a page's
// buttons ask for: a back-forward list, the loading state and the estimated
// progress, and tells its navigation delegate (held weakly) as a navigation
// starts, commits, finishes or fails.
//
// A navigation commits when an HTTP answer arrives, whatever its status (an
// error page is a page); it fails before committing when no answer came.
// Starting another one, or `stopLoading`, drops the one under way.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/URLRequest.h"
#include "platform/ui/View.h"

namespace plat {

class TextView;
class WebView;
class URLSessionDataTask;

// Every method is optional.
class WebViewNavigationDelegate {
 public:
  virtual ~WebViewNavigationDelegate() = default;
  virtual void webViewDidStartProvisionalNavigation(WebView&) {}
  virtual void webViewDidCommitNavigation(WebView&) {}
  virtual void webViewDidFinishNavigation(WebView&) {}
  virtual void webViewDidFailProvisionalNavigation(WebView&, const URLError&) {}
  // The estimated progress changed (what an observer of the property hears).
  virtual void webViewEstimatedProgressDidChange(WebView&) {}
};

class WebView : public View {
 public:
  // The progress a navigation shows from its start until its answer.
  static constexpr double kStartedProgress = 0.1;

  explicit WebView(Rect frame = {}, std::string_view className = "WKWebView");
  ~WebView() override;

  std::shared_ptr<WebViewNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
  void setNavigationDelegate(const std::shared_ptr<WebViewNavigationDelegate>& delegate) {
    navigationDelegate_ = delegate;
  }

  // Starts a navigation to the request's address.
  void loadRequest(const URLRequest& request);
  bool canGoBack() const { return current_ > 0 && !history_.empty(); }
  bool canGoForward() const { return !history_.empty() && current_ + 1 < history_.size(); }
  bool isLoading() const { return loading_; }
  double estimatedProgress() const { return progress_; }
  // The address of the page shown; "" before the first commit.
  std::string URL() const { return history_.empty() ? std::string() : history_[current_]; }
  // The page's text as shown (bytes that are no UTF-8 shown as U+FFFD).
  std::string pageText() const;

  // Navigations to the previous or next page of the list, or the shown one
  // again; nothing when there is none.
  void goBack();
  void goForward();
  void reload();
  // Drops the navigation under way; the page shown stays.
  void stopLoading();

 private:
  enum class Move { New, Back, Forward, Reload };
  void navigate(URLRequest request, Move move);
  void answered(std::uint64_t navigation, Move move, const std::string& url, const URLResponse& response);
  void setProgress(double progress);
  std::shared_ptr<TextView> page();

  std::weak_ptr<WebViewNavigationDelegate> navigationDelegate_;
  std::vector<std::string> history_;
  std::size_t current_ = 0;
  bool loading_ = false;
  double progress_ = 0;
  // Each navigation's number; an answer of an older one is dropped.
  std::uint64_t navigation_ = 0;
  std::shared_ptr<URLSessionDataTask> task_;
  std::shared_ptr<TextView> page_;
};

}  // namespace plat
