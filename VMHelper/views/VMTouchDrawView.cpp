#include "VMHelper/views/VMTouchDrawView.h"

#include <utility>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMDrawPath.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace {
void registerTouchDrawView(plat::Process& process) { process.runtime().registerClass("VMTouchDrawView", "UIView"); }
const plat::ProcessStartHook kRegisterTouchDrawView(registerTouchDrawView);

constexpr plat::Color kReplayColor{0, 1, 0, 1};
constexpr plat::Color kButtonColor = plat::Color::rgb(37, 37, 37);
constexpr std::int64_t kStepDown = 0;

std::uint64_t nowTicks() { return plat::dispatcher().clock().ticks(); }

// A step as the recording keeps it: positions and waits are single
// precision, widened for the JSON value.
plat::Json stepOf(double x, double y, std::int64_t type, double wait) {
  plat::Json step = plat::Json::object();
  step["x"] = static_cast<double>(static_cast<float>(x));
  step["y"] = static_cast<double>(static_cast<float>(y));
  step["type"] = type;
  step["wait"] = static_cast<double>(static_cast<float>(wait));
  return step;
}
}  // namespace

// One track's replay. It only waits, polling the tick clock as a worker on
// the high-priority global queue would, and hands every change of its path
// to the main queue in step order. The last worker of a replay to finish
// lets the recorder replay again.
class VMTouchDrawView::ReplayWorker {
 public:
  struct Group {
    std::size_t running = 0;
  };

  ReplayWorker(std::weak_ptr<VMTouchDrawView> view, plat::Json track, std::shared_ptr<Group> group)
      : view_(std::move(view)), track_(std::move(track)), group_(std::move(group)) {
    if (!track_.is_array()) track_ = plat::Json::array();
  }

  // Runs steps while they are due; when one is not, polls again later.
  static void run(const std::shared_ptr<ReplayWorker>& self) {
    ReplayWorker& w = *self;
    // A recorder that has gone draws nothing more: its workers stop waiting.
    if (w.view_.expired()) return;
    while (w.next_ < w.track_.size()) {
      const plat::Json& step = w.track_[w.next_];
      if (!w.waiting_) w.startWait(plat::floatFor(step, "wait"));
      if (!w.waitIsOver()) {
        plat::globalQueue(plat::Priority::High).after(kPollSeconds, [self] { run(self); });
        return;
      }
      w.waiting_ = false;
      w.draw(plat::Point{plat::floatFor(step, "x"), plat::floatFor(step, "y")}, w.next_ == 0);
      ++w.next_;
    }
    w.finish();
  }

 private:
  // `mySleep:`: the wait starts now and is over once that many seconds of
  // ticks have passed; none at all for 0 or less.
  void startWait(double seconds) {
    waiting_ = true;
    waitStart_ = nowTicks();
    waitSeconds_ = seconds;
  }
  bool waitIsOver() const { return !(waitSeconds_ > 0) || machTimeToSecs(nowTicks() - waitStart_) >= waitSeconds_; }

  void draw(plat::Point at, bool first) {
    if (first) path_ = std::make_shared<VMDrawPath>();
    plat::mainQueue().async([view = view_, path = path_, at, first] {
      auto overlay = view.lock();
      if (!overlay) return;
      if (first) {
        overlay->testPathArray_.push_back(path);
        path->moveTo(at);
        path->lineTo({at.x + kDotLength, at.y + kDotLength});
      } else {
        path->lineTo(at);
      }
      overlay->setNeedsDisplay();
    });
  }

  void finish() {
    if (--group_->running > 0) return;
    plat::mainQueue().async([view = view_] {
      if (auto overlay = view.lock()) overlay->replayEnded();
    });
  }

  std::weak_ptr<VMTouchDrawView> view_;
  plat::Json track_;
  std::shared_ptr<Group> group_;
  std::shared_ptr<VMDrawPath> path_;
  std::size_t next_ = 0;
  bool waiting_ = false;
  std::uint64_t waitStart_ = 0;
  double waitSeconds_ = 0;
};

VMTouchDrawView::VMTouchDrawView(plat::Rect frame) : plat::View(frame, "VMTouchDrawView") {}

std::shared_ptr<VMTouchDrawView> VMTouchDrawView::initWithFrame(plat::Rect frame) {
  auto overlay = std::make_shared<VMTouchDrawView>(frame);
  overlay->setUp();
  return overlay;
}

void VMTouchDrawView::setUp() {
  setBackgroundColor(plat::Color::black().withAlpha(0.7));
  setMultipleTouchEnabled(true);
  const double L = frame().size.width;
  addButton("返回", L / 2 - 35, &VMTouchDrawView::closeButtonClicked);
  addButton("测试", L - 150, &VMTouchDrawView::runButtonClicked);
  clearButton_ = addButton(kClearTitle, L - 75, &VMTouchDrawView::clearButtonClicked);
  // The editor closing with the recorder up closes the recorder first, so
  // that its panel hears the recording before the layout is saved.
  VMTouchManager::sharedManager()->setWindowWillClosedBlock(
      [weak = std::weak_ptr<VMTouchDrawView>(std::static_pointer_cast<VMTouchDrawView>(shared_from_this()))] {
        if (auto overlay = weak.lock()) overlay->close();
      });
}

std::shared_ptr<plat::Button> VMTouchDrawView::addButton(const char* title, double x,
                                                         void (VMTouchDrawView::*action)(plat::Control&)) {
  auto button = std::make_shared<plat::Button>(plat::Rect::make(x, kButtonTop, kButtonWidth, kButtonHeight));
  button->setBackgroundColor(kButtonColor);
  button->layer().setCornerRadius(3);
  button->setClipsToBounds(true);
  button->setTitleFont(plat::Font::systemFontOfSize(14));
  button->setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  button->setTitle(VMLocalizedString(title), plat::ControlStateNormal);
  button->addTarget(this, action, plat::ControlEventTouchUpInside);
  addSubview(button);
  return button;
}

