#include "VMHelper/actions/VMAction.h"

#include <functional>
#include <string>
#include <vector>

#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "platform/foundation/Timer.h"
#include "support/HostGameTest.h"

using namespace hostgame;

namespace {

// Holds a finger at (300, 200) while its key is down and slides it to
// (320, 200) 50 ms after the press; lifts it on release. Its teardown cancels
// the finger where it is and stops its timer, as every touching action must.
class SlideAction : public VMAction {
 public:
  SlideAction() : VMAction("TestSlideAction") {}

  void processEvent(const std::shared_ptr<VMEvent>& event) override {
    auto* key = dynamic_cast<VMKeyEvent*>(event.get());
    if (!key) return;
    if (key->pressed()) {
      at = {300, 200};
      touch = touchPoint(at, touch, plat::TouchPhase::Began);
      dispatchAfter(50, [this] {
        at = {320, 200};
        touchPoint(at, touch, plat::TouchPhase::Moved);
      });
    } else {
      touchPoint(at, touch, plat::TouchPhase::Ended);
    }
  }

  // Deferred work of every kind the base offers, each beginning a finger.
  void beginLater(const std::string& kind, std::int64_t ms) {
    if (kind == "one-shot delay") dispatchAfter(ms, [this] { tap(); });
    if (kind == "weak-target timer") timer = scheduledTimer(static_cast<double>(ms) / 1000, &SlideAction::onTick, true);
    if (kind == "block timer") {
      // The block form keeps the action alive until the timer is invalidated.
      auto self = std::static_pointer_cast<SlideAction>(shared_from_this());
      timer = plat::Timer::scheduled(static_cast<double>(ms) / 1000, true, [self](plat::Timer&) { self->tap(); });
    }
  }
  void onTick(plat::Timer&) { tap(); }
  void tap() { began.push_back(touchPoint({10, 10}, nullptr, plat::TouchPhase::Began)); }

  using VMAction::dispatchAfter;
  using VMAction::sendOrder;

  void onReleseSelf() override {
    // Deliberately leaves `timer` running: the base must still keep fingers up.
    touchPoint(at, touch, plat::TouchPhase::Cancelled);
  }

