#include "platform/ui/View.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

View::View(Rect frame, std::string_view className) : Responder(className), frame_(frame) {}

namespace {
Nanos now() { return dispatcher().clock().now(); }
}  // namespace

void View::setFrame(Rect frame) {
  const Rect shown = presentationFrame(), before = frame_;
  if (frame.size != frame_.size) setNeedsLayout();
  frame_ = frame;
  frameChanged(shown, before);
  if (frame.size != before.size) resizeSubviews(before.size);
}

namespace {
// One axis of a subview: its leading margin, its length and its trailing
// margin share the superview's change in proportion to what they are now,
// among those that are flexible (evenly when they are all zero).
void resizeAxis(double& origin, double& length, double before, double after, bool leading, bool sized, bool trailing) {
  const double delta = after - before;
  if (delta == 0 || !(leading || sized || trailing)) return;
  const double trailingMargin = before - origin - length;
  const double parts[3] = {leading ? origin : 0, sized ? length : 0, trailing ? trailingMargin : 0};
  const bool flexible[3] = {leading, sized, trailing};
  double total = parts[0] + parts[1] + parts[2];
  double share[3];
  const int count = int(leading) + int(sized) + int(trailing);
  for (int i = 0; i < 3; ++i) share[i] = !flexible[i] ? 0 : (total > 0 ? delta * parts[i] / total : delta / count);
  origin += share[0];
  length = std::max(0.0, length + share[1]);
}
}  // namespace

void View::resizeSubviews(Size before) {
  for (const auto& subview : subviews_) {
    const unsigned mask = subview->autoresizingMask();
    if (mask == AutoresizingNone) continue;
    Rect frame = subview->frame();
    resizeAxis(frame.origin.x, frame.size.width, before.width, frame_.size.width, mask & AutoresizingFlexibleLeftMargin,
               mask & AutoresizingFlexibleWidth, mask & AutoresizingFlexibleRightMargin);
    resizeAxis(frame.origin.y, frame.size.height, before.height, frame_.size.height,
               mask & AutoresizingFlexibleTopMargin, mask & AutoresizingFlexibleHeight,
               mask & AutoresizingFlexibleBottomMargin);
    if (frame != subview->frame()) subview->setFrame(frame);
  }
}

void View::frameChanged(Rect shown, Rect before) { frameAnimation_.changed(shown, before, frame_); }

void View::setAlpha(double alpha) {
  const double shown = presentationAlpha(), before = alpha_;
  alpha_ = alpha;
  alphaAnimation_.changed(shown, before, alpha_);
}

Rect View::presentationFrame() const { return frameAnimation_.presentation(frame_, now); }

double View::presentationAlpha() const { return alphaAnimation_.presentation(alpha_, now); }

void View::setBounds(Rect bounds) {
  boundsOrigin_ = bounds.origin;
  // The centre stays where it is when the size changes, as the platform's does.
  const Point c = center();
  const Rect frame{{c.x - bounds.size.width / 2, c.y - bounds.size.height / 2}, bounds.size};
  // Scrolling only moves the origin: it is no set of the frame, which may be
  // on its way somewhere.
  if (frame != frame_) setFrame(frame);
}

void View::setCenter(Point center) {
  const Rect shown = presentationFrame(), before = frame_;
  frame_.origin = {center.x - frame_.size.width / 2, center.y - frame_.size.height / 2};
  frameChanged(shown, before);
}

bool View::addSubview(const std::shared_ptr<View>& view) { return insertSubview(view, subviews_.size()); }

bool View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
  if (!view || isDescendantOfView(view.get())) return false;
  // Keep it alive while it leaves its old place.
  const std::shared_ptr<View> keep = view;
  const bool sameParent = keep->superview().get() == this;
  const auto oldWindow = keep->window();
  keep->detachFromSuperview();
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), keep);
  keep->superview_ = weak_from_this();
  keep->stopAnimationsOutside(oldWindow);
  if (!sameParent) keep->didMoveToSuperview();
  setNeedsLayout();
  return true;
}

void View::removeFromSuperview() {
  if (superview_.expired()) return;
  // The superview may hold the last reference; the view is told it moved after.
  const auto keep = weak_from_this().lock();
  // An input leaving the tree stops editing, else the keyboard would stay
  // up with nothing to type into. One that only moves to another superview
  // (`insertSubview`) goes on editing.
  if (auto keyboard = Keyboard::existing())
    if (auto editing = keyboard->firstResponder(); editing && editing->isDescendantOfView(this))
      keyboard->endEditing(true);
  const auto oldWindow = window();
  detachFromSuperview();
  stopAnimationsOutside(oldWindow);
}

