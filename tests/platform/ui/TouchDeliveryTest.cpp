#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Log = std::vector<std::string>;

std::string pt(Point p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// Records every phase it gets, with the touch's place in this view, and
// passes the phase up the chain when `passOn` is set.
class RecordingView : public View {
 public:
  RecordingView(Rect frame, std::string name, Log& log) : View(frame), name_(std::move(name)), log_(log) {}
  bool passOn = false;
  void touchesBegan(const TouchSet& t, const std::shared_ptr<Event>& e) override {
    note("began", t);
    if (passOn) View::touchesBegan(t, e);
  }
  void touchesMoved(const TouchSet& t, const std::shared_ptr<Event>& e) override {
    note("moved", t);
    if (passOn) View::touchesMoved(t, e);
  }
  void touchesEnded(const TouchSet& t, const std::shared_ptr<Event>& e) override {
    note("ended", t);
    if (passOn) View::touchesEnded(t, e);
  }
  void touchesCancelled(const TouchSet& t, const std::shared_ptr<Event>& e) override {
    note("cancelled", t);
    if (passOn) View::touchesCancelled(t, e);
  }

 private:
  void note(const char* phase, const TouchSet& t) {
    log_.push_back(name_ + " " + phase + " " + pt(t.front()->locationInView(this)) + " x" + std::to_string(t.size()));
  }
  std::string name_;
  Log& log_;
};

class PassThroughWindow : public Window {
 public:
  using Window::Window;
  std::shared_ptr<View> hitTest(Point p, const std::shared_ptr<Event>& e) override {
    auto hit = Window::hitTest(p, e);
    return hit.get() == this ? nullptr : hit;
  }
};

}  // namespace

class TouchDeliveryTest : public WorldTest {
 protected:
  void SetUp() override {
    game->setEventHandler([this](const std::shared_ptr<Event>& e) {
      for (const auto& t : e->touchesForWindow(game.get()))
        log.push_back("game " + std::string(touchPhaseName(t->phase())) + " " + pt(t->locationInWindow()));
    });
    game->makeKeyAndVisible();
    overlay->setWindowLevel(kWindowLevelStatusBar);
    overlay->setHidden(false);
  }
  Log log;
  std::shared_ptr<Window> game = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<Window> overlay = std::make_shared<PassThroughWindow>(Rect::make(100, 50, 300, 200));
  testing_ui::Fingers fingers{world};
};

TEST_F(TouchDeliveryTest, ATouchGoesToTheFrontmostViewUnderItAndKeepsThatViewToTheEnd) {
  auto panel = std::make_shared<RecordingView>(Rect::make(10, 10, 200, 100), "panel", log);
  auto button = std::make_shared<RecordingView>(Rect::make(20, 20, 50, 30), "button", log);
  overlay->addSubview(panel);
  panel->addSubview(button);

  const int f = fingers.down({135, 85});  // screen -> overlay (35,35) -> panel (25,25) -> button (5,5)
  fingers.move(f, {600, 300});            // far outside: still the button's touch
  fingers.up(f);
  EXPECT_EQ(log, (Log{"button began 5,5 x1", "button moved 470,220 x1", "button ended 470,220 x1"}));
}

TEST_F(TouchDeliveryTest, HiddenTransparentAndNonInteractiveViewsAreSkippedWithTheirSubviews) {
  auto back = std::make_shared<RecordingView>(Rect::make(0, 0, 300, 200), "back", log);
  overlay->addSubview(back);
  struct Case {
    const char* name;
    void (*spoil)(View&);
  };
  const Case cases[] = {
      {"hidden", [](View& v) { v.setHidden(true); }},
      {"transparent", [](View& v) { v.setAlpha(0.005); }},
      {"non-interactive", [](View& v) { v.setUserInteractionEnabled(false); }},
  };
  for (const auto& c : cases) {
    auto front = std::make_shared<RecordingView>(Rect::make(0, 0, 100, 100), "front", log);
    auto child = std::make_shared<RecordingView>(Rect::make(0, 0, 50, 50), "child", log);
    front->addSubview(child);
    overlay->addSubview(front);
    c.spoil(*front);
    log.clear();
    fingers.tap({110, 60});
    EXPECT_EQ(log, (Log{"back began 10,10 x1", "back ended 10,10 x1"})) << c.name;
    front->removeFromSuperview();
  }
}

