#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Log = std::vector<std::string>;

const char* stateName(GestureRecognizerState s) {
  switch (s) {
    case GestureRecognizerState::Possible:
      return "possible";
    case GestureRecognizerState::Began:
      return "began";
    case GestureRecognizerState::Changed:
      return "changed";
    case GestureRecognizerState::Ended:
      return "ended";
    case GestureRecognizerState::Cancelled:
      return "cancelled";
    case GestureRecognizerState::Failed:
      return "failed";
  }
  return "?";
}

class Gate : public GestureRecognizerDelegate {
 public:
  bool receive = true;
  bool begin = true;
  bool together = false;
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, Touch&) override { return receive; }
  bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
    return together;
  }
};

class TouchLog : public View {
 public:
  TouchLog(Rect frame, Log& log) : View(frame), log_(log) {}
  void touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) override { log_.push_back("view began"); }
  void touchesEnded(const TouchSet&, const std::shared_ptr<Event>&) override { log_.push_back("view ended"); }
  void touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) override { log_.push_back("view cancelled"); }

 private:
  Log& log_;
};

// Refuses recognisers of other views, as a button keeps its own tap.
class OwnTapView : public TouchLog {
 public:
  using TouchLog::TouchLog;
  bool gestureRecognizerShouldBegin(GestureRecognizer& r) override {
    return r.view().get() == this || !r.isKindOfClass("UITapGestureRecognizer");
  }
};

}  // namespace

class GestureRecognizerTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(view);
  }
  GestureRecognizer::Action recordAs(const std::string& name) {
    return [this, name](GestureRecognizer& r) { log.push_back(name + " " + stateName(r.state())); };
  }
  Log log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<View> view = std::make_shared<TouchLog>(Rect::make(100, 100, 200, 100), log);
  testing_ui::Fingers fingers{world};
};

// A recogniser that begins takes its touches from the views first, then
// sends its action: the view's cancellation comes before the action.
TEST_F(GestureRecognizerTest, ATapIsRecognisedOnLiftAndTakesTheTouchFromItsView) {
  auto tap = std::make_shared<TapGestureRecognizer>(recordAs("tap"));
  view->addGestureRecognizer(tap);
  fingers.tap({150, 150});
  EXPECT_EQ(log, (Log{"view began", "view cancelled", "tap ended"}));
  EXPECT_EQ(tap->state(), GestureRecognizerState::Possible) << "ready for the next tap";

  log.clear();
  tap->setCancelsTouchesInView(false);
  fingers.tap({150, 150});
  fingers.tap({50, 50});  // outside the view
  EXPECT_EQ(log, (Log{"view began", "tap ended", "view ended"}));
}

TEST_F(GestureRecognizerTest, TheTapDelegateDecidesWhetherItSeesTheTouchAndWhetherItBegins) {
  auto gate = std::make_shared<Gate>();
  auto tap = std::make_shared<TapGestureRecognizer>(recordAs("tap"));
  tap->setDelegate(gate);
  view->addGestureRecognizer(tap);

  gate->receive = false;
  fingers.tap({150, 150});
  gate->receive = true;
  gate->begin = false;
  fingers.tap({150, 150});
  EXPECT_EQ(log, (Log{"view began", "view ended", "view began", "view ended"}));
  gate->begin = true;
  log.clear();
  fingers.tap({150, 150});
  EXPECT_EQ(log, (Log{"view began", "view cancelled", "tap ended"}));
}

TEST_F(GestureRecognizerTest, ASuperviewsTapDoesNotFireOnAViewThatKeepsItsOwnTap) {
  auto button = std::make_shared<OwnTapView>(Rect::make(10, 10, 40, 40), log);
  view->addSubview(button);
  view->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(recordAs("outer tap")));
  fingers.tap({120, 120});  // on the button
  EXPECT_EQ(log, (Log{"view began", "view ended"}));
  log.clear();
  fingers.tap({250, 150});  // beside it
  EXPECT_EQ(log, (Log{"view began", "view cancelled", "outer tap ended"}));
}

