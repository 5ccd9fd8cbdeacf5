#pragma once
// A view controller: owns a view that it makes on first use (`loadView`,
// then `viewDidLoad`) and stands next to that view in the responder chain.
// It presents another controller over its window (full screen, in front)
// and dismisses it again; transitions take their time on the virtual clock.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Responder.h"

namespace plat {

class View;

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  explicit ViewController(std::string_view className = "UIViewController");
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // The view, loaded on the first call.
  std::shared_ptr<View> view();
  void setView(std::shared_ptr<View> view);
  bool isViewLoaded() const { return view_ != nullptr; }

  // Shows the controller's view over this one's window, in front. Refused
  // (nothing happens, no completion) while this controller already presents
  // one or has no window. The completion runs when the transition is over:
  // at once without animation, after `kTransitionDuration` with.
  static constexpr double kTransitionDuration = 0.3;
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this controller presents, with everything presented
  // above it; a controller that presents nothing asks its presenter to
  // dismiss it.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

  // The next responder of a controller is its view's superview.
  Responder* nextResponder() const override;

 protected:
  // Makes the view; the default is a plain view with the main screen's bounds.
  virtual void loadView();
  virtual void viewDidLoad() {}

 private:
  std::shared_ptr<View> view_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
};

}  // namespace plat
