#pragma once
// The page controller: the maker's live page ("<liveBase>/i/") in a web view
// over the left half of the screen, with the column of buttons beside it
// (VMWebNavigator), on the game dimmed by half. Its close button calls the
// close block with 0, tells the delegate, and dismisses the controller; once
// dismissed the block is dropped. Without `liveBase` it opens no page and
// the log says so. No road of the editor opens it yet.
#include <cstdint>
#include <functional>
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/ViewController.h"

class VMWebNavigator;
class WebPageViewController;
namespace plat {
class Control;
class ProgressView;
class WebView;
}  // namespace plat

class WebPageViewControllerDelegate {
 public:
  virtual ~WebPageViewControllerDelegate() = default;
  virtual void webPageViewController(WebPageViewController&, std::int64_t /*closed*/) {}
};

class WebPageViewController : public VMLandscape<plat::ViewController> {
 public:
  using CloseBlock = std::function<void(std::int64_t)>;
  static constexpr const char* kLivePath = "/i/";
  static constexpr double kBarHeight = 3;

  WebPageViewController();

  std::shared_ptr<WebPageViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<WebPageViewControllerDelegate>& delegate) { delegate_ = delegate; }
  const CloseBlock& closeBlock() const { return closeBlock_; }
  void setCloseBlock(CloseBlock block) { closeBlock_ = std::move(block); }
  std::shared_ptr<plat::WebView> webview() const;
  std::shared_ptr<plat::ProgressView> progressView() const;
  const std::shared_ptr<VMWebNavigator>& navigator() const { return navigator_; }

  void closeButtonClicked(plat::Control& sender);

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<WebPageViewControllerDelegate> delegate_;
  CloseBlock closeBlock_;
  std::shared_ptr<VMWebNavigator> navigator_;
};