TEST_F(GestureRecognizerTest, APanGoesThroughItsStatesWithItsTranslationAndFailsTheTap) {
  std::vector<Point> translations;
  auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) {
    log.push_back(std::string("pan ") + stateName(r.state()));
    translations.push_back(static_cast<PanGestureRecognizer&>(r).translationInView(view.get()));
  });
  view->addGestureRecognizer(pan);
  view->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(recordAs("tap")));

  const int f = fingers.down({150, 150});
  fingers.move(f, {155, 150});  // within the pan's hysteresis: nothing yet
  fingers.move(f, {170, 150});
  fingers.move(f, {170, 180});
  fingers.up(f);
  EXPECT_EQ(log, (Log{"view began", "view cancelled", "pan began", "pan changed", "pan ended"}))
      << "the tap (45 points of slack) fails because the pan took the touch";
  EXPECT_EQ(translations, (std::vector<Point>{{20, 0}, {20, 30}, {20, 30}}));
  EXPECT_EQ(pan->state(), GestureRecognizerState::Possible);
}

TEST_F(GestureRecognizerTest, APanThatNeverMovedFailsAndACancelledOneIsCancelled) {
  auto pan = std::make_shared<PanGestureRecognizer>(recordAs("pan"));
  pan->setCancelsTouchesInView(false);
  view->addGestureRecognizer(pan);
  fingers.tap({150, 150});
  const int f = fingers.down({150, 150});
  fingers.move(f, {200, 150});
  pan->setTranslation({0, 0}, view.get());
  fingers.move(f, {210, 150});
  EXPECT_EQ(pan->translationInView(view.get()), (Point{10, 0})) << "counted from the reset";
  fingers.cancel(f);
  EXPECT_EQ(log, (Log{"view began", "view ended", "view began", "pan began", "pan changed", "pan cancelled",
                      "view cancelled"}));
}

TEST_F(GestureRecognizerTest, ALongPressBeginsAfterItsDurationOnTheVirtualClock) {
  auto press = std::make_shared<LongPressGestureRecognizer>(recordAs("press"));
  press->setCancelsTouchesInView(false);
  view->addGestureRecognizer(press);

  int f = fingers.down({150, 150});
  world.advance(0.49);
  EXPECT_EQ(log, (Log{"view began"}));
  world.advance(0.02);
  fingers.move(f, {160, 150});
  fingers.up(f);
  EXPECT_EQ(log, (Log{"view began", "press began", "press changed", "press ended", "view ended"}));

  log.clear();
  f = fingers.down({150, 150});
  fingers.move(f, {170, 150});  // too far before the time: no press
  world.advance(1);
  fingers.up(f);
  f = fingers.down({150, 150});
  world.advance(0.3);
  fingers.up(f);  // too short
  world.advance(1);
  EXPECT_EQ(log, (Log{"view began", "view ended", "view began", "view ended"}));
}

TEST_F(GestureRecognizerTest, RecognisersAllowedTogetherBothRun) {
  auto gate = std::make_shared<Gate>();
  gate->together = true;
  auto pan = std::make_shared<PanGestureRecognizer>(recordAs("pan"));
  pan->setDelegate(gate);
  auto press = std::make_shared<LongPressGestureRecognizer>(recordAs("press"));
  view->addGestureRecognizer(press);
  view->addGestureRecognizer(pan);
  const int f = fingers.down({150, 150});
  world.advance(0.6);
  fingers.move(f, {180, 150});
  fingers.up(f);
  EXPECT_EQ(log, (Log{"view began", "view cancelled", "press began", "press changed", "pan began", "press ended",
                      "pan ended"}));
}

// The view hears a delayed touch only when the delaying recogniser fails,
// and then its beginning first; a recogniser that takes the touch, whether
// or not it cancels touches in views, leaves the view knowing nothing.
TEST_F(GestureRecognizerTest, ARecogniserThatDelaysTouchesHoldsTheirBeginningUntilItFails) {
  auto pan = std::make_shared<PanGestureRecognizer>(recordAs("pan"));
  pan->setDelaysTouchesBegan(true);
  view->addGestureRecognizer(pan);

  const int f = fingers.down({150, 150});
  fingers.move(f, {153, 150});  // still undecided: the move is held too
  EXPECT_EQ(log, Log{});
  fingers.up(f);  // the pan fails
  EXPECT_EQ(log, (Log{"view began", "view ended"}));

  for (bool cancels : {true, false}) {
    log.clear();
    pan->setCancelsTouchesInView(cancels);
    fingers.drag({150, 150}, {250, 150});
    EXPECT_EQ(log, (Log{"pan began", "pan changed", "pan changed", "pan changed", "pan ended"}))
        << "cancels touches in views: " << cancels;
  }
}
