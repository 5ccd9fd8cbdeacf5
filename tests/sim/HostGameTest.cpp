#include "support/HostGameTest.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/touch/TouchSynthesis.h"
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

TEST_F(HostGameTest, AFingerBeyondTheCapIsRefusedWithOneLogLineUntilAnotherLifts) {
  std::vector<int> down;
  for (std::size_t i = 0; i < sim::HostGame::kMaxFingersDown; ++i) down.push_back(game.fingerDown({10, 10}));
  const std::size_t sent = game.events().size();
  plat::LogCapture log;

  const int refused = game.fingerDown({20, 20});
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(game.events().size(), sent);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"HostGame: 64 fingers are down already; a new one is refused"}));

  game.fingerUp(down.front());
  EXPECT_NE(game.fingerDown({30, 30}), 0);
  EXPECT_EQ(game.events().back().touches.back(), (DeliveredTouch{64, 30, 30, began}));
}

TEST_F(HostGameTest, EachRecordedEventPrintsAsOneJsonLine) {
  const DeliveredEvent event{50, syn, {{1, 300, 200, began}, {2, 10.5, 20, stationary}}};
  EXPECT_EQ(event.toJson(), R"({"t":50.0,"origin":"synth","touches":[{"finger":1,"x":300.0,"y":200.0,"phase":"began"},)"
                            R"({"finger":2,"x":10.5,"y":20.0,"phase":"stationary"}]})");
  game.fingerDown({1, 2});
  EXPECT_EQ(game.trace(),
            std::vector<std::string>{
                R"({"t":0.0,"origin":"system","touches":[{"finger":1,"x":1.0,"y":2.0,"phase":"began"}]})"});
  const DeliveredEvent numbered{50, sys, {{2, 1, 2, moved, 7}}};
  EXPECT_EQ(numbered.toJson(),
            R"({"t":50.0,"origin":"system","touches":[{"finger":2,"id":7,"x":1.0,"y":2.0,"phase":"moved"}]})");
}

// The library's points are single-precision values: a swipe's x of 300 moved
// by a cosine of -4.4e-8 is the float 300, and 0.7071f is 0.7071, not the
// digits of the double nearest to it. A point beyond a float stays as it is.
TEST_F(HostGameTest, EachPointPrintsAsTheShortestTextOfItsSinglePrecisionValue) {
  const DeliveredEvent swiped{330, syn, {{1, 299.9999997814431, static_cast<double>(0.7071f), moved}}};
  EXPECT_EQ(swiped.toJson(),
            R"({"t":330.0,"origin":"synth","touches":[{"finger":1,"x":300.0,"y":0.7071,"phase":"moved"}]})");
  const DeliveredEvent far{0, syn, {{1, 1e300, -0.1, moved}}};
  EXPECT_EQ(far.toJson(), R"({"t":0.0,"origin":"synth","touches":[{"finger":1,"x":1e+300,"y":-0.1,"phase":"moved"}]})");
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

// A game that numbers its touches and hands each event on; synthesized
// touches are sent the way the library sends them, without the library.
class NumberingHostGameTest : public WorldTest {
 protected:
  void SetUp() override { game.launch(); }

  std::shared_ptr<plat::Touch> synthDown(plat::Point at) {
    return plat::TouchSynthesis::touchAtPoint(game.mainWindow(), at);
  }
  static void sendSynth(const std::vector<std::shared_ptr<plat::Touch>>& touches) {
    auto app = plat::Application::sharedApplication();
    auto event = app->touchesEvent();
    plat::TouchSynthesis::refillTouchesEvent(*event, touches);
    app->sendEvent(event);
    for (const auto& touch : touches)
      if (touch->isDown()) touch->setPhase(plat::TouchPhase::Stationary);
  }

  std::vector<DeliveredEvent> handedOn;
  sim::HostGame game{
      world, {.numberTouches = true, .onTouchesEvent = [this](const DeliveredEvent& e) { handedOn.push_back(e); }}};
};

TEST_F(NumberingHostGameTest, ATouchKeepsItsIdFromBeganToItsEndWhileItsIndexFollowsTheEvent) {
  const int a = game.fingerDown({10, 10});
  auto s = synthDown({50, 60});
  sendSynth({s});
  auto t = synthDown({70, 80});
  sendSynth({t, s});
  game.fingerUp(a);
  game.fingerDown({20, 20});
  plat::TouchSynthesis::setLocationInWindow(*s, {55, 60});
  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*s, moved);
  sendSynth({s, t});
  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*t, cancelled);
  sendSynth({t});

  EXPECT_EQ(game.events(), (Events{
                               {0, sys, {{1, 10, 10, began, 1}}},
                               {0, syn, {{1, 50, 60, began, 2}}},
                               {0, syn, {{1, 70, 80, began, 3}, {2, 50, 60, stationary, 2}}},
                               {0, sys, {{1, 10, 10, ended, 1}}},
                               {0, sys, {{1, 20, 20, began, 4}}},  // an ended touch's id is not given again
                               {0, syn, {{1, 55, 60, moved, 2}, {2, 70, 80, stationary, 3}}},
                               {0, syn, {{1, 70, 80, cancelled, 3}}},
                           }));
  EXPECT_EQ(handedOn, game.events());
  EXPECT_EQ(game.touchesDown(), (std::vector<sim::HeldTouch>{{2, syn, {55, 60}}, {4, sys, {20, 20}}}));
}

