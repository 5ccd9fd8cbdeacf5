#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Steps = std::vector<std::string>;

// Completions write what they were told, so that order and count show in one list.
std::function<void(bool)> recordInto(Steps& steps, std::string name) {
  return [&steps, name = std::move(name)](bool finished) { steps.push_back(name + (finished ? " YES" : " NO")); };
}

class AnimationTest : public WorldTest {
 public:
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 400, 200));
  std::shared_ptr<View> box = std::make_shared<View>(Rect::make(0, 0, 40, 40));
  Steps steps;

  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(box);
  }
};

struct CurveCase {
  AnimationCurve curve;
  double at;     // seconds into a 1 s animation
  double share;  // of the way from the start to the end value
};

}  // namespace

TEST_F(AnimationTest, TheShownFrameAndAlphaFollowTheCurveWhileTheModelValuesChangeAtOnce) {
  // Shares of the platform's Bézier timing functions, worked out apart from the code.
  const std::vector<CurveCase> cases = {
      {AnimationCurve::Linear, 0.25, 0.25},      {AnimationCurve::Linear, 0.75, 0.75},
      {AnimationCurve::EaseInOut, 0.25, 0.1292}, {AnimationCurve::EaseInOut, 0.5, 0.5},
      {AnimationCurve::EaseInOut, 0.75, 0.8708}, {AnimationCurve::EaseIn, 0.25, 0.0935},
      {AnimationCurve::EaseIn, 0.5, 0.3154},     {AnimationCurve::EaseOut, 0.5, 0.6846},
      {AnimationCurve::EaseOut, 0.75, 0.9065},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "curve " << static_cast<int>(c.curve) << " at " << c.at);
    box->setFrame(Rect::make(0, 0, 40, 40));
    box->setAlpha(1);
    View::animateWithDuration(1, 0, AnimationOptions{c.curve}, [this] {
      box->setFrame(Rect::make(200, 100, 80, 20));
      box->setAlpha(0);
    });
    EXPECT_EQ(box->frame(), Rect::make(200, 100, 80, 20)) << "the model value is set at once";
    EXPECT_EQ(box->alpha(), 0);
    world.advance(c.at);
    const Rect shown = box->presentationFrame();
    EXPECT_NEAR(shown.origin.x, 200 * c.share, 0.05);
    EXPECT_NEAR(shown.origin.y, 100 * c.share, 0.05);
    EXPECT_NEAR(shown.size.width, 40 + 40 * c.share, 0.05);
    EXPECT_NEAR(shown.size.height, 40 - 20 * c.share, 0.05);
    EXPECT_NEAR(box->presentationAlpha(), 1 - c.share, 0.001);
    world.advance(1 - c.at);
    EXPECT_EQ(box->presentationFrame(), box->frame());
    EXPECT_EQ(box->presentationAlpha(), 0);
  }
}

TEST_F(AnimationTest, ADelayShowsTheOldValueUntilItIsOverAndTheCompletionWaitsForBoth) {
  View::animateWithDuration(
      1, 0.5, AnimationOptions{AnimationCurve::Linear},
      [this] {
        box->setCenter({220, 20});
      },
      recordInto(steps, "moved"));
  EXPECT_EQ(box->center(), (Point{220, 20}));
  world.advance(0.5);
  EXPECT_EQ(box->presentationFrame(), Rect::make(0, 0, 40, 40));
  world.advance(0.5);
  EXPECT_EQ(box->presentationFrame(), Rect::make(100, 0, 40, 40));
  world.advance(0.499);
  EXPECT_TRUE(steps.empty());
  world.advance(0.001);
  EXPECT_EQ(steps, Steps{"moved YES"});
}

TEST_F(AnimationTest, ARepeatCountRunsTheChangeThatManyTimesAndThenTheModelValueHolds) {
  // The flash of a button: alpha set to 0.1 and then to 1.0 in one block.
  View::animateWithDuration(
      0.25, 0, AnimationOptions{AnimationCurve::Linear, 3},
      [this] {
        box->setAlpha(0.1);
        box->setAlpha(1.0);
      },
      recordInto(steps, "flash"));
  EXPECT_EQ(box->alpha(), 1.0);
  world.advance(0.125);  // half way through the first run
  EXPECT_NEAR(box->presentationAlpha(), 0.55, 1e-9);
  world.advance(0.15);  // 0.025 s into the second: it started over
  EXPECT_NEAR(box->presentationAlpha(), 0.19, 1e-9);
  world.advance(0.35);  // 0.125 s into the third
  EXPECT_NEAR(box->presentationAlpha(), 0.55, 1e-9);
  EXPECT_TRUE(steps.empty());
  world.advance(0.125);
  EXPECT_EQ(steps, Steps{"flash YES"});
  EXPECT_EQ(box->presentationAlpha(), 1.0);
  world.advance(1);
  EXPECT_EQ(box->presentationAlpha(), 1.0);
}

