#include "VMHelper/editor/VMFloatingBallController.h"

#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
void registerBallController(plat::Process& process) {
  process.runtime().registerClass("VMFloatingBallController", "UIViewController");
}
const plat::ProcessStartHook kRegisterBallController(registerBallController);
}  // namespace

VMFloatingBallController::VMFloatingBallController() : VMLandscape<plat::ViewController>("VMFloatingBallController") {}

std::shared_ptr<VMFloatingBallController> VMFloatingBallController::initWithRootViewController(
    std::shared_ptr<VMFloatingBallViewController> root) {
  auto controller = std::make_shared<VMFloatingBallController>();
  if (!root) root = VMFloatingBallViewController::initWithItems();
  root->setNavigationController(controller);
  controller->viewControllers_ = {root};
  controller->pushPosition_.clear();
  return controller;
}

void VMFloatingBallController::loadView() {
  plat::ViewController::loadView();
  auto root = view();
  const double w = VMFloatingBallLayout::itemImageWidth();
  contentPoint_ = VMFloatingBallLayout::cotentViewDefaultPoint();
  position_ = kTop;

  contentView_ = std::make_shared<plat::View>(plat::Rect::make(0, 0, w, w));
  contentView_->setCenter(contentPoint_);
  contentView_->layer().setCornerRadius(VMFloatingBallLayout::cornerRadius());
  root->addSubview(contentView_);

  effectView_ = std::make_shared<plat::VisualEffectView>(plat::BlurEffectStyle::Dark, contentView_->bounds());
  effectView_->layer().setCornerRadius(w / 2);
  effectView_->setClipsToBounds(true);
  contentView_->addSubview(effectView_);

  contentItem_ = VMFloatingBallItemView::itemWithImage(VMFloatingBallItemView::iconNamed("icon-60-r"));
  contentItem_->setCenter(contentPoint_);
  root->addSubview(contentItem_);

  root->setFrame(plat::Rect::make(0, 0, w, w));
  setContentAlpha(1.0);
  setContentPoint({w / 2, w / 2});
  beginTimer();
}

void VMFloatingBallController::viewDidLoad() {
  // The recognisers live in the controller's own view tree: they hold it weakly.
  contentItem_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>(this, &VMFloatingBallController::spread));
  contentItem_->addGestureRecognizer(
      std::make_shared<plat::PanGestureRecognizer>(this, &VMFloatingBallController::panGestureAction));
  view()->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(this, &VMFloatingBallController::shrink));
}

void VMFloatingBallController::beginTimer() {
  // Held or still gliding to its edge, the ball is the player's: the drag's
  // end starts the count. The editor closed meanwhile (keys, or another
  // finger on its close button) would else fade and shrink it under the finger.
  if (grabOffset_) return;
  if (timer_) timer_->invalidate();
  timer_ = plat::Timer::scheduled(VMFloatingBallLayout::activeDuration(), this, &VMFloatingBallController::timerFired,
                                  false);
}

void VMFloatingBallController::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void VMFloatingBallController::timerFired() {
  auto self = std::static_pointer_cast<VMFloatingBallController>(shared_from_this());
  plat::View::animateWithDuration(VMFloatingBallLayout::animationDuration(), [self] {
    self->setContentAlpha(VMFloatingBallLayout::inactiveAlpha());
    if (auto d = self->delegate()) d->navigationController_alphaEndAtPosition(*self, self->position_);
  });
  stopTimer();
}

void VMFloatingBallController::setContentPoint(plat::Point point) {
  if (show_) return;
  contentPoint_ = point;
  if (contentView_) contentView_->setCenter(point);
  if (contentItem_) contentItem_->setCenter(point);
}

void VMFloatingBallController::setContentAlpha(double alpha) {
  if (show_) return;
  contentAlpha_ = alpha;
  if (contentView_) contentView_->setAlpha(alpha);
  if (contentItem_) contentItem_->setAlpha(alpha);
}

void VMFloatingBallController::changeContentItemWithToMin() { contentItem_->setMinIcon(); }
void VMFloatingBallController::changeContentItemWithToMax() { contentItem_->setMaxIcon(); }

void VMFloatingBallController::spread() {
  stopTimer();
  if (auto d = delegate()) d->didSpread();
}

