// The system game-controller model, driven through the system controller's
// profiles on the virtual clock: the handlers run one main-queue turn after
// a control moves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/MFIController.h"
#include "platform/gc/GCController.h"
#include "platform/gc/GCGamepad.h"
#include "support/WorldTest.h"

namespace {

using plat::gc::GCController;
using plat::gc::GCGamepadProfiles;

class MFIControllerTest : public WorldTest {
 protected:
  std::shared_ptr<GCController> pad = std::make_shared<GCController>("Nimbus Pad");
  std::shared_ptr<MFIController> model = MFIController::create();
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();

  void SetUp() override {
    GCController::loadFramework();
    model->setDelegate(log);
    model->setMfiController(pad);
  }
  plat::gc::GCExtendedGamepad& controls() { return GCGamepadProfiles::of(*pad).extendedGamepad(); }
  void step(const std::function<void()>& move) {
    move();
    world.runUntilIdle();
  }
  // The events of the steps, from an empty log.
  std::vector<std::string> play(const std::vector<std::function<void()>>& steps) {
    log->events.clear();
    for (const auto& move : steps) step(move);
    return log->events;
  }
};

TEST_F(MFIControllerTest, TakesTheVendorNameAndStampsItsEvents) {
  EXPECT_EQ(model->controllerName(), "Nimbus Pad");
  EXPECT_EQ(model->connectType(), "MFI");
  step([&] { controls().buttonA.setValue(1); });
  ASSERT_EQ(log->deviceIds.size(), 1u);
  EXPECT_EQ(log->deviceIds[0], model->uuid());
}

TEST_F(MFIControllerTest, EachControlDrivesItsKeyOrStick) {
  struct ControlCase {
    const char* name;
    std::function<void(plat::gc::GCExtendedGamepad&)> press;
    std::function<void(plat::gc::GCExtendedGamepad&)> release;
    std::vector<std::string> events;
  };
  const std::vector<ControlCase> cases = {
      {"A", [](auto& c) { c.buttonA.setValue(1); }, [](auto& c) { c.buttonA.setValue(0); }, {"key 4 down", "key 4 up"}},
      {"B", [](auto& c) { c.buttonB.setValue(1); }, [](auto& c) { c.buttonB.setValue(0); }, {"key 5 down", "key 5 up"}},
      {"X", [](auto& c) { c.buttonX.setValue(1); }, [](auto& c) { c.buttonX.setValue(0); }, {"key 6 down", "key 6 up"}},
      {"Y", [](auto& c) { c.buttonY.setValue(1); }, [](auto& c) { c.buttonY.setValue(0); }, {"key 7 down", "key 7 up"}},
      {"d-pad up",
       [](auto& c) { c.dpad.setPosition(0, 1); },
       [](auto& c) { c.dpad.setPosition(0, 0); },
       {"key 0 down", "key 0 up"}},
      {"d-pad left",
       [](auto& c) { c.dpad.setPosition(-1, 0); },
       [](auto& c) { c.dpad.setPosition(0, 0); },
       {"key 2 down", "key 2 up"}},
      {"left shoulder",
       [](auto& c) { c.leftShoulder.setValue(1); },
       [](auto& c) { c.leftShoulder.setValue(0); },
       {"key 8 down", "key 8 up"}},
      {"right shoulder",
       [](auto& c) { c.rightShoulder.setValue(1); },
       [](auto& c) { c.rightShoulder.setValue(0); },
       {"key 11 down", "key 11 up"}},
      {"left trigger",
       [](auto& c) { c.leftTrigger.setValue(1); },
       [](auto& c) { c.leftTrigger.setValue(0); },
       {"key 9 down", "key 9 up"}},
      {"right trigger",
       [](auto& c) { c.rightTrigger.setValue(1); },
       [](auto& c) { c.rightTrigger.setValue(0); },
       {"key 12 down", "key 12 up"}},
      // The system's up is the SDK's -y; the direction key comes before its stick event.
      {"left stick up",
       [](auto& c) { c.leftThumbstick.setPosition(0, 1); },
       [](auto& c) { c.leftThumbstick.setPosition(0, 0); },
       {"key 16 down", "stick 0 0.0000 -1.0000", "key 16 up", "stick 0 0.0000 0.0000"}},
      {"right stick left",
       [](auto& c) { c.rightThumbstick.setPosition(-1, 0); },
       [](auto& c) { c.rightThumbstick.setPosition(0, 0); },
       {"key 22 down", "stick 1 -1.0000 0.0000", "key 22 up", "stick 1 0.0000 0.0000"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(play({[&] { c.press(controls()); }, [&] { c.release(controls()); }}), c.events) << c.name;
  }
}

TEST_F(MFIControllerTest, StickDirectionKeysFollowTheAngleAndKeepThemOnTheDiagonals) {
  auto& stick = controls().leftThumbstick;
  const double rad = 45.5 * std::acos(-1.0) / 180.0;
  EXPECT_EQ(play({[&] { stick.setPosition(0, 1); }, [&] { stick.setPosition(1, 0); },
                  // 45.5 degrees truncates to the diagonal: the keys stay.
                  [&] {
                    stick.setPosition(static_cast<float>(0.8 * std::cos(rad)), static_cast<float>(0.8 * std::sin(rad)));
                  },
                  // Inside the 0.05 square: centred, every key released.
                  [&] { stick.setPosition(0.03f, 0.04f); }}),
            (std::vector<std::string>{"key 16 down", "stick 0 0.0000 -1.0000", "key 19 down", "key 16 up",
                                      "stick 0 1.0000 0.0000", "stick 0 0.5607 -0.5706", "key 19 up",
                                      "stick 0 0.0000 0.0000"}));
}

TEST_F(MFIControllerTest, PauseTurnsTheTriggersIntoSelectAndStartForSevenSeconds) {
  EXPECT_EQ(play({[&] { controls().leftTrigger.setValue(1); }, [&] { GCGamepadProfiles::of(*pad).pressPause(); },
                  [&] { controls().leftTrigger.setValue(0); }, [&] { controls().leftTrigger.setValue(1); },
                  [&] { controls().rightTrigger.setValue(1); }}),
            (std::vector<std::string>{"key 9 down", "key 9 up", "key 15 down", "key 14 down"}));
  EXPECT_TRUE(MFIController::exchanged());
  // At 7 s the exchange ends, releasing select and start.
  log->events.clear();
  world.advance(7.0);
  EXPECT_FALSE(MFIController::exchanged());
  EXPECT_EQ(log->events, (std::vector<std::string>{"key 15 up", "key 14 up"}));
}

TEST_F(MFIControllerTest, APausePressEndsTheExchangeAndAnOldTimerEndsALaterOne) {
  std::vector<bool> states;
  // Presses at 0 s, 2 s and 4 s.
  for (int press = 0; press < 3; ++press) {
    if (press > 0) world.advance(2.0);
    step([&] { GCGamepadProfiles::of(*pad).pressPause(); });
    states.push_back(MFIController::exchanged());
  }
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
  world.advance(3.0);  // 7 s after the first press
  EXPECT_FALSE(MFIController::exchanged());
}

TEST_F(MFIControllerTest, TwoControllersShareTheExchange) {
  auto second = std::make_shared<GCController>("Second Pad");
  auto other = MFIController::create();
  other->setDelegate(log);
  other->setMfiController(second);
  step([&] { GCGamepadProfiles::of(*pad).pressPause(); });
  ASSERT_TRUE(MFIController::exchanged());
  // The second model's own elements swap while the flag turns off.
  step([&] { GCGamepadProfiles::of(*second).pressPause(); });
  EXPECT_FALSE(MFIController::exchanged());
  EXPECT_EQ(play({[&] { GCGamepadProfiles::of(*second).extendedGamepad().leftTrigger.setValue(1); }}),
            std::vector<std::string>{"key 15 down"});
}

TEST_F(MFIControllerTest, HandlersComeBackEvery20SecondsAfterTheGameReplacedThem) {
  controls().buttonA.setValueChangedHandler(nullptr);
  EXPECT_TRUE(play({[&] { controls().buttonA.setValue(1); }}).empty());
  world.advance(MFIController::kReinstallInterval);
  EXPECT_EQ(play({[&] { controls().buttonA.setValue(0); }, [&] { controls().buttonA.setValue(1); }}),
            std::vector<std::string>{"key 4 down"});
}

TEST_F(MFIControllerTest, TheControllerKeepsItsModelAndTakesItAlongWhenItGoes) {
  const std::weak_ptr<MFIController> held = model;
  model.reset();
  EXPECT_FALSE(held.expired());  // the handlers hold it
  pad.reset();
  EXPECT_TRUE(held.expired());
}

}  // namespace
