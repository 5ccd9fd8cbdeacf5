#include <memory>
#include <string>
#include <vector>

#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

class ApplicationTest : public WorldTest {
 protected:
  std::shared_ptr<Application> app = Application::sharedApplication();
};

TEST_F(ApplicationTest, WindowsAreListedBackToFrontByLevelThenByCreation) {
  auto alert = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  alert->setWindowLevel(kWindowLevelAlert);
  auto first = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  auto second = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  EXPECT_EQ(app->windows(), (std::vector<std::shared_ptr<Window>>{first, second, alert}));

  first.reset();
  EXPECT_EQ(app->windows(), (std::vector<std::shared_ptr<Window>>{second, alert})) << "a window leaves with its life";
}

TEST_F(ApplicationTest, NewWindowsAreHiddenUntilMadeKeyAndVisible) {
  auto window = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(app->keyWindow(), nullptr);
  window->makeKeyAndVisible();
  EXPECT_FALSE(window->isHidden());
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(app->keyWindow(), window);
}

TEST_F(ApplicationTest, SendEventGoesThroughTheApplicationClassMethodTable) {
  auto window = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
  std::vector<std::string> seen;
  window->setEventHandler([&](const std::shared_ptr<Event>&) { seen.push_back("window"); });

  Runtime& rt = world.process().runtime();
  const Imp original = rt.getMethod("UIApplication", Application::kSendEventSelector);
  rt.setImplementation("UIApplication", Application::kSendEventSelector,
                       Imp::make(std::function<Application::SendEventSig>(
                           [&, original](Object* self, const std::shared_ptr<Event>& event) {
                             seen.push_back("replacement");
                             (*original.as<Application::SendEventSig>())(self, event);
                           })));

  auto event = app->touchesEvent();
  TouchSynthesis::refillTouchesEvent(*event, {TouchSynthesis::touchAtPoint(window, {5, 5})});
  app->sendEvent(event);
  EXPECT_EQ(seen, (std::vector<std::string>{"replacement", "window"}));
}

TEST_F(ApplicationTest, TouchesGoToTheirWindowsOnceEachAndOtherEventsToTheKeyWindow) {
  auto game = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
  auto overlay = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
  overlay->makeKeyAndVisible();
  std::vector<std::string> seen;
  game->setEventHandler(
      [&](const std::shared_ptr<Event>& e) { seen.push_back("game " + std::to_string(e->allTouches().size())); });
  overlay->setEventHandler([&](const std::shared_ptr<Event>& e) {
    seen.push_back(e->type() == EventType::Touches ? "overlay touches" : "overlay other");
  });

  auto event = app->touchesEvent();
  TouchSynthesis::refillTouchesEvent(
      *event, {TouchSynthesis::touchAtPoint(game, {1, 1}), TouchSynthesis::touchAtPoint(game, {2, 2})});
  app->sendEvent(event);
  app->sendEvent(std::make_shared<Event>(EventType::Motion));
  EXPECT_EQ(seen, (std::vector<std::string>{"game 2", "overlay other"}));
}

TEST_F(ApplicationTest, WhileIgnoringInteractionNoWindowHearsTouchesUntilEveryBeginHasItsEnd) {
  auto game = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
  game->makeKeyAndVisible();
  int touches = 0, others = 0;
  game->setEventHandler(
      [&](const std::shared_ptr<Event>& e) { ++(e->type() == EventType::Touches ? touches : others); });
  const auto tap = [&] {
    auto event = app->touchesEvent();
    TouchSynthesis::refillTouchesEvent(*event, {TouchSynthesis::touchAtPoint(game, {1, 1})});
    app->sendEvent(event);
    app->sendEvent(std::make_shared<Event>(EventType::Motion));
  };
  app->endIgnoringInteractionEvents();  // an end without a begin must not leave a debt
  app->beginIgnoringInteractionEvents();
  app->beginIgnoringInteractionEvents();
  tap();
  app->endIgnoringInteractionEvents();
  tap();
  EXPECT_TRUE(app->isIgnoringInteractionEvents());
  EXPECT_EQ(touches, 0);
  app->endIgnoringInteractionEvents();
  tap();
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(others, 3) << "other events go out all along";
}

TEST_F(ApplicationTest, TheTouchesEventIsOneObjectForTheLifeOfTheApplication) {
  auto event = app->touchesEvent();
  EXPECT_EQ(app->touchesEvent(), event);
  EXPECT_EQ(event->type(), EventType::Touches);
  EXPECT_EQ(event->className(), "UITouchesEvent");
}

TEST_F(ApplicationTest, ARestartedProcessHasAFreshApplication) {
  auto window = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  window->makeKeyAndVisible();
  app->setIdleTimerDisabled(true);
  auto oldEvent = app->touchesEvent();

  world.restartProcess();

  auto fresh = Application::sharedApplication();
  EXPECT_NE(fresh, app);
  EXPECT_TRUE(fresh->windows().empty());
  EXPECT_EQ(fresh->keyWindow(), nullptr);
  EXPECT_FALSE(fresh->isIdleTimerDisabled());
  EXPECT_NE(fresh->touchesEvent(), oldEvent);
}

TEST_F(ApplicationTest, WindowSubclassesKeepTheirOwnRuntimeClassName) {
  ASSERT_TRUE(world.process().runtime().registerClass("GameWindow", "UIWindow"));
  auto plain = std::make_shared<Window>(Rect::make(0, 0, 10, 10));
  auto sub = std::make_shared<Window>(Rect::make(0, 0, 10, 10), "GameWindow");
  EXPECT_TRUE(plain->isMemberOfClass("UIWindow"));
  EXPECT_FALSE(sub->isMemberOfClass("UIWindow"));
  EXPECT_TRUE(sub->isKindOfClass("UIWindow"));
  EXPECT_TRUE(sub->isKindOfClass("UIView"));
}