void VMFloatingBallController::panGestureAction(plat::GestureRecognizer& recognizer) {
  // Caught while it still glides to the edge: this drag takes its own grab,
  // and the glide ends at its begin (below), not later in the middle of it.
  const bool caught = recognizer.state() == plat::GestureRecognizerState::Began && gliding_;
  if (caught) grabOffset_.reset();
  const plat::Point location = recognizer.locationInView(view().get());
  // Measured from the ball's centre, not from the icon view's corner: the
  // view is a cell of the item list, larger than the ball.
  if (!grabOffset_) grabOffset_ = plat::Point{location.x - contentPoint_.x, location.y - contentPoint_.y};
  auto self = std::static_pointer_cast<VMFloatingBallController>(shared_from_this());
  switch (recognizer.state()) {
    case plat::GestureRecognizerState::Began:
      // The ball is taken up where it was going.
      if (caught) {
        gliding_ = false;
        invokeActionEndDelegate();
      }
      invokeActionBeginDelegate();
      stopTimer();
      plat::View::animateWithDuration(VMFloatingBallLayout::animationDuration(),
                                      [self] { self->setContentAlpha(1.0); });
      break;
    case plat::GestureRecognizerState::Changed:
      setContentPoint({location.x - grabOffset_->x, location.y - grabOffset_->y});
      break;
    case plat::GestureRecognizerState::Ended:
    case plat::GestureRecognizerState::Cancelled:
    case plat::GestureRecognizerState::Failed:
      gliding_ = true;
      plat::View::animateWithDuration(
          VMFloatingBallLayout::animationDuration(),
          [self] { self->setContentPoint(self->stickToPointByHorizontal()); },
          [self, glide = ++glides_](bool) {
            if (!self->gliding_ || self->glides_ != glide) return;
            self->gliding_ = false;
            self->invokeActionEndDelegate();
            self->grabOffset_.reset();
            self->beginTimer();
          });
      break;
    default:
      break;
  }
}

plat::Point VMFloatingBallController::stickToPointByHorizontal() {
  const plat::Size s = VMFloatingBallLayout::landscapeScreenSize();
  const double W = s.width, H = s.height;
  const double w = VMFloatingBallLayout::itemImageWidth(), m = VMFloatingBallLayout::margin();
  const double x = contentPoint_.x, y = contentPoint_.y;
  plat::Point snapped;
  // The top test comes first and ignores the bottom edge: a ball let go low in
  // the middle of a wide screen goes to the top. Ties go to the later rows.
  if (y < x && y < W - x) {
    snapped = {x, m + w / 2};
    position_ = kTop;
  } else if (y > x + H - W && y > H - x) {
    snapped = {x, H - w / 2 - m};
    position_ = kBottom;
  } else if (x < W / 2) {
    snapped = {m + w / 2, y};
    position_ = kLeft;
  } else {
    snapped = {W - w / 2 - m, y};
    position_ = kRight;
  }
  return makePointValid(snapped);
}

plat::Point VMFloatingBallController::makePointValid(plat::Point p) const {
  const plat::Size s = VMFloatingBallLayout::landscapeScreenSize();
  const double lo = VMFloatingBallLayout::margin() + VMFloatingBallLayout::itemImageWidth() / 2;
  if (p.x < lo) p.x = lo;
  if (p.x > s.width - lo) p.x = s.width - lo;
  if (p.y < lo) p.y = lo;
  if (p.y > s.height - lo) p.y = s.height - lo;
  return p;
}

void VMFloatingBallController::invokeActionBeginDelegate() {
  if (show_) return;
  if (auto d = delegate()) d->navigationController_actionBeginAtPoint(*this, contentPoint_);
}

void VMFloatingBallController::invokeActionEndDelegate() {
  if (auto d = delegate()) d->navigationController_actionEndAtPoint(*this, contentPoint_);
}

void VMFloatingBallController::pushViewController(const std::shared_ptr<VMFloatingBallViewController>& page,
                                                  const std::shared_ptr<VMFloatingBallPosition>& position) {
  if (!page) return;
  page->setNavigationController(std::static_pointer_cast<VMFloatingBallController>(shared_from_this()));
  viewControllers_.push_back(page);
  pushPosition_.push_back(position);
}

void VMFloatingBallController::popViewController() {
  if (viewControllers_.size() <= 1) return;
  viewControllers_.pop_back();
  if (!pushPosition_.empty()) pushPosition_.pop_back();
}
