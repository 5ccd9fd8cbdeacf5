#include "platform/services/ModalContainer.h"

#include <algorithm>

#include "platform/touch/Touch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace plat {

ModalContainer::ModalContainer()
    : View({}, "ModalDialogContainer"), parentView_(std::make_shared<View>()), dialogView_(std::make_shared<View>()) {
  parentView_->setBackgroundColor(kDimColor);
}

void ModalContainer::setContainerView(std::shared_ptr<View> view) {
  adopt();
  if (containerView_) containerView_->removeFromSuperview();
  containerView_ = std::move(view);
  if (containerView_) dialogView_->addSubview(containerView_);
  placeDialog();
}

void ModalContainer::adopt() {
  // Not in the constructor: a view can only be a superview once it is shared.
  if (parentView_->superview()) return;
  addSubview(parentView_);
  addSubview(dialogView_);
}

void ModalContainer::setDialogCornerRadius(double radius) {
  layer().setCornerRadius(0);
  setClipsToBounds(true);
  dialogView_->layer().setCornerRadius(radius);
  dialogView_->setClipsToBounds(true);
  if (containerView_) {
    containerView_->layer().setCornerRadius(radius);
    containerView_->setClipsToBounds(true);
  }
}

void ModalContainer::setFrame(Rect frame) {
  View::setFrame(frame);
  placeDialog();
}

void ModalContainer::placeDialog() {
  if (!parentView_) return;  // still being built
  const Rect b = bounds();
  parentView_->setFrame(b);
  const Size size = containerView_ ? containerView_->frame().size : Size{};
  dialogView_->setFrame(Rect::make(b.minX() + (b.size.width - size.width) / 2,
                                   b.minY() + (b.size.height - size.height) / 2, size.width, size.height));
  if (containerView_) containerView_->setFrame(Rect{{0, 0}, size});
}

void ModalContainer::show(const std::shared_ptr<View>& host, std::function<void()> completion) {
  if (shown_ && !closing_) return;
  adopt();
  std::shared_ptr<View> into = host;
  if (!into) {
    const auto windows = Application::sharedApplication()->windows();
    if (!windows.empty()) into = windows.front();
  }
  if (!into) return;
  // The editor runs in landscape: the cover takes the landscape screen
  // whatever the orientation says, unless the caller lets it stand upright.
  const Size s = Screen::mainScreen()->bounds().size;
  if (allowsPortrait_)
    setFrame(Rect{{0, 0}, s});
  else
    setFrame(Rect::make(0, 0, std::max(s.width, s.height), std::min(s.width, s.height)));
  shown_ = true;
  closing_ = false;
  setUserInteractionEnabled(true);
  into->addSubview(shared_from_this());
  parentView_->setAlpha(0);
  dialogView_->setAlpha(0);
  animateWithDuration(
      kAnimationDuration,
      [this] {
        parentView_->setAlpha(1);
        dialogView_->setAlpha(1);
      },
      [completion = std::move(completion)](bool) {
        if (completion) completion();
      });
}

void ModalContainer::close(std::function<void()> completion) {
  if (!shown_ || closing_) return;
  closing_ = true;
  // The block holds the container until it is gone.
  auto self = std::static_pointer_cast<ModalContainer>(shared_from_this());
  animateWithDuration(
      kAnimationDuration,
      [this] {
        parentView_->setAlpha(0);
        dialogView_->setAlpha(0);
      },
      [self, completion = std::move(completion)](bool) {
        // A container shown again meanwhile stays.
        if (!self->closing_) return;
        self->shown_ = false;
        self->closing_ = false;
        self->removeFromSuperview();
        if (completion) completion();
      });
}

void ModalContainer::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>&) {
  const Point p = touches.front()->locationInView(this);
  downOutside_ = !dialogView_->frame().contains(p);
}

void ModalContainer::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>&) {
  // The cover takes every touch that reaches it: none goes on to the views behind.
  const Point p = touches.front()->locationInView(this);
  if (closeOnTouchUpOutside_ && downOutside_ && !dialogView_->frame().contains(p)) close();
  downOutside_ = false;
}

}  // namespace plat
