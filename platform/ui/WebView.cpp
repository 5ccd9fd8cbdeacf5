#include "platform/ui/WebView.h"

#include "platform/foundation/URLSession.h"
#include "platform/foundation/Utf8Text.h"
#include "platform/ui/TextView.h"

namespace plat {

WebView::WebView(Rect frame, std::string_view className) : View(frame, className) {
  setBackgroundColor(Color::whiteColor());
}

WebView::~WebView() {
  if (task_) task_->cancel();
}

std::string WebView::pageText() const { return page_ ? page_->text() : std::string(); }

std::shared_ptr<TextView> WebView::page() {
  // Made at the first commit: a view holds subviews only once it is owned.
  if (!page_) {
    page_ = std::make_shared<TextView>(bounds());
    page_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    page_->setEditable(false);
    page_->setFont(Font::systemFontOfSize(14));
    addSubview(page_);
  }
  return page_;
}

void WebView::loadRequest(const URLRequest& request) { navigate(request, Move::New); }

void WebView::goBack() {
  if (canGoBack()) navigate(URLRequest(history_[current_ - 1]), Move::Back);
}

void WebView::goForward() {
  if (canGoForward()) navigate(URLRequest(history_[current_ + 1]), Move::Forward);
}

void WebView::reload() {
  if (!history_.empty())
    navigate(URLRequest(history_[current_], URLRequestCachePolicy::ReloadRevalidatingCacheData), Move::Reload);
}

void WebView::stopLoading() {
  ++navigation_;
  if (task_) task_->cancel();
  task_.reset();
  loading_ = false;
}

void WebView::navigate(URLRequest request, Move move) {
  stopLoading();
  const std::uint64_t navigation = navigation_;
  loading_ = true;
  setProgress(kStartedProgress);
  if (auto delegate = navigationDelegate()) delegate->webViewDidStartProvisionalNavigation(*this);
  std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
  const std::string url = request.url;
  task_ = URLSession::sharedSession()->dataTaskWithRequest(std::move(request),
                                                           [weak, navigation, move, url](const URLResponse& response) {
                                                             if (auto self = weak.lock())
                                                               self->answered(navigation, move, url, response);
                                                           });
  task_->resume();
}

void WebView::answered(std::uint64_t navigation, Move move, const std::string& url, const URLResponse& response) {
  if (navigation != navigation_) return;  // dropped: another navigation began since
  task_.reset();
  loading_ = false;
  if (response.error) {
    setProgress(0);
    if (auto delegate = navigationDelegate()) delegate->webViewDidFailProvisionalNavigation(*this, *response.error);
    return;
  }
  switch (move) {
    case Move::New:
      // A new page drops the pages ahead of the one shown.
      if (!history_.empty()) history_.resize(current_ + 1);
      history_.push_back(url);
      current_ = history_.size() - 1;
      break;
    case Move::Back:
      --current_;
      break;
    case Move::Forward:
      ++current_;
      break;
    case Move::Reload:
      break;
  }
  page()->setText(utf8::withReplacements(response.body));
  page_->setContentOffset({0, 0});
  if (auto delegate = navigationDelegate()) delegate->webViewDidCommitNavigation(*this);
  setProgress(1);
  if (auto delegate = navigationDelegate()) delegate->webViewDidFinishNavigation(*this);
}

void WebView::setProgress(double progress) {
  if (progress == progress_) return;
  progress_ = progress;
  if (auto delegate = navigationDelegate()) delegate->webViewEstimatedProgressDidChange(*this);
}

}  // namespace plat