TEST_F(NumberingHostGameTest, TouchesSentWhileThePlayersFingerIsDeliveredAreStillTheLibrarys) {
  // A window of the library's over the corner takes the player's tap, and as
  // the finger lifts it puts a finger down on the game.
  auto corner = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 200, 100));
  corner->setWindowLevel(plat::kWindowLevelAlert);
  corner->setHidden(false);
  std::shared_ptr<plat::Touch> put;
  corner->setEventHandler([&](const std::shared_ptr<plat::Event>& e) {
    if (put || e->allTouches().front()->phase() != ended) return;
    put = synthDown({300, 200});
    sendSynth({put});
  });

  game.fingerUp(game.fingerDown({50, 50}));
  const int other = game.fingerDown({400, 300});

  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 300, 200, began, 1}}}, {0, sys, {{1, 400, 300, began, 2}}}}))
      << "the game's own window hears only its own touches";
  EXPECT_EQ(game.touchesDown(), (std::vector<sim::HeldTouch>{{1, syn, {300, 200}}, {2, sys, {400, 300}}}));
  game.fingerUp(other);
}

TEST_F(NumberingHostGameTest, ARelaunchedGameKnowsOfNoTouchDown) {
  game.fingerDown({10, 10});
  sendSynth({synthDown({50, 60})});
  ASSERT_EQ(game.touchesDownCount(), 2u);

  world.restartProcess();
  game.launch();
  EXPECT_EQ(game.touchesDown(), std::vector<sim::HeldTouch>{});
}

TEST(HostGameKeepingNothingTest, HandsEachEventOnAndKeepsNone) {
  plat::World world;
  std::vector<std::string> handedOn;
  sim::HostGame game(
      world, {.keepEvents = false, .onTouchesEvent = [&](const DeliveredEvent& e) { handedOn.push_back(e.toJson()); }});
  game.launch();
  const int a = game.fingerDown({1, 2});
  game.sendSystemEvent(plat::EventType::Motion);
  game.fingerUp(a);

  EXPECT_EQ(handedOn, (std::vector<std::string>{
                          R"({"t":0.0,"origin":"system","touches":[{"finger":1,"x":1.0,"y":2.0,"phase":"began"}]})",
                          R"({"t":0.0,"origin":"system","touches":[{"finger":1,"x":1.0,"y":2.0,"phase":"ended"}]})"}));
  EXPECT_TRUE(game.events().empty());
  EXPECT_TRUE(game.otherEvents().empty());
  EXPECT_EQ(game.touchesDownCount(), 0u);
}
