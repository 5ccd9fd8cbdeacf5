#include "platform/ui/ViewController.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace plat {

ViewController::ViewController(std::string_view className) : Responder(className) {}

ViewController::~ViewController() {
  if (view_) view_->setViewController(nullptr);
}

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) setView(std::make_shared<View>(Screen::mainScreen()->bounds()));
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_) view_->setViewController(nullptr);
  view_ = std::move(view);
  if (view_) view_->setViewController(this);
}

void ViewController::loadView() { setView(std::make_shared<View>(Screen::mainScreen()->bounds())); }

Responder* ViewController::nextResponder() const { return view_ ? view_->superview().get() : nullptr; }

}  // namespace plat
