#pragma once
// A view controller: owns a view that it makes on first use (`loadView`,
// then `viewDidLoad`, once) and stands next to that view in the responder
// chain. The view comes from a nib when the controller is made with one
// (`initWithNibName:bundle:`: the controller is the nib's owner and its
// "view" outlet is connected), else it is a plain view.
//
// It presents another controller over its window (full screen, in front)
// and dismisses it again; transitions take their time on the virtual clock.
// Appearance: a controller hears viewWillAppear when its view is about to go
// on screen and viewDidAppear when the transition is over, and the same for
// leaving. It happens when the window it is root of shows or hides, around
// present and dismiss (the presented one appears, the whole container the
// presenter belongs to disappears, and back), and in containers (the tab
// and navigation controllers) for the child on screen.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Responder.h"

namespace plat {

class Bundle;
class NavigationController;
class NavigationItem;
class TabBarController;
class View;

// The platform's bit values: landscape left is the device turned with its
// home button on the left, which puts the interface's left at the right.
enum InterfaceOrientationMask : unsigned {
  InterfaceOrientationMaskPortrait = 1u << 1,
  InterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
  InterfaceOrientationMaskLandscapeRight = 1u << 3,
  InterfaceOrientationMaskLandscapeLeft = 1u << 4,
  InterfaceOrientationMaskLandscape = InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight,
  InterfaceOrientationMaskAll =
      InterfaceOrientationMaskPortrait | InterfaceOrientationMaskPortraitUpsideDown | InterfaceOrientationMaskLandscape,
  InterfaceOrientationMaskAllButUpsideDown = InterfaceOrientationMaskPortrait | InterfaceOrientationMaskLandscape,
};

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
  // dismiss it, or, inside a container, its parent.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

  // Containment: the tab and navigation controllers hold their screens as
  // children. A child belongs to one parent at a time.
  ViewController* parentViewController() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  void removeFromParentViewController();
  // The nearest container of that kind above this controller, or null.
  TabBarController* tabBarController() const;
  NavigationController* navigationController() const;
  // What a navigation bar shows while this controller is on top; made on first use.
  const std::shared_ptr<NavigationItem>& navigationItem();

  // The orientations the screen supports, and whether it turns with the
  // device. The platform's answers unless a screen gives its own; the tab
  // and navigation controllers answer for themselves and never ask the
  // screen they show, as the platform's do not.
  virtual bool shouldAutorotate() const { return true; }
  virtual unsigned supportedInterfaceOrientations() const { return InterfaceOrientationMaskAllButUpsideDown; }
  virtual bool prefersStatusBarHidden() const { return false; }

  // Appearance as the transitions drive it: a begin sends viewWill...,
  // the end of the same transition viewDid.... A begin towards the state the
  // controller is already in or going to changes nothing, so no screen hears
  // viewWillAppear twice in a row; an end whose transition was overtaken by
  // a newer begin changes nothing either. Containers pass both on to the
  // children they show.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // YES from the begin of appearing to the begin of disappearing.
  bool isAppearing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }

  // The next responder of a controller is its view's superview.
  Responder* nextResponder() const override;

 protected:
  // Makes the view: the nib's when the controller has one, else a plain
  // view with the main screen's bounds.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // The children whose views are on screen with this controller's; they
  // share its appearance. None for a plain controller.
  virtual std::vector<ViewController*> childrenOnScreen() const { return {}; }
  // Before the controller starts to appear: where a container puts the
  // view of the child it shows, loading it only now.
  virtual void placeChildrenOnScreen() {}

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  ViewController* topmostParent();
  void endAppearanceTransitionLater(bool animated);

  std::string nibName_;
  std::shared_ptr<Bundle> nibBundle_;
  std::shared_ptr<View> view_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<NavigationItem> navigationItem_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearanceAnimated_ = false;
  // Counts begins, so that a late end of an overtaken transition is known.
  unsigned transition_ = 0;
};

}  // namespace plat
