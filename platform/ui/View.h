#pragma once
// A view of the retained view tree: a frame in its superview's coordinates,
// bounds in its own, and ordered subviews (back to front). Windows are views
// at the root of a tree; a window's frame is in screen coordinates, so every
// point of every tree converts to the screen and back.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"

namespace plat {

class GestureRecognizer;
class GraphicsContext;
class ViewController;
class Window;

// Which of a view's margins and sides follow its superview's size when that
// changes; the platform's bits.
enum AutoresizingMask : unsigned {
  AutoresizingNone = 0,
  AutoresizingFlexibleLeftMargin = 1u << 0,
  AutoresizingFlexibleWidth = 1u << 1,
  AutoresizingFlexibleRightMargin = 1u << 2,
  AutoresizingFlexibleTopMargin = 1u << 3,
  AutoresizingFlexibleHeight = 1u << 4,
  AutoresizingFlexibleBottomMargin = 1u << 5,
};

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  explicit View(Rect frame = {}, std::string_view className = "UIView");
  ~View() override = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry. The bounds' size follows the frame's; their origin is what a
  // scrolling view moves.
  Rect frame() const { return frame_; }
  virtual void setFrame(Rect frame);
  Rect bounds() const { return {boundsOrigin_, frame_.size}; }
  void setBounds(Rect bounds);
  Point center() const { return frame_.center(); }
  void setCenter(Point center);

  // Looks.
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden) { hidden_ = hidden; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) {
    backgroundColor_ = color;
    setNeedsDisplay();
  }
  // How the view's content takes its bounds (an image view's image); the
  // platform's default stretches it.
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
  }
  bool clipsToBounds() const { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  // Identity and touch handling flags.
  // How the view follows a change of its superview's size (a nib's screen
  // made for one screen size shown on another); none by default.
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }

  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

  // The tree.
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  // Moves the view to the front of this view's subviews, out of any other
  // superview. A view never becomes a subview of itself or of its own
  // descendants: such a call changes nothing and answers NO.
  bool addSubview(const std::shared_ptr<View>& view);
  // The same at a position of the subviews (clamped to the list).
  bool insertSubview(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  // YES for the view itself and for every view below it.
  bool isDescendantOfView(const View* view) const;
  // This view or the first descendant with the tag, depth first, back to front.
  std::shared_ptr<View> viewWithTag(long tag);
  // Visits this view and every descendant, parents before children, back to front.
  void walk(const std::function<void(View&)>& visit);
  // The window at the root of this view's tree, if the root is one.
  std::shared_ptr<Window> window() const;

  // Point and rectangle conversion. A null view means the window (the root
  // of the tree); views of other windows are reached through the screen.
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(Rect rect, const View* view) const;
  Rect convertRectFromView(Rect rect, const View* view) const;
  // In the coordinates of the root's superview: the screen for a window.
  Point convertPointToScreen(Point point) const;
  Point convertPointFromScreen(Point point) const;

  // Redraw and layout. Requests are only marks; `layoutIfNeeded` lays out
  // the marked views of the tree at once, parents before children.
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  void clearNeedsDisplay() { needsDisplay_ = false; }
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  // Touches. `hitTest` answers the deepest view under the point (in this
  // view's coordinates) that takes touches: hidden views, views with alpha
  // below 0.01 and views without user interaction are skipped with their
  // subviews; subviews are asked front to back; a point outside
  // `pointInside` reaches none of them.
  virtual std::shared_ptr<View> hitTest(Point point, const std::shared_ptr<Event>& event);
  virtual bool pointInside(Point point, const std::shared_ptr<Event>& event) const;
  bool takesTouches() const { return !hidden_ && alpha_ >= 0.01 && userInteractionEnabled_; }
  // The next responder: the view's controller when it has one, else the superview.
  Responder* nextResponder() const override;
  ViewController* viewController() const { return viewController_; }
  // Set by the controller that owns this view.
  void setViewController(ViewController* controller) { viewController_ = controller; }

  // Gesture recognisers attached to this view; they see its touches (and
  // those of its subviews) before the views do.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
  // Asked, as the view under the touch, before a recogniser of this or an
  // enclosing view begins; NO makes the recogniser fail.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

  // Animation on the virtual clock (see Animation.h). The block runs at once
  // and the model values change at once; the frame and alpha are shown on
  // their way from where they were shown to the model values, after `delay`,
  // along the options' curve, `repeatCount` times. The completion runs once
  // on the main queue: YES after delay + duration x repeat count, NO on the
  // next turn when interrupted (a later animation or a plain set of the same
  // property, or the view leaving its window).
  static void animateWithDuration(double duration, const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, AnimationOptions options,
                                  const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = {});
  // What is shown at the current virtual time: the renderer draws these.
  Rect presentationFrame() const;
  double presentationAlpha() const;

  // A view's own content, drawn above its background and below its
  // subviews, in its bounds' coordinates. Plain views draw nothing more.
  virtual void drawRect(GraphicsContext& context, Rect rect);

  // The size that suits the view's content within `size`; a plain view's
  // own size.
  virtual Size sizeThatFits(Size size) const;
  // Gives the view the size that fits its content within its current size,
  // keeping its origin.
  void sizeToFit();

  // Ends editing in this view or below it: the first responder there
  // resigns (asked unless `force`). YES when none is left editing.
  bool endEditing(bool force);

  // Where subclasses place their subviews.
  virtual void layoutSubviews() {}
  // Told after the view joined or left a superview.
  virtual void didMoveToSuperview() {}

 private:
  void detachFromSuperview();
  // Ends the animations of this view and its subviews when it is no longer
  // in `window`, as the platform drops them from a layer out of its window.
  void stopAnimationsOutside(const std::shared_ptr<Window>& window);
  void frameChanged(Rect shown, Rect before);
  // The subviews with a mask follow a change of this view's size.
  void resizeSubviews(Size before);

  Rect frame_;
  Point boundsOrigin_;
  double alpha_ = 1.0;
  bool hidden_ = false;
  Color backgroundColor_ = Color::clear();
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  Layer layer_;
  long tag_ = 0;
  unsigned autoresizingMask_ = AutoresizingNone;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  bool needsDisplay_ = true;
  bool needsLayout_ = true;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
  ViewController* viewController_ = nullptr;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  AnimatedProperty<Rect> frameAnimation_;
  AnimatedProperty<double> alphaAnimation_;
};

}  // namespace plat
