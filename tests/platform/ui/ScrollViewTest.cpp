#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using ScrollLog = std::vector<std::string>;

class ScrollWatcher : public ScrollViewDelegate {
 public:
  explicit ScrollWatcher(ScrollLog& log) : log_(log) {}
  void scrollViewWillBeginDragging(ScrollView& v) override { log_.push_back("begin at " + y(v)); }
  void scrollViewDidEndDragging(ScrollView& v, bool) override { log_.push_back("end at " + y(v)); }

 private:
  static std::string y(ScrollView& v) { return std::to_string(static_cast<int>(v.contentOffset().y)); }
  ScrollLog& log_;
};

}  // namespace

// A scroll view 300 × 200 at (100, 50) of the screen, over content 300 × 1000.
class ScrollViewTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    scroll->setContentSize({300, 1000});
    window->addSubview(scroll);
  }
  // Records every control event of the control, in order.
  void watch(Control& control, const std::string& name) {
    static const std::pair<unsigned, const char*> kEvents[] = {{ControlEventTouchDown, "down"},
                                                               {ControlEventTouchUpInside, "up-in"},
                                                               {ControlEventTouchCancel, "cancel"},
                                                               {ControlEventValueChanged, "changed"}};
    for (const auto& [bit, text] : kEvents)
      control.addTarget(
          this, [this, name, t = std::string(text)](Control&) { log.push_back(name + " " + t); }, bit);
  }
  ScrollLog log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect::make(100, 50, 300, 200));
  testing_ui::Fingers fingers{world};
};

TEST_F(ScrollViewTest, TheContentOffsetStaysWithinTheContent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Size content;
    Point asked;
    Point expected;
  };
  const Case cases[] = {
      {{300, 1000}, {0, 400}, {0, 400}},      // inside
      {{300, 1000}, {0, -30}, {0, 0}},        // before the start
      {{300, 1000}, {0, 900}, {0, 800}},      // past the end: content less the height
      {{300, 1000}, {50, 100}, {0, 100}},     // content as wide as the view: no sideways room
      {{500, 1000}, {500, 100}, {200, 100}},  // wider content: room of 200
      {{300, 150}, {0, 60}, {0, 0}},          // content shorter than the view
      {{300, 1000}, {nan, nan}, {0, 0}},      // NaN counts as 0
      {{300, 1000}, {-inf, inf}, {0, 800}},
  };
  for (const auto& c : cases) {
    scroll->setContentSize(c.content);
    scroll->setContentOffset(c.asked);
    EXPECT_EQ(scroll->contentOffset(), c.expected)
        << "content " << c.content.width << "x" << c.content.height << ", asked " << c.asked.x << "," << c.asked.y;
  }
  // Shrinking the content or growing the view pulls the offset back in.
  scroll->setContentSize({300, 1000});
  scroll->setContentOffset({0, 800});
  scroll->setContentSize({300, 500});
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
  scroll->setFrame(Rect::make(100, 50, 300, 400));
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(scroll->frame(), Rect::make(100, 50, 300, 400)) << "the frame does not move with the offset";
}

