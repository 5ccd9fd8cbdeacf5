#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

// A screen as the library writes them: its controls and recognisers call its
// own member functions, wired with `this`, and it never keeps itself alive
// through them.
class WiredScreen : public std::enable_shared_from_this<WiredScreen> {
 public:
  explicit WiredScreen(std::vector<std::string>& log) : log_(log) {}

  void wire(Button& button, View& area) {
    button.addTarget(this, &WiredScreen::closeClicked, ControlEventTouchUpInside);
    button.addTarget(shared_from_this(), &WiredScreen::buttonDown, ControlEventTouchDown);
    area.addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &WiredScreen::tapped));
    area.addGestureRecognizer(std::make_shared<PanGestureRecognizer>(shared_from_this(), &WiredScreen::panned));
    timer = Timer::scheduled(1.0, this, &WiredScreen::idle, false);
  }

  void closeClicked() { log_.push_back("close"); }
  void buttonDown(Button& sender) { log_.push_back("down on " + sender.currentTitle()); }
  void tapped() { log_.push_back("tap"); }
  void panned(PanGestureRecognizer& pan) {
    if (pan.state() == GestureRecognizerState::Ended)
      log_.push_back("pan by " + std::to_string(static_cast<int>(pan.translationInView(nullptr).x)));
  }
  void idle() { log_.push_back("idle"); }

  std::shared_ptr<Timer> timer;

 private:
  std::vector<std::string>& log_;
};

class WiredView : public View {
 public:
  WiredView() { addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &WiredView::tapped)); }
  void tapped() {}
};

}  // namespace

class WeakTargetActionTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    button->setTitle("关闭", ControlStateNormal);
    window->addSubview(button);
    window->addSubview(area);
    screen->wire(*button, *area);
  }
  std::vector<std::string> log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<Button> button = std::make_shared<Button>(Rect::make(10, 10, 80, 40));
  std::shared_ptr<View> area = std::make_shared<View>(Rect::make(200, 100, 300, 200));
  std::shared_ptr<WiredScreen> screen = std::make_shared<WiredScreen>(log);
  testing_ui::Fingers fingers{world};
};

TEST_F(WeakTargetActionTest, MemberFunctionsHearTheFingersAndTheClockWithTheSenderTheyAskFor) {
  fingers.tap({50, 30});
  fingers.tap({300, 200});
  fingers.drag({250, 150}, {330, 150});
  world.advance(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"down on 关闭", "close", "tap", "pan by 80", "idle"}));
}

TEST_F(WeakTargetActionTest, TheControlsRecognisersAndTimerKeepNoScreenAliveAndSendToNobodyAfterIt) {
  std::weak_ptr<WiredScreen> watch = screen;
  auto timer = screen->timer;
  screen.reset();
  EXPECT_TRUE(watch.expired());

  fingers.tap({50, 30});
  fingers.tap({300, 200});
  fingers.drag({250, 150}, {330, 150});
  world.advance(1.0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(timer->isValid()) << "a timer whose target is gone stops";
}

TEST_F(WeakTargetActionTest, ATargetRemovedByItsPointerHearsNothingMore) {
  button->removeTarget(screen.get(), ControlEventAllEvents);
  fingers.tap({50, 30});
  EXPECT_TRUE(log.empty());
}

TEST_F(WeakTargetActionTest, WiringATargetNoSharedPointerOwnsYetOrTheWrongSenderIsRefusedAtOnce) {
  EXPECT_THROW(WiredView(), std::logic_error) << "a view wired in its constructor would never hear its tap";
  auto plain = std::make_shared<Control>();
  EXPECT_THROW(plain->addTarget(screen, &WiredScreen::buttonDown, ControlEventTouchDown), std::invalid_argument);
  auto tap = std::make_shared<TapGestureRecognizer>();
  EXPECT_THROW(tap->addTarget(screen, &WiredScreen::panned), std::invalid_argument);
}