void View::stopAnimationsOutside(const std::shared_ptr<Window>& oldWindow) {
  if (!oldWindow || window() == oldWindow) return;
  walk([](View& v) {
    v.frameAnimation_.interrupt();
    v.alphaAnimation_.interrupt();
  });
}

void View::detachFromSuperview() {
  auto parent = superview_.lock();
  superview_.reset();
  if (!parent) return;
  std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& v) { return v.get() == this; });
  didMoveToSuperview();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it != subviews_.end()) std::rotate(it, it + 1, subviews_.end());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it != subviews_.end()) std::rotate(subviews_.begin(), it, it + 1);
}

bool View::isDescendantOfView(const View* view) const {
  if (!view) return false;
  for (const View* v = this; v;) {
    if (v == view) return true;
    auto parent = v->superview_.lock();
    v = parent.get();  // the tree above keeps the parent alive
  }
  return false;
}

std::shared_ptr<View> View::viewWithTag(long tag) {
  if (tag_ == tag) return shared_from_this();
  for (const auto& sub : subviews_)
    if (auto found = sub->viewWithTag(tag)) return found;
  return nullptr;
}

void View::walk(const std::function<void(View&)>& visit) {
  visit(*this);
  // A copy: the visitor may change the tree.
  const auto children = subviews_;
  for (const auto& sub : children) sub->walk(visit);
}

std::shared_ptr<Window> View::window() const {
  std::shared_ptr<const View> root = shared_from_this();
  while (auto parent = root->superview()) root = parent;
  return std::dynamic_pointer_cast<Window>(std::const_pointer_cast<View>(root));
}

namespace {
const View* rootOf(const View* view) {
  std::shared_ptr<View> parent = view->superview();
  while (parent) {
    view = parent.get();
    parent = parent->superview();
  }
  return view;
}
}  // namespace

Point View::convertPointToScreen(Point point) const {
  for (std::shared_ptr<const View> v = shared_from_this(); v; v = v->superview())
    point = point - v->boundsOrigin_ + v->frame_.origin;
  return point;
}

Point View::convertPointFromScreen(Point point) const {
  // Down from the root: collect the chain first.
  std::vector<std::shared_ptr<const View>> chain;
  for (std::shared_ptr<const View> v = shared_from_this(); v; v = v->superview()) chain.push_back(v);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = point - (*it)->frame_.origin + (*it)->boundsOrigin_;
  return point;
}

Point View::convertPointToView(Point point, const View* view) const {
  const Point screen = convertPointToScreen(point);
  return (view ? view : rootOf(this))->convertPointFromScreen(screen);
}

Point View::convertPointFromView(Point point, const View* view) const {
  const Point screen = (view ? view : rootOf(this))->convertPointToScreen(point);
  return convertPointFromScreen(screen);
}

Rect View::convertRectToView(Rect rect, const View* view) const {
  return {convertPointToView(rect.origin, view), rect.size};
}

Rect View::convertRectFromView(Rect rect, const View* view) const {
  return {convertPointFromView(rect.origin, view), rect.size};
}

std::shared_ptr<View> View::hitTest(Point point, const std::shared_ptr<Event>& event) {
  if (!takesTouches() || !pointInside(point, event)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& sub = *it;
    const Point inSub = point - sub->frame_.origin + sub->boundsOrigin_;
    if (auto hit = sub->hitTest(inSub, event)) return hit;
  }
  return shared_from_this();
}

bool View::pointInside(Point point, const std::shared_ptr<Event>&) const { return bounds().contains(point); }

Responder* View::nextResponder() const {
  if (viewController_) return viewController_;
  return superview_.lock().get();  // kept alive by the tree
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer || std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  recognizers_.push_back(recognizer);
  recognizer->setView(shared_from_this());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (std::erase(recognizers_, recognizer) > 0) recognizer->setView(nullptr);
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }

void View::drawRect(GraphicsContext&, Rect) {}

Size View::sizeThatFits(Size) const { return frame_.size; }

void View::sizeToFit() { setFrame({frame_.origin, sizeThatFits(bounds().size)}); }

bool View::endEditing(bool force) {
  auto keyboard = Keyboard::existing();
  if (!keyboard) return true;
  auto editing = keyboard->firstResponder();
  if (!editing || !editing->isDescendantOfView(this)) return true;
  return keyboard->endEditing(force);
}

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  animateWithDuration(duration, 0, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  animateWithDuration(duration, delay, AnimationOptions{}, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationOptions options,
                               const std::function<void()>& animations, std::function<void(bool)> completion) {
  AnimationGroup::run(std::make_shared<AnimationGroup>(now(), delay, duration, options, std::move(completion)),
                      animations);
}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  const auto children = subviews_;
  for (const auto& sub : children) sub->layoutIfNeeded();
}

}  // namespace plat
