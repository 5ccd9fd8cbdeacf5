#include "VMFakeTouch/VMTouchCenter.h"

#include "VMFakeTouch/VMSysTouchHook.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Log.h"
#include "platform/touch/Touch.h"
#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/HostGameTest.h"

using namespace hostgame;

class VMTouchCenterTest : public HostGameTest {
 protected:
  void SetUp() override {
    HostGameTest::SetUp();
    center = VMTouchCenter::shareInstance();
  }
  std::shared_ptr<plat::Touch> phase(plat::TouchPhase p, plat::Point at,
                                     const std::shared_ptr<plat::Touch>& t = nullptr) {
    return center->touch(p, at, t);
  }

  std::shared_ptr<VMTouchCenter> center;
};

TEST_F(VMTouchCenterTest, ARealFingerComesFirstInSystemEventsAndSecondInSynthesizedOnes) {
  const int finger = game.fingerDown({100, 100});
  world.advance(0.010);
  auto touch = phase(began, {300, 200});
  world.advance(0.010);
  game.fingerMove(finger, {110, 100});
  world.advance(0.010);
  phase(moved, {310, 200}, touch);

  EXPECT_EQ(game.events(), (Events{
                               {0, sys, {{1, 100, 100, began}}},
                               {10, syn, {{1, 300, 200, began}, {2, 100, 100, stationary}}},
                               {20, sys, {{1, 110, 100, moved}, {2, 300, 200, stationary}}},
                               {30, syn, {{1, 310, 200, moved}, {2, 110, 100, stationary}}},
                           }));
}

TEST_F(VMTouchCenterTest, ATouchBegunWhileThePlayersFingerIsDeliveredIsTheLibrarysInEveryEvent) {
  // A tap on a window of the library's (the editor's close button) puts the
  // layout's held fingers down on the game before the system's delivery of
  // that tap is over; the player's finger rides along while it is down.
  struct Case {
    plat::TouchPhase when;
    Events seen;
  };
  const Case cases[] = {
      {began, {{0, syn, {{1, 300, 200, began}}}, {0, sys, {{2, 300, 200, stationary}}}}},
      {ended, {{0, syn, {{1, 300, 200, began}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::touchPhaseName(c.when));
    auto corner = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 200, 100));
    corner->setWindowLevel(plat::kWindowLevelAlert);
    corner->setHidden(false);
    bool put = false;
    corner->setEventHandler([&](const std::shared_ptr<plat::Event>& e) {
      const auto& first = e->allTouches().front();
      if (put || first->window() != corner || first->phase() != c.when) return;
      put = true;
      phase(began, {300, 200});
    });

    game.fingerUp(game.fingerDown({50, 50}));

    EXPECT_EQ(game.events(), c.seen);
    ASSERT_EQ(game.touchesDown().size(), 1u);
    EXPECT_EQ(game.touchesDown().front().origin, syn);
    center->releaseAllTouch();
    game.clearEvents();
  }
}

TEST_F(VMTouchCenterTest, ATapWhoseHandlerLiftsTheLibrarysTouchesCancelsEachOnceWithNothingAfter) {
  // The floating ball's tap opens the editor, which lets go of the layout's
  // fingers while the system is still delivering the tap: the game, whose
  // window comes after the ball's in that event, must not get the cancel
  // again, nor a touch it was never told began.
  auto ball = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 200, 100));
  ball->setWindowLevel(plat::kWindowLevelAlert);
  ball->setHidden(false);
  ball->setEventHandler([&](const std::shared_ptr<plat::Event>& e) {
    for (const auto& touch : e->allTouches())
      if (touch->window() == ball && touch->phase() == ended) center->releaseAllTouch();
  });
  const int tap = game.fingerDown({50, 50});
  phase(began, {300, 200});
  game.fingerDown({400, 300});  // the player's own finger on the game stays down
  game.clearEvents();

  game.fingerUp(tap);

  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 1, 1, cancelled}, {2, 400, 300, stationary}}}}));
  EXPECT_TRUE(center->isAllTouchReleased());
  // Later events of either origin carry the player's finger alone.
  phase(began, {310, 210});
  EXPECT_EQ(game.events().back(), (DeliveredEvent{0, syn, {{1, 310, 210, began}, {2, 400, 300, stationary}}}));
}

