#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Windows = std::vector<std::shared_ptr<Window>>;

// A window subclass of the library's kind: its own C++ type and runtime class.
class MarkedWindow : public Window {
 public:
  explicit MarkedWindow(Rect frame) : Window(frame, "MarkedWindow") {}
  bool marked = false;
};

class CountingController : public ViewController {
 public:
  int loads = 0;

 protected:
  void viewDidLoad() override { ++loads; }
};

}  // namespace

class WindowTest : public WorldTest {
 protected:
  void SetUp() override { ASSERT_TRUE(world.process().runtime().registerClass("MarkedWindow", "UIWindow")); }
  std::shared_ptr<Application> app = Application::sharedApplication();
};

TEST_F(WindowTest, WindowsStackByLevelIncludingLevelsBetweenAndAboveTheNamedOnes) {
  auto top = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  top->setWindowLevel(1e7);  // "above everything"
  auto alertPlusOne = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  alertPlusOne->setWindowLevel(kWindowLevelAlert + 1);
  auto alert = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  alert->setWindowLevel(kWindowLevelAlert);
  auto status = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  status->setWindowLevel(kWindowLevelStatusBar);
  auto normal = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  EXPECT_EQ(app->windows(), (Windows{normal, status, alert, alertPlusOne, top}));
}

TEST_F(WindowTest, VisibleWindowsAreFoundByExactClassOrByKind) {
  auto game = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  auto shown = std::make_shared<MarkedWindow>(Rect::make(0, 0, 10, 10));
  auto hidden = std::make_shared<MarkedWindow>(Rect::make(0, 0, 10, 10));
  game->setHidden(false);
  shown->setHidden(false);

  EXPECT_EQ(app->windowsOfClass("MarkedWindow"), (Windows{shown}));
  EXPECT_EQ(app->windowsOfClass("MarkedWindow", true, false), (Windows{shown, hidden}));
  EXPECT_EQ(app->windowsOfClass("UIWindow"), (Windows{game, shown}));
  EXPECT_EQ(app->windowsOfClass("UIWindow", false), (Windows{game})) << "the exact class leaves subclasses out";
}

TEST_F(WindowTest, AWindowShownWithoutKeyLeavesTheKeyWindowAlone) {
  auto game = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  game->makeKeyAndVisible();
  auto ball = std::make_shared<MarkedWindow>(Rect::make(0, 0, 10, 10));
  // What the library's windows do to show without keeping the key status.
  auto previous = app->keyWindow();
  ball->makeKeyAndVisible();
  previous->makeKeyWindow();
  EXPECT_FALSE(ball->isHidden());
  EXPECT_EQ(app->keyWindow(), game);

  game->resignKeyWindow();
  EXPECT_EQ(app->keyWindow(), nullptr);
  ball->resignKeyWindow();  // not key: nothing to give up
  EXPECT_EQ(app->keyWindow(), nullptr);
}

TEST_F(WindowTest, TheRootViewControllersViewFillsTheWindowAndIsLoadedOnce) {
  auto window = std::make_shared<Window>(Rect::make(100, 0, 300, 200));
  auto first = std::make_shared<CountingController>();
  window->setRootViewController(first);
  EXPECT_EQ(first->loads, 1);
  EXPECT_EQ(first->view()->frame(), Rect::make(0, 0, 300, 200));
  EXPECT_EQ(first->view()->superview(), window);
  EXPECT_EQ(first->view()->nextResponder(), first.get());
  EXPECT_EQ(first->nextResponder(), window.get());
  EXPECT_EQ(window->nextResponder(), app.get());

  auto second = std::make_shared<CountingController>();
  window->setRootViewController(second);
  EXPECT_EQ(first->view()->superview(), nullptr) << "the old root's view leaves";
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{second->view()}));
  EXPECT_EQ(first->loads, 1);
}

TEST_F(WindowTest, APresentedControllerCoversTheWindowUntilDismissedWithCompletionsOnTheVirtualClock) {
  auto window = std::make_shared<Window>(Rect::make(0, 0, 300, 200));
  auto root = std::make_shared<ViewController>();
  window->setRootViewController(root);
  auto first = std::make_shared<ViewController>();
  auto second = std::make_shared<ViewController>();
  std::vector<std::string> done;

  root->presentViewController(first, true, [&] { done.push_back("first shown"); });
  EXPECT_EQ(first->view()->superview(), window);
  EXPECT_EQ(first->view()->frame(), Rect::make(0, 0, 300, 200));
  EXPECT_EQ(window->subviews().back(), first->view()) << "in front";
  root->presentViewController(second, false, [&] { done.push_back("refused"); });
  EXPECT_EQ(root->presentedViewController(), first) << "one at a time";
  first->presentViewController(second, false, [&] { done.push_back("second shown"); });
  EXPECT_EQ(second->presentingViewController(), first);
  EXPECT_EQ(done, (std::vector<std::string>{"second shown"})) << "without animation at once";
  world.advance(ViewController::kTransitionDuration);
  EXPECT_EQ(done, (std::vector<std::string>{"second shown", "first shown"}));

  root->dismissViewControllerAnimated(false, [&] { done.push_back("all gone"); });
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view()})) << "the whole stack goes";
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(second->presentingViewController(), nullptr);
  EXPECT_EQ(done.back(), "all gone");

  root->presentViewController(first, false);
  first->dismissViewControllerAnimated(true, [&] { done.push_back("dismissed by itself"); });
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(done.back(), "all gone") << "an animated dismissal completes later";
  world.advance(ViewController::kTransitionDuration);
  EXPECT_EQ(done.back(), "dismissed by itself");
}
