#include "support/HostGameTest.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using namespace hostgame;

TEST_F(HostGameTest, MainWindowIsAPlainKeyWindowOverTheWholeScreen) {
  auto window = game.mainWindow();
  EXPECT_TRUE(window->isMemberOfClass("UIWindow"));
  EXPECT_EQ(window->bounds(), plat::Screen::mainScreen()->bounds());
  EXPECT_FALSE(window->isHidden());
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), window);
}

TEST_F(HostGameTest, PlayerFingersReachTheGameAsSystemEventsWithTheOthersStationary) {
  const int a = game.fingerDown({100, 100});
  world.advance(0.010);
  const int b = game.fingerDown({200, 150});
  world.advance(0.010);
  game.fingerMove(a, {110, 105});
  world.advance(0.010);
  game.fingerUp(b);
  world.advance(0.010);
  game.fingerCancel(a);
  game.fingerMove(b, {1, 1});  // already lifted: nothing

  EXPECT_EQ(game.events(), (Events{
                               {0, sys, {{1, 100, 100, began}}},
                               {10, sys, {{1, 100, 100, stationary}, {2, 200, 150, began}}},
                               {20, sys, {{1, 110, 105, moved}, {2, 200, 150, stationary}}},
                               {30, sys, {{1, 110, 105, stationary}, {2, 200, 150, ended}}},
                               {40, sys, {{1, 110, 105, cancelled}}},
                           }));
}

TEST_F(HostGameTest, EachRecordedEventPrintsAsOneJsonLine) {
  const DeliveredEvent event{50, syn, {{1, 300, 200, began}, {2, 10.5, 20, stationary}}};
  EXPECT_EQ(event.toJson(), R"({"t":50.0,"origin":"synth","touches":[{"finger":1,"x":300.0,"y":200.0,"phase":"began"},)"
                            R"({"finger":2,"x":10.5,"y":20.0,"phase":"stationary"}]})");
  game.fingerDown({1, 2});
  EXPECT_EQ(game.trace(),
            std::vector<std::string>{
                R"({"t":0.0,"origin":"system","touches":[{"finger":1,"x":1.0,"y":2.0,"phase":"began"}]})"});
}

TEST_F(HostGameTest, EventsWithoutTouchesAreKeptApart) {
  game.sendSystemEvent(plat::EventType::Motion);
  game.sendSystemEvent(plat::EventType::Presses);
  EXPECT_TRUE(game.events().empty());
  EXPECT_EQ(game.otherEvents(), (std::vector<plat::EventType>{plat::EventType::Motion, plat::EventType::Presses}));
}

TEST_F(HostGameTest, LaunchPostsTheLaunchNotificationsAndRelaunchesAfterARestart) {
  std::vector<std::string> names;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "", nullptr, [&](const plat::Notification& n) { names.push_back(n.name); });
  game.launch();
  EXPECT_EQ(names, (std::vector<std::string>{plat::Application::kDidFinishLaunchingNotification,
                                             plat::Application::kDidBecomeActiveNotification}));
  token.reset();

  world.restartProcess();
  EXPECT_TRUE(plat::Application::sharedApplication()->windows().empty());
  game.launch();
  EXPECT_EQ(plat::Application::sharedApplication()->windows(),
            (std::vector<std::shared_ptr<plat::Window>>{game.mainWindow()}));
  game.fingerDown({5, 5});
  EXPECT_EQ(game.events().size(), 1u);
}