TEST_F(VMTouchCenterTest, AFingerLiftedFromTheGameInTheTapsOwnEventStillReachesTheGameOnce) {
  // Two fingers lift at once, one from the ball, one from the game: the
  // library's send from within the ball's turn must not cost the game the
  // other finger's end, which would leave it down for good.
  auto ball = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 200, 100));
  ball->setWindowLevel(plat::kWindowLevelAlert);
  ball->setHidden(false);
  ball->setEventHandler([&](const std::shared_ptr<plat::Event>& e) {
    if (e->allTouches().front()->phase() == ended) center->releaseAllTouch();
  });
  phase(began, {300, 200});
  auto app = plat::Application::sharedApplication();
  auto event = app->touchesEvent();
  auto onBall = plat::TouchSynthesis::touchAtPoint(ball, {50, 50});
  auto onGame = plat::TouchSynthesis::touchAtPoint(game.mainWindow(), {400, 300});
  plat::TouchSynthesis::refillTouchesEvent(*event, {onBall, onGame});
  app->sendEvent(event);
  game.clearEvents();

  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*onBall, ended);
  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*onGame, ended);
  plat::TouchSynthesis::refillTouchesEvent(*event, {onBall, onGame});
  app->sendEvent(event);

  // Sent by the test, not through the game's system side: the game counts both synthesized.
  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 1, 1, cancelled}}}, {0, syn, {{2, 400, 300, ended}}}}));
  EXPECT_EQ(game.touchesDownCount(), 0u);
}

TEST_F(VMTouchCenterTest, AnEndedTouchIsSentOnceAndIsAbsentFromEveryLaterEventOfEitherOrigin) {
  auto touch = phase(began, {300, 200});
  phase(ended, {300, 200}, touch);
  const int finger = game.fingerDown({100, 100});
  game.fingerUp(finger);
  phase(began, {50, 60});

  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 300, 200, began}}},
                               {0, syn, {{1, 300, 200, ended}}},
                               {0, sys, {{1, 100, 100, began}}},
                               {0, sys, {{1, 100, 100, ended}}},
                               {0, syn, {{1, 50, 60, began}}},
                           }));
  EXPECT_EQ(center->allTouch().size(), 1u);
}

TEST_F(VMTouchCenterTest, ANewFingerNeverTakesATouchObjectSomebodyStillHolds) {
  // The action keeps its ended touch until its next press, and the game may
  // keep any touch it was given.
  auto first = phase(began, {300, 200});
  phase(ended, {300, 200}, first);
  auto second = phase(began, {310, 200});
  phase(ended, {310, 200}, second);
  auto third = phase(began, {320, 200});

  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(third->phase(), stationary) << "delivered as began";
  EXPECT_EQ(first->phase(), ended) << "a touch still held is left as it was";
  EXPECT_EQ(third->locationInWindow(), (plat::Point{320, 200}));
  EXPECT_EQ(third->previousLocationInWindow(), (plat::Point{320, 200}));

  // Once nobody holds the first one, a new finger may begin in it, as new.
  const plat::Touch* firstObject = first.get();
  first.reset();
  phase(ended, {320, 200}, third);
  auto fourth = phase(began, {330, 210});
  EXPECT_EQ(fourth.get(), firstObject);
  EXPECT_EQ(fourth->phase(), stationary);
  EXPECT_EQ(fourth->tapCount(), 1);
  EXPECT_EQ(fourth->previousLocationInWindow(), (plat::Point{330, 210}));
  EXPECT_EQ(game.events().back(), (sim::DeliveredEvent{0, syn, {{1, 330, 210, began}}}));
}