  plat::Point at;
  std::shared_ptr<plat::Touch> touch;
  std::shared_ptr<plat::Timer> timer;
  std::vector<std::shared_ptr<plat::Touch>> began;
};

class RecordingOutput : public VMAction::ControllerOutput {
 public:
  explicit RecordingOutput(std::string name) : name_(std::move(name)) {}
  void updateKey(std::int64_t id, bool pressed) override {
    calls.push_back(name_ + " key " + std::to_string(id) + (pressed ? " down" : " up"));
  }
  void updateStick(std::int64_t id, float x, float y) override {
    calls.push_back(name_ + " stick " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  std::vector<std::string> calls;

 private:
  std::string name_;
};

}  // namespace

class VMActionTest : public HostGameTest {
 protected:
  void SetUp() override {
    HostGameTest::SetUp();
    VMAction::registerActionClass(world.process().runtime(), "TestSlideAction");
    action->makeActive();
  }
  std::shared_ptr<SlideAction> action = std::make_shared<SlideAction>();
};

TEST_F(VMActionTest, BeganMovedEndedReachTheGameWithTheTouchStationaryInRealFingerEvents) {
  action->processEvent(keyEvent(4, true));
  world.advance(0.020);
  const int finger = game.fingerDown({100, 100});
  world.advance(0.030);  // the slide falls due
  world.advance(0.010);
  game.fingerMove(finger, {110, 100});
  world.advance(0.040);
  action->processEvent(keyEvent(4, false));

  EXPECT_EQ(game.events(), (Events{
                               {0, syn, {{1, 300, 200, began}}},
                               {20, sys, {{1, 100, 100, began}, {2, 300, 200, stationary}}},
                               {50, syn, {{1, 320, 200, moved}, {2, 100, 100, stationary}}},
                               {60, sys, {{1, 110, 100, moved}, {2, 320, 200, stationary}}},
                               {100, syn, {{1, 320, 200, ended}, {2, 110, 100, stationary}}},
                           }));
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}

TEST_F(VMActionTest, DeferredWorkOfAReleasedActionNeverBeginsATouch) {
  for (const std::string kind : {"one-shot delay", "weak-target timer", "block timer"}) {
    SCOPED_TRACE(kind);
    auto subject = std::make_shared<SlideAction>();
    game.clearEvents();
    subject->beginLater(kind, 100);
    world.advance(0.050);
    subject->releseSelf();
    auto keep = subject;  // as a pending block would
    world.advance(0.300);

    EXPECT_EQ(game.events(), (Events{})) << "the cancel of an untouched action resends nothing here";
    EXPECT_EQ(subject->began.size(), kind == "one-shot delay" ? 1u : 3u) << "the work itself still ran";
    for (const auto& t : subject->began) EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
    if (subject->timer) subject->timer->invalidate();
  }
}

TEST_F(VMActionTest, AReleasedActionStillEndsWhatItHeldAndLaterPhasesOnlyResend) {
  auto other = std::make_shared<SlideAction>();
  other->tap();  // another action's finger at (10, 10)
  action->processEvent(keyEvent(4, true));
  world.advance(0.010);
  game.clearEvents();

  action->releseSelf();  // cancels at (300, 200); the slide 40 ms later moves a finger that is gone
  world.advance(0.100);
  action->processEvent(keyEvent(4, false));

  EXPECT_EQ(game.events(), (Events{
                               {10, syn, {{1, 10, 10, stationary}, {2, 300, 200, cancelled}}},
                               {50, syn, {{1, 10, 10, stationary}}},
                               {110, syn, {{1, 10, 10, stationary}}},
                           }));
  EXPECT_EQ(VMTouchCenter::shareInstance()->allTouch().size(), 1u);
}

TEST_F(VMActionTest, AnActionReleasedBeforeItEverTouchedOnlyResendsTheOthers) {
  auto other = std::make_shared<SlideAction>();
  other->tap();
  game.clearEvents();
  action->releseSelf();
  EXPECT_EQ(game.events(), (Events{{0, syn, {{1, 10, 10, stationary}}}}));
  EXPECT_TRUE(action->isReleased());
}

TEST_F(VMActionTest, AOneShotDelayKeepsItsActionAliveUntilItHasRun) {
  std::weak_ptr<SlideAction> watch = action;
  bool ran = false;
  action->dispatchAfter(100, [&ran] { ran = true; });
  action->releseSelf();
  action.reset();
  world.advance(0.099);
  EXPECT_FALSE(watch.expired());
  world.advance(0.001);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(watch.expired());
}

TEST_F(VMActionTest, AnOrderGoesToTheDelegateWhileItLivesAndNowhereAfter) {
  EXPECT_EQ(action->permissions(), 1);
  auto delegate = std::make_shared<RecordingDelegate>();
  action->setDelegate(delegate);
  action->sendOrder(VMActionOrder::kFpsViewMode, "onOrOff", true);
  action->dispatchAfter(100, [a = action.get()] { a->sendOrder(VMActionOrder::kRetouchFPSPoint); });
  world.advance(0.050);
  auto recorded = delegate->messages;
  delegate.reset();  // the layout is replaced: the virtual device goes
  world.advance(0.100);

  EXPECT_EQ(action->delegate(), nullptr) << "held weakly";
  EXPECT_EQ(recorded, (std::vector<plat::Json>{
                          plat::Json::parse(R"({"orders":[{"name":"fpsViewMode","onOrOff":true}]})"),
                      }));
}

TEST_F(VMActionTest, ControllerUpdatesGoToWhateverEmulatedControllerIsPluggedIn) {
  action->updateMFIKey(3, true);  // nothing plugged in: goes nowhere
  auto mfi = std::make_shared<RecordingOutput>("mfi");
  auto gs = std::make_shared<RecordingOutput>("gs");
  VMAction::setMFIOutput(mfi);
  VMAction::setGSOutput(gs);
  action->updateMFIKey(0, true);
  action->updateMFIStick(1, 0.5f, -0.25f);
  action->updateGSKey(16, false);
  action->updateGSStick(0, -1.0f, 0.0f);
  EXPECT_EQ(mfi->calls, (std::vector<std::string>{"mfi key 0 down", "mfi stick 1 0.500000 -0.250000"}));
  EXPECT_EQ(gs->calls, (std::vector<std::string>{"gs key 16 up", "gs stick 0 -1.000000 0.000000"}));
}

TEST_F(VMActionTest, AReleasedActionSendsNoOrderEvenWhileItsDeviceLivesOn) {
  // A controller that connects makes the device compile its layout again: the
  // old actions are released but the device stays their delegate, and an order
  // of theirs falling due then would reach the new layout's actions.
  auto delegate = std::make_shared<RecordingDelegate>();
  action->setDelegate(delegate);
  action->dispatchAfter(30, [a = action.get()] { a->sendOrder(VMActionOrder::kRetouchFPSPoint); });
  action->releseSelf();
  action->sendOrder(VMActionOrder::kDidOpenBackPack);
  world.advance(0.100);

  EXPECT_EQ(delegate->messages, std::vector<plat::Json>{});
}
