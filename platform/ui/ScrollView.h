#pragma once
// A view whose bounds' origin (the content offset) moves over content larger
// than itself. The offset stays within the content: from 0 to the content
// size less the bounds' size on each axis (0 where the content is smaller).
//
// A finger drags the content by the scroll view's own pan recogniser, with no
// momentum: the content stops where the finger lifts. Touches on the content
// (a button inside, say) are delayed, as the platform's are:
// - for `kContentTouchDelay` the content hears nothing of a new touch; a drag
//   that starts within that time scrolls, and the content never hears of it;
// - a finger that lifts within that time gives the content its beginning and
//   its end at once, so a tap on a button fires it;
// - after that time the content has the touch, and a drag then scrolls only
//   when `touchesShouldCancelInContentView` lets it take the touch away (NO for
//   controls: a slider held first and then moved keeps its finger).
// A scroll view whose content fits on both axes (or with scrolling off)
// never takes a drag, and its content gets every touch at once.
#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace plat {

class GestureRecognizer;
class PanGestureRecognizer;
class ScrollView;

// Every method is optional.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset.
  virtual void scrollViewDidScroll(ScrollView&) {}
  // When a finger starts dragging the content.
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  // When it lifts; `decelerate` is always NO, as nothing glides on.
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*decelerate*/) {}
};

class ScrollView : public View {
 public:
  // How long the content waits for a touch that might turn into a drag.
  static constexpr double kContentTouchDelay = 0.15;

  explicit ScrollView(Rect frame = {}, std::string_view className = "UIScrollView");

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Clamped to the content (a NaN coordinate counts as 0). Animated or not,
  // the offset takes its value at once, as every animation here does.
  void setContentOffset(Point offset, bool animated = false);
  // The largest offset on each axis.
  Point maximumContentOffset() const;
  // YES when scrolling is on and the content is larger than the view on some axis.
  bool canScroll() const;

  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  bool delaysContentTouches() const { return delaysContentTouches_; }
  void setDelaysContentTouches(bool delays);
  bool canCancelContentTouches() const { return canCancelContentTouches_; }
  void setCanCancelContentTouches(bool cancels) { canCancelContentTouches_ = cancels; }
  // YES while a finger drags the content.
  bool isDragging() const { return dragging_; }
  // The recogniser that drags; it joins the view once the view is in a tree.
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

  // Asked before a drag takes a touch away from content that already has it:
  // NO for controls, YES for any other view.
  virtual bool touchesShouldCancelInContentView(View& view);
  // YES when a drag may take these touches now (see the top of this file).
  bool mayScrollTouches(const TouchSet& touches);

  void setFrame(Rect frame) override;
  void didMoveToSuperview() override;

 protected:
  // Told after every change of the offset or the size: where a subclass
  // brings the content that came into view.
  virtual void contentOffsetDidChange() {}

 private:
  void attachRecognizers();
  void panned(GestureRecognizer& pan);

  Size contentSize_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  bool scrollEnabled_ = true;
  bool delaysContentTouches_ = true;
  bool canCancelContentTouches_ = true;
  bool dragging_ = false;
  Point dragStart_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<GestureRecognizer> delay_;
};

}  // namespace plat
