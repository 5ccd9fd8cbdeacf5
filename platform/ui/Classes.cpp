// The user-interface classes of every new process, with the original
// implementations of the entry points that hooks may add to, exchange or replace.
#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {
void registerUIClasses(Process& process) {
  Runtime& rt = process.runtime();
  // Superclasses first: a class can only be registered under a known one.
  rt.registerClass("UIResponder");
  rt.registerClass("UIView", "UIResponder");
  rt.registerClass("UIWindow", "UIView");
  rt.registerClass("UIAlertView", "UIView");
  rt.registerClass("UIControl", "UIView");
  rt.registerClass("UIButton", "UIControl");
  rt.registerClass("UISwitch", "UIControl");
  rt.registerClass("UISlider", "UIControl");
  rt.registerClass("UISegmentedControl", "UIControl");
  rt.registerClass("UIStepper", "UIControl");
  rt.registerClass("UILabel", "UIView");
  rt.registerClass("UIImageView", "UIView");
  rt.registerClass("UIVisualEffectView", "UIView");
  rt.registerClass("UIProgressView", "UIView");
  rt.registerClass("UIActivityIndicatorView", "UIView");
  rt.registerClass("UIScrollView", "UIView");
  rt.registerClass("UITableView", "UIScrollView");
  rt.registerClass("UITableViewCell", "UIView");
  rt.registerClass("UICollectionView", "UIScrollView");
  rt.registerClass("UICollectionViewCell", "UIView");
  rt.registerClass("UICollectionViewLayout");
  rt.registerClass("UICollectionViewFlowLayout", "UICollectionViewLayout");
  rt.registerClass("WKWebView", "UIView");
  rt.registerClass("UITextField", "UIControl");
  rt.registerClass("UITextView", "UIScrollView");
  rt.registerClass("UIKeyboardWindow", "UIWindow");
  rt.registerClass("_UIAlertOverlayWindow", "UIWindow");
  rt.registerClass("ModalDialogContainer", "UIView");
  rt.registerClass("PopoverMenu", "UIView");
  rt.registerClass("UIViewController", "UIResponder");
  rt.registerClass("UITabBarController", "UIViewController");
  rt.registerClass("UINavigationController", "UIViewController");
  rt.registerClass("UITabBar", "UIView");
  rt.registerClass("UINavigationBar", "UIView");
  rt.registerClass("UINavigationItem");
  rt.registerClass("UIBarButtonItem");
  rt.registerClass("UIApplication", "UIResponder");
  rt.registerClass("UIGestureRecognizer");
  rt.registerClass("UITapGestureRecognizer", "UIGestureRecognizer");
  rt.registerClass("UIPanGestureRecognizer", "UIGestureRecognizer");
  rt.registerClass("UILongPressGestureRecognizer", "UIGestureRecognizer");
  rt.registerClass("UIScreen");
  rt.registerClass("UIDevice");
  rt.registerClass("UIEvent");
  rt.registerClass("UITouchesEvent", "UIEvent");
  rt.registerClass("UITouch");

  rt.addMethod(
      "UIApplication", Application::kSendEventSelector,
      Imp::make(std::function<Application::SendEventSig>(
          [](Object* self, const std::shared_ptr<Event>& event) { static_cast<Application*>(self)->deliver(event); })));
  rt.addMethod("UIDevice", Device::kSetOrientationSelector,
               Imp::make(std::function<void(Object*, long)>([](Object* self, long orientation) {
                 static_cast<Device*>(self)->setOrientation(static_cast<DeviceOrientation>(orientation));
               })));
  rt.addMethod("UIWindow", Window::kSendEventSelector,
               Imp::make(std::function<Window::SendEventSig>([](Object* self, const std::shared_ptr<Event>& event) {
                 static_cast<Window*>(self)->deliver(event);
               })));

  // Classes that only nib tables register, now that their superclasses are known.
  nib::registerRuntimeClasses(process);
}
const ProcessStartHook kRegisterUIClasses(registerUIClasses);
}  // namespace

}  // namespace plat
