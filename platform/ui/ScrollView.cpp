#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cstdint>

#include "platform/foundation/Dispatch.h"
#include "platform/touch/Touch.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace plat {

namespace {

// The pan of a scroll view: it begins only where the view can scroll and may
// take the touches from the content (ScrollView::mayScrollTouches).
class ScrollPan : public PanGestureRecognizer {
 public:
  explicit ScrollPan(Action action) : PanGestureRecognizer(std::move(action)) {}

 protected:
  void touchesMoved(const TouchSet& moved, const std::shared_ptr<Event>& event) override {
    if (state() == GestureRecognizerState::Possible) {
      auto scrollView = std::dynamic_pointer_cast<ScrollView>(view());
      if (!scrollView || !scrollView->mayScrollTouches(touches())) {
        setState(GestureRecognizerState::Failed);
        return;
      }
    }
    PanGestureRecognizer::touchesMoved(moved, event);
  }
};

// Holds a new touch back from the content for the delay, then fails, which
// hands the touch to the content; a drag that begins first takes it instead.
class ContentTouchDelay : public GestureRecognizer {
 public:
  ContentTouchDelay() {
    setDelaysTouchesBegan(true);
    setCancelsTouchesInView(false);
  }

 protected:
  void touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) override {
    // Content that cannot scroll has no drag to wait for.
    auto scrollView = std::dynamic_pointer_cast<ScrollView>(view());
    if (!scrollView || !scrollView->canScroll()) {
      setState(GestureRecognizerState::Failed);
      return;
    }
    // Only the first finger starts the wait; a stale wait of an earlier
    // gesture must not end this one.
    if (touches().size() > 1) return;
    const std::uint64_t gesture = ++gesture_;
    std::weak_ptr<GestureRecognizer> weak = shared_from_this();
    mainQueue().after(ScrollView::kContentTouchDelay, [weak, gesture] {
      auto self = std::static_pointer_cast<ContentTouchDelay>(weak.lock());
      if (self && self->gesture_ == gesture && self->state() == GestureRecognizerState::Possible)
        self->setState(GestureRecognizerState::Failed);
    });
  }
  void touchesEnded(const TouchSet&, const std::shared_ptr<Event>&) override {
    setState(GestureRecognizerState::Failed);
  }
  void reset() override { ++gesture_; }

 private:
  std::uint64_t gesture_ = 0;
};

double clampAxis(double value, double max) {
  // NaN fails both comparisons and ends at 0.
  if (!(value > 0)) return 0;
  return std::min(value, max);
}

}  // namespace

ScrollView::ScrollView(Rect frame, std::string_view className)
    : View(frame, className),
      // The recogniser may outlive the view: it finds its view, never `this`.
      pan_(std::make_shared<ScrollPan>([](GestureRecognizer& pan) {
        if (auto self = std::dynamic_pointer_cast<ScrollView>(pan.view())) self->panned(pan);
      })),
      delay_(std::make_shared<ContentTouchDelay>()) {
  // The content never shows outside the scroll view.
  setClipsToBounds(true);
}

void ScrollView::setContentSize(Size size) {
  contentSize_ = size;
  setContentOffset(contentOffset());
}

Point ScrollView::maximumContentOffset() const {
  const Size b = bounds().size;
  return {std::max(0.0, contentSize_.width - b.width), std::max(0.0, contentSize_.height - b.height)};
}

void ScrollView::setContentOffset(Point offset, bool) {
  const Point max = maximumContentOffset();
  const Point clamped{clampAxis(offset.x, max.x), clampAxis(offset.y, max.y)};
  const bool moved = clamped != contentOffset();
  // The bounds keep their size, so the frame stays where it is; set again
  // so that no rounding of the centre moves it.
  const Rect keep = frame();
  setBounds({clamped, keep.size});
  setFrame(keep);
  if (moved) {
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
  }
}

void ScrollView::setFrame(Rect frame) {
  const bool resized = frame.size != this->frame().size;
  View::setFrame(frame);
  if (!resized) return;
  // A larger view may now reach past the content's end.
  setContentOffset(contentOffset());
  contentOffsetDidChange();
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  pan_->setEnabled(enabled);
}

void ScrollView::setDelaysContentTouches(bool delays) {
  delaysContentTouches_ = delays;
  delay_->setEnabled(delays);
}

bool ScrollView::touchesShouldCancelInContentView(View& view) { return !view.isKindOfClass("UIControl"); }

bool ScrollView::canScroll() const {
  const Point max = maximumContentOffset();
  return scrollEnabled_ && (max.x > 0 || max.y > 0);
}

bool ScrollView::mayScrollTouches(const TouchSet& touches) {
  if (!canScroll()) return false;
  for (const auto& t : touches) {
    auto v = t->view();
    // Content that has not heard of the touch yet loses nothing.
    if (!v || v.get() == this || t->isDelayedForView() || t->isCancelledForView()) continue;
    if (!canCancelContentTouches_ || !touchesShouldCancelInContentView(*v)) return false;
  }
  return true;
}

void ScrollView::didMoveToSuperview() {
  View::didMoveToSuperview();
  attachRecognizers();
}

void ScrollView::attachRecognizers() {
  // A view can attach recognisers only once something owns it, so they join
  // here rather than in the constructor.
  if (pan_->view().get() != this) addGestureRecognizer(pan_);
  if (delay_->view().get() != this) addGestureRecognizer(delay_);
}

void ScrollView::panned(GestureRecognizer& recognizer) {
  auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
  switch (pan.state()) {
    case GestureRecognizerState::Began:
      dragging_ = true;
      dragStart_ = contentOffset();
      if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
      [[fallthrough]];
    case GestureRecognizerState::Changed: {
      // The content follows the finger: a finger moving up shows what lies below.
      const Point moved = pan.translationInView(nullptr);
      setContentOffset(dragStart_ - moved);
      break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
      dragging_ = false;
      if (auto d = delegate()) d->scrollViewDidEndDragging(*this, false);
      break;
    default:
      break;
  }
}

}  // namespace plat