TEST_F(AnimationTest, TheCompletionIsDueAfterTheDelayAndEveryRunWithCountsBelowOneRunningOnce) {
  struct Case {
    double repeatCount;
    double due;  // seconds, for a 0.2 s animation after a 0.1 s delay
  };
  const std::vector<Case> cases = {{1, 0.3}, {3, 0.7}, {2.5, 0.6}, {0, 0.3}, {-2, 0.3}, {std::nan(""), 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "repeat count " << c.repeatCount);
    steps.clear();
    View::animateWithDuration(
        0.2, 0.1, AnimationOptions{AnimationCurve::Linear, c.repeatCount}, [this] { box->setAlpha(box->alpha() / 2); },
        recordInto(steps, "fade"));
    world.advance(c.due - 0.001);
    EXPECT_TRUE(steps.empty());
    world.advance(0.001);
    EXPECT_EQ(steps, Steps{"fade YES"});
  }
}

TEST_F(AnimationTest, AnInterruptedAnimationCompletesWithNoOnTheNextTurnOnceAndTheNextStartsFromWhatIsShown) {
  struct Case {
    std::string name;
    std::function<void(AnimationTest&)> interrupt;
    Rect shownAfter;  // half way through the first linear move of 200 pt
  };
  const std::vector<Case> cases = {
      {"a later animation",
       [](AnimationTest& t) {
         View::animateWithDuration(
             1, 0, AnimationOptions{AnimationCurve::Linear}, [&t] { t.box->setFrame(Rect::make(100, 100, 40, 40)); },
             recordInto(t.steps, "second"));
       },
       Rect::make(100, 50, 40, 40)},
      {"a plain set",
       [](AnimationTest& t) {
         t.box->setCenter({20, 120});
       },
       Rect::make(0, 100, 40, 40)},
      {"leaving the window", [](AnimationTest& t) { t.box->removeFromSuperview(); }, Rect::make(200, 0, 40, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    steps.clear();
    window->addSubview(box);
    box->setFrame(Rect::make(0, 0, 40, 40));
    View::animateWithDuration(
        1, 0, AnimationOptions{AnimationCurve::Linear}, [this] { box->setFrame(Rect::make(200, 0, 40, 40)); },
        recordInto(steps, "first"));
    world.advance(0.5);
    c.interrupt(*this);
    EXPECT_TRUE(steps.empty()) << "not from inside the interrupting call";
    world.runUntilIdle();
    EXPECT_EQ(steps, Steps{"first NO"});
    world.advance(0.5);
    EXPECT_EQ(box->presentationFrame(), c.shownAfter);
    world.advance(2);
    EXPECT_EQ(box->presentationFrame(), box->frame());
    if (c.name == "a later animation")
      EXPECT_EQ(steps, (Steps{"first NO", "second YES"}));
    else
      EXPECT_EQ(steps, Steps{"first NO"}) << "each completion runs once";
  }
}

TEST_F(AnimationTest, SubviewsStopWithTheirSuperviewLeavingTheWindowButNotWhenMovedWithinIt) {
  auto card = std::make_shared<View>(Rect::make(0, 0, 100, 100));
  auto inner = std::make_shared<View>(Rect::make(0, 0, 10, 10));
  auto other = std::make_shared<View>(Rect::make(200, 0, 100, 100));
  card->addSubview(inner);
  window->addSubview(card);
  window->addSubview(other);
  View::animateWithDuration(
      1, [&] { inner->setAlpha(0); }, recordInto(steps, "fade"));
  other->addSubview(card);  // still in the same window
  world.advance(0.5);
  EXPECT_TRUE(steps.empty());
  other->removeFromSuperview();
  world.runUntilIdle();
  EXPECT_EQ(steps, Steps{"fade NO"});
  EXPECT_EQ(inner->presentationAlpha(), 0);
}

TEST_F(AnimationTest, ScrollingMovesOnlyTheBoundsOriginAndLeavesAMovingFrameOnItsWay) {
  View::animateWithDuration(
      1, 0, AnimationOptions{AnimationCurve::Linear}, [this] { box->setFrame(Rect::make(100, 0, 40, 40)); },
      recordInto(steps, "move"));
  world.advance(0.5);
  box->setBounds(Rect::make(0, 30, 40, 40));
  EXPECT_EQ(box->presentationFrame(), Rect::make(50, 0, 40, 40));
  world.advance(0.5);
  EXPECT_EQ(steps, Steps{"move YES"});
  EXPECT_EQ(box->bounds(), Rect::make(0, 30, 40, 40));
}

TEST_F(AnimationTest, AViewOutsideAnyWindowAnimatesAndJoiningOneKeepsItGoing) {
  // A banner is given its slide before it is put in a window.
  auto banner = std::make_shared<View>(Rect::make(0, 200, 400, 0));
  View::animateWithDuration(
      0.25, 0, AnimationOptions{AnimationCurve::Linear}, [&] { banner->setFrame(Rect::make(0, 160, 400, 40)); },
      recordInto(steps, "slide"));
  window->addSubview(banner);
  world.advance(0.125);
  EXPECT_EQ(banner->presentationFrame(), Rect::make(0, 180, 400, 20));
  world.advance(0.125);
  EXPECT_EQ(steps, Steps{"slide YES"});
}

TEST_F(AnimationTest, CompletionsRunOnceEachInTheOrderTheyAreDue) {
  auto other = std::make_shared<View>(Rect::make(100, 0, 40, 40));
  window->addSubview(other);
  View::animateWithDuration(
      0.5, [this] { box->setAlpha(0.5); }, recordInto(steps, "box alpha"));
  View::animateWithDuration(
      0.3, [&] { other->setAlpha(0.5); }, recordInto(steps, "other alpha"));
  View::animateWithDuration(
      0.2, [] {}, recordInto(steps, "nothing"));
  View::animateWithDuration(
      0, [this] { box->setFrame(Rect::make(5, 5, 40, 40)); }, recordInto(steps, "instant"));
  EXPECT_EQ(box->presentationFrame(), Rect::make(5, 5, 40, 40)) << "no time, no way to go";
  world.advance(0.1);
  View::animateWithDuration(
      0.5, [this] { box->setAlpha(1); }, recordInto(steps, "box alpha again"));
  world.advance(0.1);
  View::animateWithDuration(
      1, [this] { box->setFrame(Rect::make(50, 50, 40, 40)); },
      [this](bool finished) {
        steps.push_back(finished ? "move YES" : "move NO");
        box->setAlpha(0);  // a plain set from a completion
      });
  world.advance(5);
  EXPECT_EQ(steps, (Steps{"instant YES", "box alpha NO", "nothing YES", "other alpha YES", "box alpha again YES",
                          "move YES"}));
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(AnimationTest, AWholeInterruptedAnimationGroupCompletesOnceWhateverStopsItsParts) {
  auto other = std::make_shared<View>(Rect::make(100, 0, 40, 40));
  window->addSubview(other);
  View::animateWithDuration(
      1,
      [&] {
        box->setAlpha(0);
        other->setAlpha(0);
      },
      recordInto(steps, "both"));
  world.advance(0.5);
  box->setAlpha(1);
  other->removeFromSuperview();
  world.advance(2);
  EXPECT_EQ(steps, Steps{"both NO"});
}

TEST_F(AnimationTest, ANestedBlockThatTakesAPropertyOverEndsTheOuterOneAndKeepsItsOwnTime) {
  View::animateWithDuration(
      1,
      [this] {
        box->setAlpha(0);
        View::animateWithDuration(
            0.5, 0, AnimationOptions{AnimationCurve::Linear}, [this] { box->setAlpha(0.5); },
            recordInto(steps, "inner"));
      },
      recordInto(steps, "outer"));
  world.runUntilIdle();
  EXPECT_EQ(steps, Steps{"outer NO"});
  world.advance(0.25);
  EXPECT_NEAR(box->presentationAlpha(), 0.75, 1e-9) << "from what was shown when it began: 1";
  world.advance(0.25);
  EXPECT_EQ(steps, (Steps{"outer NO", "inner YES"}));
}

TEST_F(AnimationTest, AnInterruptedCompletionThatHoldsTheViewLetsItGo) {
  std::weak_ptr<View> weak = box;
  View::animateWithDuration(
      1, [this] { box->setAlpha(0); }, [keep = box](bool) {});
  box->removeFromSuperview();
  box.reset();
  world.advance(2);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AnimationTest, AProcessEndingMidAnimationLetsGoOfTheViewItsCompletionHolds) {
  // The banner of a toast holds its running animation, whose completion
  // holds the banner: a process ending before the completion is due must
  // not leave the two holding each other.
  std::weak_ptr<View> weak = box;
  View::animateWithDuration(
      1, [this] { box->setAlpha(0); }, [keep = box](bool) {});
  window.reset();
  box.reset();
  world.advance(0.5);
  world.restartProcess();
  EXPECT_TRUE(weak.expired());
}

TEST_F(AnimationTest, APictureMidAnimationShowsTheViewBetweenItsTwoPlaces) {
  box->setBackgroundColor(Color::rgb(255, 0, 0));
  window->setBackgroundColor(Color::whiteColor());
  const Rgba white{255, 255, 255, 255};
  View::animateWithDuration(1, 0, AnimationOptions{AnimationCurve::Linear},
                            [this] { box->setFrame(Rect::make(200, 100, 40, 40)); });
  world.advance(0.5);
  EXPECT_EQ(Renderer::renderView(*window).inkBounds(Rect::make(0, 0, 400, 200), white), Rect::make(100, 50, 40, 40));
  world.advance(0.5);
  EXPECT_EQ(Renderer::renderView(*window).inkBounds(Rect::make(0, 0, 400, 200), white), Rect::make(200, 100, 40, 40));
}

TEST_F(AnimationTest, APictureMidFadeShowsTheViewHalfSeeThrough) {
  box->setBackgroundColor(Color::rgb(0, 0, 0));
  window->setBackgroundColor(Color::whiteColor());
  View::animateWithDuration(1, 0, AnimationOptions{AnimationCurve::Linear}, [this] { box->setAlpha(0); });
  world.advance(0.5);
  const Rgba grey = Renderer::renderView(*window).pixel(20, 20);
  EXPECT_NEAR(grey.r, 128, 2);
  EXPECT_EQ(grey.a, 255);
}
