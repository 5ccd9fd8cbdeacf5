#pragma once
// A view controller: owns a view that it makes on first use (`loadView`,
// then `viewDidLoad`) and stands next to that view in the responder chain.
// The view comes from a nib when the controller is made with one
// (`initWithNibName:bundle:`: the controller is the nib's owner and its
// "view" outlet is connected), else it is a plain view.
// It presents another controller over its window (full screen, in front)
// and dismisses it again; transitions take their time on the virtual clock.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Responder.h"

namespace plat {

class Bundle;
class View;

class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  explicit ViewController(std::string_view className = "UIViewController");
  // `initWithNibName:bundle:`: the view is the nib's, loaded on first use;
  // a null bundle is the main bundle.
  ViewController(std::string_view className, std::string nibName, std::shared_ptr<Bundle> bundle);
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  const std::string& nibName() const { return nibName_; }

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
  // Makes the view: the nib's when the controller has one, else a plain
  // view with the main screen's bounds.
  virtual void loadView();
  virtual void viewDidLoad() {}

 private:
  std::string nibName_;
  std::shared_ptr<Bundle> nibBundle_;
  std::shared_ptr<View> view_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
};

}  // namespace plat