TEST_F(ScrollViewTest, AFingerDragsTheContentAndStopsItAtEitherEnd) {
  auto watcher = std::make_shared<ScrollWatcher>(log);
  scroll->setDelegate(watcher);
  fingers.drag({200, 200}, {200, 80});  // up by 120: the content follows
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 120}));
  fingers.drag({200, 80}, {260, 180});  // down by 100, and sideways where nothing is to see
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 20}));
  fingers.drag({200, 60}, {200, 240});  // down by 180: stops at the top
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
  for (int i = 0; i < 8; ++i) fingers.drag({200, 240}, {200, 60});  // far up: stops at the bottom
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 800}));
  // The delegate hears where each drag started and ended.
  EXPECT_EQ((ScrollLog{log.begin(), log.begin() + 4}),
            (ScrollLog{"begin at 0", "end at 120", "begin at 120", "end at 20"}));
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, ATapFiresAButtonInsideAndADragFromItScrollsWithoutTheButtonHearingIt) {
  auto button = std::make_shared<Button>(Rect::make(20, 300, 100, 40));  // content y 300: on screen once scrolled
  scroll->addSubview(button);
  scroll->setContentOffset({0, 280});  // the button at screen (120..220, 70..110)
  watch(*button, "button");

  fingers.tap({150, 90});
  EXPECT_EQ(log, (ScrollLog{"button down", "button up-in"})) << "a lift within the wait gives both at once";
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 280}));

  log.clear();
  fingers.drag({150, 90}, {150, 190});  // a quick drag, down by 100
  EXPECT_EQ(log, ScrollLog{}) << "the button never hears of a drag that scrolled";
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 180}));
  EXPECT_FALSE(button->isHighlighted());

  log.clear();
  const int f = fingers.down({150, 190});
  EXPECT_EQ(log, ScrollLog{}) << "nothing within the wait";
  world.advance(ScrollView::kContentTouchDelay);
  EXPECT_EQ(log, (ScrollLog{"button down"})) << "the button has the finger once the wait is over";
  EXPECT_TRUE(button->isHighlighted());
  fingers.move(f, {150, 160});
  fingers.move(f, {150, 100});
  fingers.up(f);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 180})) << "a control keeps a finger it already has";
  EXPECT_EQ(log.back(), "button up-in");
}

TEST_F(ScrollViewTest, PlainContentHeldPastTheWaitIsCancelledByADrag) {
  ScrollLog seen;
  struct Plain : View {
    Plain(Rect f, ScrollLog& l) : View(f), log(l) {}
    void touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) override { log.push_back("began"); }
    void touchesEnded(const TouchSet&, const std::shared_ptr<Event>&) override { log.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) override { log.push_back("cancelled"); }
    ScrollLog& log;
  };
  scroll->addSubview(std::make_shared<Plain>(Rect::make(0, 0, 300, 1000), seen));
  const int f = fingers.down({200, 200});
  world.advance(0.2);
  fingers.move(f, {200, 150});
  fingers.up(f);
  EXPECT_EQ(seen, (ScrollLog{"began", "cancelled"}));
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 50}));
}

TEST_F(ScrollViewTest, ContentThatFitsTakesNoDragSoASliderInsideKeepsItsFinger) {
  scroll->setContentSize({290, 150});
  auto slider = std::make_shared<Slider>(Rect::make(0, 20, 300, 30));
  scroll->addSubview(slider);
  watch(*slider, "slider");
  fingers.drag({110, 85}, {300, 85});  // a quick drag along the slider
  EXPECT_EQ(log.front(), "slider down");
  EXPECT_EQ(log.back(), "slider up-in");
  EXPECT_GT(slider->value(), 0.5f);
  EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, ThePictureShowsTheContentAtItsOffsetAndNothingBeyondTheView) {
  window->setBackgroundColor(Color::whiteColor());
  auto top = std::make_shared<View>(Rect::make(0, 0, 300, 100));
  top->setBackgroundColor(Color::rgb(0, 255, 0));
  auto lower = std::make_shared<View>(Rect::make(0, 400, 300, 600));
  lower->setBackgroundColor(Color::rgb(255, 0, 0));
  scroll->addSubview(top);
  scroll->addSubview(lower);
  scroll->setContentOffset({0, 350});
  const Picture picture = Renderer::renderScreen();
  EXPECT_EQ(picture.pixel(200, 60), (Rgba{255, 255, 255, 255})) << "content y 360: between the two";
  EXPECT_EQ(picture.pixel(200, 110), (Rgba{255, 0, 0, 255})) << "content y 410";
  EXPECT_EQ(picture.pixel(200, 260), (Rgba{255, 255, 255, 255}))
      << "below the view: the rest of the content is clipped";
  scroll->setContentOffset({0, 0});
  EXPECT_EQ(Renderer::renderScreen().pixel(200, 60), (Rgba{0, 255, 0, 255}));
}
