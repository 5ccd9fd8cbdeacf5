#pragma once
// A view controller: owns a view that it makes on first use (`loadView`,
// then `viewDidLoad`) and stands next to that view in the responder chain.
// Presenting and containment come later; windows hold one as their root.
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

  // The next responder of a controller is its view's superview.
  Responder* nextResponder() const override;

 protected:
  // Makes the view; the default is a plain view with the main screen's bounds.
  virtual void loadView();
  virtual void viewDidLoad() {}

 private:
  std::shared_ptr<View> view_;
};

}  // namespace plat