void VMTouchDrawView::show(const plat::Json& recording) {
  auto window = VMNoStateBarWindow::visibleTouchWindowOrFirst();
  keyWindow_ = window;
  if (window) window->addSubview(shared_from_this());
  testTouchs_ = recording.is_array() ? recording : plat::Json::array();
  if (showOrCloseBlock_) showOrCloseBlock_(true, plat::Json());
  if (!testTouchs_.empty()) {
    clearButton_->setTitle(VMLocalizedString(kChangeTitle), plat::ControlStateNormal);
    beginTest_ = true;
    runTest();
  }
}

void VMTouchDrawView::close() {
  // The block may drop the last owner but the window's.
  auto keep = shared_from_this();
  if (showOrCloseBlock_) showOrCloseBlock_(false, testTouchs_);
  removeFromSuperview();
}

void VMTouchDrawView::closeButtonClicked(plat::Control& sender) {
  (void)sender;
  updateTestTouchs();
  close();
}

void VMTouchDrawView::runButtonClicked(plat::Control& sender) {
  (void)sender;
  beginTest_ = true;
  runTest();
  if (testTouchs_.empty()) {
    VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(kNothingRecordedToast), kToastSeconds);
    beginTest_ = false;
  }
  setNeedsDisplay();
}

void VMTouchDrawView::clearButtonClicked(plat::Control& sender) {
  (void)sender;
  myTouchs_.clear();
  testPathArray_.clear();
  testTouchs_ = plat::Json::array();
  beginTest_ = false;
  clearButton_->setTitle(VMLocalizedString(kClearTitle), plat::ControlStateNormal);
  setNeedsDisplay();
}

void VMTouchDrawView::touchesBegan(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::View::touchesBegan(touches, event);
  if (beginTest_) return;
  for (const auto& touch : touches) {
    const plat::Point at = touch->locationInView(this);
    auto path = std::make_shared<VMDrawPath>();
    path->moveTo(at);
    path->lineTo({at.x + kDotLength, at.y + kDotLength});
    myTouchs_.push_back({{{touch, at.x, at.y, touch->timestamp(), Began}}, std::move(path)});
  }
  if (myTouchs_.size() > kMaxTracks) {
    myTouchs_.resize(kMaxTracks);
    VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(kTooManyToast), kToastSeconds);
  }
  setNeedsDisplay();
}

void VMTouchDrawView::touchesMoved(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::View::touchesMoved(touches, event);
  if (!beginTest_) recordTouches(touches, Moved);
}

void VMTouchDrawView::touchesEnded(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::View::touchesEnded(touches, event);
  if (!beginTest_) recordTouches(touches, Lifted);
}

void VMTouchDrawView::touchesCancelled(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::View::touchesCancelled(touches, event);
  if (!beginTest_) recordTouches(touches, Lifted);
}

void VMTouchDrawView::recordTouches(const plat::TouchSet& touches, RawPhase phase) {
  for (const auto& touch : touches) {
    for (RawTrack& track : myTouchs_) {
      if (track.records.front().touch != touch) continue;
      const plat::Point at = touch->locationInView(this);
      track.path->lineTo(at);
      track.records.push_back({touch, at.x, at.y, touch->timestamp(), phase});
    }
  }
  setNeedsDisplay();
}

void VMTouchDrawView::updateTestTouchs() {
  if (myTouchs_.empty()) return;
  testTouchs_ = plat::Json::array();
  const double base = myTouchs_.front().records.front().time;
  for (const RawTrack& track : myTouchs_) {
    plat::Json steps = plat::Json::array();
    const RawRecord* previous = nullptr;
    for (const RawRecord& r : track.records) {
      if (r.phase == Began)
        steps.push_back(stepOf(r.touchX, r.touchY, kStepDown, track.records.front().time - base));
      else
        steps.push_back(stepOf(r.touchX, r.touchY, r.phase, previous ? r.time - previous->time : 0));
      previous = &r;
    }
    testTouchs_.push_back(std::move(steps));
  }
  // The strokes are the recording now; the next ones start a new one.
  myTouchs_.clear();
}

void VMTouchDrawView::runTest() {
  if (!canRun_) return;
  canRun_ = false;
  updateTestTouchs();
  testPathArray_.clear();
  if (testTouchs_.empty()) {
    canRun_ = true;
    return;
  }
  auto group = std::make_shared<ReplayWorker::Group>();
  group->running = testTouchs_.size();
  const std::weak_ptr<VMTouchDrawView> self = std::static_pointer_cast<VMTouchDrawView>(shared_from_this());
  for (const plat::Json& track : testTouchs_) {
    auto worker = std::make_shared<ReplayWorker>(self, track, group);
    plat::globalQueue(plat::Priority::High).async([worker] { ReplayWorker::run(worker); });
  }
}

void VMTouchDrawView::replayEnded() { canRun_ = true; }

// The key that replays a recording in play counts its ticks the same way.
double VMTouchDrawView::machTimeToSecs(std::uint64_t ticks) { return plat::Clock::secondsOfTicks(ticks); }

void VMTouchDrawView::drawRect(plat::GraphicsContext& context, plat::Rect rect) {
  (void)rect;
  if (beginTest_) {
    for (const auto& path : testPathArray_) {
      path->setPathColor(kReplayColor);
      context.strokePath(*path, path->pathColor(), path->lineWidth());
    }
    return;
  }
  for (const RawTrack& track : myTouchs_)
    context.strokePath(*track.path, track.path->pathColor(), track.path->lineWidth());
}