TEST_F(VMTouchCenterTest, ReleasingAllCancelsEveryTouchAtOneOneWithOneEventEach) {
  phase(began, {10, 10});
  phase(began, {20, 20});
  phase(began, {30, 30});
  game.clearEvents();

  center->releaseAllTouch();

  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 1, 1, cancelled}, {2, 20, 20, stationary}, {3, 30, 30, stationary}}},
                               {0, syn, {{1, 1, 1, cancelled}, {2, 30, 30, stationary}}},
                               {0, syn, {{1, 1, 1, cancelled}}},
                           }));
  EXPECT_TRUE(center->isAllTouchReleased());
}

TEST_F(VMTouchCenterTest, ACancelWithoutATouchOnlyResendsTheOthersAndAnswersNothing) {
  phase(began, {10, 10});
  game.clearEvents();
  EXPECT_EQ(phase(cancelled, {0, 0}, nullptr), nullptr);
  // A number that is no phase is treated the same way.
  auto touch = center->allTouch().front();
  EXPECT_EQ(phase(plat::fromCode<plat::TouchPhase>(9), {70, 70}, touch), touch);
  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 10, 10, stationary}}},
                               {0, syn, {{1, 10, 10, stationary}}},
                           }));
  EXPECT_FALSE(center->isAllTouchReleased());
}

TEST_F(VMTouchCenterTest, ATouchBeyondTheCapIsRefusedWithOneLogLineAndSendsNothingUntilOneLifts) {
  std::vector<std::shared_ptr<plat::Touch>> down;
  for (std::size_t i = 0; i < VMTouchCenter::kMaxTouchesDown; ++i) down.push_back(phase(began, {10, 10}));
  const std::size_t sent = game.events().size();
  plat::LogCapture log;

  EXPECT_EQ(phase(began, {20, 20}), nullptr);
  EXPECT_EQ(game.events().size(), sent);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"VMTouchCenter: 64 touches are down already; a new one is refused"}));
  EXPECT_EQ(center->allTouch().size(), VMTouchCenter::kMaxTouchesDown);

  phase(ended, {10, 10}, down.front());
  auto again = phase(began, {30, 30});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(game.events().back().touches.back(), (DeliveredTouch{64, 30, 30, began}));
}

TEST_F(VMTouchCenterTest, EventsWithoutTouchesPassUnchangedAndKeepTheRealTouches) {
  auto touch = phase(began, {300, 200});
  game.fingerDown({100, 100});
  game.clearEvents();

  game.sendSystemEvent(plat::EventType::Motion);
  phase(moved, {301, 200}, touch);

  EXPECT_EQ(game.otherEvents(), (std::vector<plat::EventType>{plat::EventType::Motion}));
  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 301, 200, moved}, {2, 100, 100, stationary}}}}));
}

TEST_F(VMTouchCenterTest, TheMergeIsInstalledOnceAndAgainInEveryNewProcess) {
  hookSysTouch();  // a second installation must not undo the exchange
  phase(began, {300, 200});
  game.fingerDown({100, 100});
  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 300, 200, began}}},
                               {0, sys, {{1, 100, 100, began}, {2, 300, 200, stationary}}},
                           }));

  world.restartProcess();
  game.launch();
  game.clearEvents();
  EXPECT_FALSE(world.process().runtime().respondsTo("UIApplication", kSendEventSelfcallSelector));
  auto fresh = VMTouchCenter::shareInstance();
  EXPECT_NE(fresh, center);
  EXPECT_TRUE(fresh->isAllTouchReleased());
  fresh->touch(began, {1, 2}, nullptr);
  game.fingerDown({3, 4});
  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 1, 2, began}}},
                               {0, sys, {{1, 3, 4, began}, {2, 1, 2, stationary}}},
                           }));
}