TEST_F(TouchDeliveryTest, TouchesNoViewClaimsReachTheGameWindowBelow) {
  auto button = std::make_shared<RecordingView>(Rect::make(0, 0, 50, 50), "button", log);
  overlay->addSubview(button);
  fingers.tap({120, 60});   // on the button
  fingers.tap({300, 200});  // on the overlay's empty part: it lets the touch through
  fingers.tap({700, 20});   // outside the overlay
  EXPECT_EQ(log, (Log{"button began 20,10 x1", "button ended 20,10 x1", "game began 300,200", "game ended 300,200",
                      "game began 700,20", "game ended 700,20"}));

  log.clear();
  overlay->setHidden(true);
  fingers.tap({120, 60});
  EXPECT_EQ(log, (Log{"game began 120,60", "game ended 120,60"})) << "a hidden window takes no touch";
}

TEST_F(TouchDeliveryTest, WindowsAreAskedFrontToBackByLevel) {
  auto low = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  low->setWindowLevel(kWindowLevelAlert + 1);
  low->setHidden(false);
  low->addSubview(std::make_shared<RecordingView>(Rect::make(0, 0, 812, 375), "alert+1", log));
  auto high = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  high->setWindowLevel(kWindowLevelAlert);  // made later, but lower
  high->setHidden(false);
  high->addSubview(std::make_shared<RecordingView>(Rect::make(0, 0, 812, 375), "alert", log));
  fingers.tap({5, 5});
  EXPECT_EQ(log, (Log{"alert+1 began 5,5 x1", "alert+1 ended 5,5 x1"}));
}

TEST_F(TouchDeliveryTest, APhaseAViewLeavesGoesUpTheResponderChainThroughItsController) {
  auto controller = std::make_shared<ViewController>();
  auto root = std::make_shared<RecordingView>(Rect::make(0, 0, 300, 200), "root", log);
  controller->setView(root);
  overlay->setRootViewController(controller);
  auto leaf = std::make_shared<RecordingView>(Rect::make(10, 10, 20, 20), "leaf", log);
  leaf->passOn = true;
  root->addSubview(leaf);
  fingers.tap({115, 65});
  EXPECT_EQ(log, (Log{"leaf began 5,5 x1", "root began 15,15 x1", "leaf ended 5,5 x1", "root ended 15,15 x1"}));
}

TEST_F(TouchDeliveryTest, AViewWithoutMultipleTouchKeepsItsFirstTouchOnly) {
  auto single = std::make_shared<RecordingView>(Rect::make(0, 0, 150, 200), "single", log);
  auto multi = std::make_shared<RecordingView>(Rect::make(150, 0, 150, 200), "multi", log);
  multi->setMultipleTouchEnabled(true);
  overlay->addSubview(single);
  overlay->addSubview(multi);
  const int a = fingers.down({110, 60});
  const int b = fingers.down({120, 60});  // second finger on the single-touch view: dropped
  const int c = fingers.down({260, 60});
  const int d = fingers.down({270, 60});
  EXPECT_EQ(fingers.touch(b)->view(), nullptr);
  fingers.up(a);
  fingers.up(b);
  fingers.up(c);
  fingers.up(d);
  EXPECT_EQ(log, (Log{"single began 10,10 x1", "multi began 10,10 x1", "multi began 20,10 x1", "single ended 10,10 x1",
                      "multi ended 10,10 x1", "multi ended 20,10 x1"}));
}

TEST_F(TouchDeliveryTest, AnExclusiveTouchViewTracksAlone) {
  auto exclusive = std::make_shared<RecordingView>(Rect::make(0, 0, 150, 200), "exclusive", log);
  exclusive->setExclusiveTouch(true);
  auto other = std::make_shared<RecordingView>(Rect::make(150, 0, 150, 200), "other", log);
  overlay->addSubview(exclusive);
  overlay->addSubview(other);
  const int a = fingers.down({110, 60});
  const int b = fingers.down({260, 60});  // refused while the exclusive view tracks
  fingers.up(b);
  fingers.up(a);
  const int c = fingers.down({260, 60});
  const int d = fingers.down({110, 60});  // the exclusive view does not join either
  fingers.up(d);
  fingers.up(c);
  EXPECT_EQ(log, (Log{"exclusive began 10,10 x1", "exclusive ended 10,10 x1", "other began 10,10 x1",
                      "other ended 10,10 x1"}));
}