TEST_F(VMTouchCenterTest, ATouchesEventSentAgainWithoutARefillIsRefilledByTheMerge) {
  auto app = plat::Application::sharedApplication();
  auto event = app->touchesEvent();
  auto touch = plat::TouchSynthesis::touchAtPoint(game.mainWindow(), {100, 100});
  plat::TouchSynthesis::refillTouchesEvent(*event, {touch});
  app->sendEvent(event);
  ASSERT_NE(event->hidEvent(), nullptr);
  EXPECT_EQ(event->hidEvent()->fingers, (std::vector<plat::DigitizerFinger>{{1, {100, 100}, true}}));

  // The finger moves and lifts, and the same event goes again as it is.
  world.advance(0.010);
  plat::TouchSynthesis::setLocationInWindow(*touch, {120, 100});
  plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*touch, ended);
  app->sendEvent(event);

  EXPECT_EQ(event->hidEvent()->fingers, (std::vector<plat::DigitizerFinger>{{1, {120, 100}, false}}));
  EXPECT_DOUBLE_EQ(event->timestamp(), world.clock().uptime());
  // Sent by the test, not through the game's system side: the game counts them synthesized.
  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 100, 100, began}}}, {10, syn, {{1, 120, 100, ended}}}}));
}

class VMTouchCenterWindowTest : public WorldTest {
 protected:
  std::shared_ptr<plat::Window> window(plat::Rect frame, const char* cls = "UIWindow", bool visible = true) {
    auto w = std::make_shared<plat::Window>(frame, cls);
    if (visible) w->setHidden(false);
    windows.push_back(w);
    return w;
  }
  void SetUp() override { world.process().runtime().registerClass("VMNoStateBarWindow", "UIWindow"); }

  const plat::Rect full = plat::Screen::mainScreen()->bounds();
  std::vector<std::shared_ptr<plat::Window>> windows;
};

TEST_F(VMTouchCenterWindowTest, TheTouchWindowIsTheFirstVisibleFullScreenPlainWindow) {
  auto key = window(full, "VMNoStateBarWindow");
  key->makeKeyAndVisible();
  window(full, "UIWindow", false);           // hidden
  window(plat::Rect::make(0, 0, 400, 300));  // not the whole screen
  auto above = window(full);
  above->setWindowLevel(plat::kWindowLevelAlert);
  auto chosen = window(full);
  EXPECT_EQ(VMTouchCenter::shareInstance()->windowToTouch(), chosen) << "window order goes by level first";
  chosen.reset();
  windows.pop_back();
  EXPECT_EQ(VMTouchCenter::shareInstance()->windowToTouch(), above);
}

TEST_F(VMTouchCenterWindowTest, WithoutAPlainFullScreenWindowTheKeyWindowIsTouched) {
  auto key = window(full, "VMNoStateBarWindow");
  key->makeKeyAndVisible();
  EXPECT_EQ(VMTouchCenter::shareInstance()->windowToTouch(), key);
}

TEST_F(VMTouchCenterWindowTest, WithNoWindowAtAllATouchReachesNobodyButIsStillReleased) {
  auto center = VMTouchCenter::shareInstance();
  auto touch = center->touch(began, {5, 5}, nullptr);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->window(), nullptr);
  center->releaseAllTouch();
  EXPECT_TRUE(center->isAllTouchReleased());
}

class VMTouchCenterSubclassedGameTest : public WorldTest {
 protected:
  void SetUp() override { game.launch(); }
  sim::HostGame game{world, {.mainWindowClass = "GameWindow"}};
};

TEST_F(VMTouchCenterSubclassedGameTest, WhenTheGamesMainWindowIsASubclassTheKeyWindowIsTouched) {
  auto center = VMTouchCenter::shareInstance();
  EXPECT_EQ(center->windowToTouch(), game.mainWindow());
  center->touch(began, {300, 200}, nullptr);
  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 300, 200, began}}}}));
}
