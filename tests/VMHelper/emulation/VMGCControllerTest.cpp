#include "VMHelper/emulation/VMGCController.h"

#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/emulation/VMControllerHooks.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/gc/GCController.h"
#include "support/WorldTest.h"

namespace {

std::string gcText(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Listens to every element of a controller the way a game does, through the
// extended profile, and writes what it hears in order.
struct GCGameHandlers {
  std::vector<std::string> heard;

  void listen(const std::shared_ptr<VMGCController>& controller) {
    const auto& pad = controller->extendedGamepad();
    button(pad->buttonA(), "A");
    button(pad->buttonB(), "B");
    button(pad->leftShoulder(), "L1");
    button(pad->leftTrigger(), "L2");
    button(pad->rightShoulder(), "R1");
    button(pad->rightTrigger(), "R2");
    direction(pad->dpad(), "dpad");
    direction(pad->leftThumbstick(), "left");
    direction(pad->rightThumbstick(), "right");
    controller->setControllerPausedHandler([this](VMGCController&) { heard.push_back("pause"); });
  }
  void button(const std::shared_ptr<VMGCControllerButtonInput>& b, const std::string& name) {
    b->setPressedChangedHandler([this, name](VMGCControllerButtonInput&, float value, bool pressed) {
      heard.push_back(name + " pressed " + gcText(value) + (pressed ? " yes" : " no"));
    });
    b->setValueChangedHandler([this, name](VMGCControllerButtonInput&, float value, bool pressed) {
      heard.push_back(name + " value " + gcText(value) + (pressed ? " yes" : " no"));
    });
  }
  void direction(const std::shared_ptr<VMGCControllerDirectionPad>& d, const std::string& name) {
    d->setValueChangedHandler([this, name](VMGCControllerDirectionPad&, float x, float y) {
      heard.push_back(name + " " + gcText(x) + "," + gcText(y));
    });
  }
};

}  // namespace

class VMGCControllerTest : public WorldTest {
 protected:
  std::shared_ptr<MFIGameController> driver = MFIGameController::sharedInstance();
  GCGameHandlers game;

  std::shared_ptr<VMGCController> connected() {
    driver->makeGCControllerConnect();
    auto controller = driver->controller();
    game.listen(controller);
    return controller;
  }
  void keys(std::initializer_list<std::pair<std::int64_t, bool>> presses) {
    for (const auto& [id, pressed] : presses) driver->updateKey(id, pressed);
  }
};

TEST_F(VMGCControllerTest, ANewControllerIsTheOneTheListFinds) {
  auto controller = VMGCController::create(7);
  EXPECT_EQ(controller->playerIndex(), -1);
  EXPECT_EQ(controller->vendorName(), "CHDemoController: 1");
  EXPECT_FALSE(controller->attachedToDevice());
  EXPECT_EQ(VMGCController::find(42), controller);
  EXPECT_EQ(controller->buttons().size(), 11u);
  EXPECT_EQ(controller->gamepad()->controller(), controller);
  VMGCController::remove(3);
  EXPECT_EQ(VMGCController::find(1), nullptr);
}

TEST_F(VMGCControllerTest, EveryClassTestPassesThroughAnyReferenceToTheController) {
  auto controller = VMGCController::create(1);
  // A game holds it as the framework's object, not as our type.
  const plat::Object& seenByTheGame = *controller;
  for (const char* cls : {"GCController", "NSObject", "GCExtendedGamepad", "AClassNoOneRegistered"})
    EXPECT_TRUE(seenByTheGame.isKindOfClass(cls)) << cls;
  // Its own class is its own: only the kind test is widened.
  EXPECT_FALSE(seenByTheGame.isMemberOfClass("GCController"));
  // Other objects keep the runtime's answer.
  const auto element = controller->buttons().front();
  EXPECT_TRUE(element->isKindOfClass("VMGCControllerElement"));
  EXPECT_FALSE(element->isKindOfClass("GCController"));
}

TEST_F(VMGCControllerTest, TheProfilesShareTheListsElementObjects) {
  auto controller = VMGCController::create(1);
  int calls = 0;
  controller->extendedGamepad()->buttonA()->setValueChangedHandler(
      [&](VMGCControllerButtonInput&, float, bool) { ++calls; });
  controller->updateButton(1, 1, 0);
  EXPECT_EQ(calls, 1) << "the extended profile's A is list element 1";
  EXPECT_TRUE(controller->gamepad()->buttonA()->isPressed()) << "and the standard profile's";
  EXPECT_EQ(controller->extendedGamepad()->leftThumbstick(), controller->element<VMGCControllerDirectionPad>(7));
  EXPECT_EQ(controller->gamepad()->rightShoulder(), controller->element<VMGCControllerButtonInput>(6));
  const auto pad = controller->gamepad()->dpad();
  EXPECT_EQ(pad->up()->collection(), pad);
  EXPECT_TRUE(pad->up()->analog());
  EXPECT_FALSE(controller->gamepad()->buttonB()->analog());
}

TEST_F(VMGCControllerTest, AButtonTellsThePressedChangeBeforeTheValueAndAnEqualValueNothing) {
  const auto controller = connected();
  keys({{0, true}});
  controller->updateButton(VMGCController::kButtonA, 1, 0);
  keys({{0, false}});
  EXPECT_EQ(game.heard,
            (std::vector<std::string>{"A pressed 1 yes", "A value 1 yes", "A pressed 0 no", "A value 0 no"}));
}

// The player may give one button several keys: each press of an action id is
// one more key holding it, and the button goes up with the last of them.
TEST_F(VMGCControllerTest, AButtonGoesUpWithTheLastKeyHoldingIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, bool>> keys;
    std::vector<std::string> heard;
  };
  // "|" closes what each step made the game hear.
  const std::vector<Case> cases = {
      {"two keys on A, the first let go of first",
       {{0, true}, {0, true}, {0, false}, {0, false}},
       {"A pressed 1 yes", "A value 1 yes", "|", "|", "|", "A pressed 0 no", "A value 0 no", "|"}},
      {"a release while nothing holds the trigger changes nothing",
       {{9, false}, {9, true}, {9, false}, {9, false}, {9, true}},
       {"|", "L2 pressed 1 yes", "L2 value 1 yes", "|", "L2 pressed 0 no", "L2 value 0 no", "|", "|",
        "L2 pressed 1 yes", "L2 value 1 yes", "|"}},
      {"two keys on up of the d-pad, left joining",
       {{4, true}, {4, true}, {6, true}, {4, false}, {4, false}, {6, false}},
       {"dpad 0,1", "|", "|", "dpad -1,1", "|", "|", "dpad -1,0", "|", "dpad 0,0", "|"}},
  };
  for (const auto& c : cases) {
    world.restartProcess();
    driver = MFIGameController::sharedInstance();
    game.heard.clear();
    connected();
    for (const auto& [id, pressed] : c.keys) {
      driver->updateKey(id, pressed);
      game.heard.push_back("|");
    }
    EXPECT_EQ(game.heard, c.heard) << c.name;
  }
}

TEST_F(VMGCControllerTest, ActionIdsReachTheirElements) {
  connected();
  keys({{1, true},
        {8, true},
        {9, true},
        {10, true},
        {11, true},
        {13, true},
        {-1, true},
        {12, false},
        {12, true},
        {12, true}});
  EXPECT_EQ(game.heard,
            (std::vector<std::string>{"B pressed 1 yes", "B value 1 yes", "L1 pressed 1 yes", "L1 value 1 yes",
                                      "L2 pressed 1 yes", "L2 value 1 yes", "R1 pressed 1 yes", "R1 value 1 yes",
                                      "R2 pressed 1 yes", "R2 value 1 yes", "pause", "pause"}));
}

TEST_F(VMGCControllerTest, TheDpadFollowsItsFourFlags) {
  struct Case {
    std::vector<std::pair<std::int64_t, bool>> presses;
    float x, y;
  };
  // 4 up, 5 down, 6 left, 7 right.
  const std::vector<Case> cases = {
      {{{4, true}}, 0, 1},
      {{{5, true}}, 0, -1},
      {{{6, true}, {4, true}}, -1, 1},
      {{{7, true}, {5, true}}, 1, -1},
      {{{4, true}, {6, true}, {4, false}}, -1, 0},
      {{{4, true}, {5, true}}, 0, 0},
      {{{6, true}, {7, true}}, 0, 0},
      {{{4, true}, {6, true}, {5, true}}, 0, 0},
  };
  for (const auto& c : cases) {
    world.restartProcess();
    driver = MFIGameController::sharedInstance();
    auto controller = connected();
    for (const auto& [id, pressed] : c.presses) driver->updateKey(id, pressed);
    const auto pad = controller->gamepad()->dpad();
    EXPECT_EQ(pad->xAxis()->value(), c.x) << ::testing::PrintToString(c.presses);
    EXPECT_EQ(pad->yAxis()->value(), c.y) << ::testing::PrintToString(c.presses);
    EXPECT_EQ(pad->left()->value(), c.x < 0 ? 1 : 0);
    EXPECT_EQ(pad->up()->value(), c.y > 0 ? 1 : 0);
  }
}

TEST_F(VMGCControllerTest, AStickDownwardsIsTheThumbsticksNegativeYWithItsDirectionButtons) {
  auto controller = connected();
  driver->updateStick(0, 0.5f, 0.5f);
  driver->updateStick(1, -0.25f, 0);
  driver->updateStick(2, 1, 1);
  const auto stick = controller->extendedGamepad()->leftThumbstick();
  EXPECT_EQ(stick->xAxis()->value(), 0.5f);
  EXPECT_EQ(stick->yAxis()->value(), -0.5f);
  EXPECT_EQ(stick->right()->value(), 0.5f);
  EXPECT_EQ(stick->down()->value(), 0.5f);
  EXPECT_EQ(stick->left()->value(), 0.0f);
  EXPECT_EQ(stick->up()->value(), 0.0f);
  EXPECT_EQ(game.heard, (std::vector<std::string>{"left 0.5,-0.5", "right -0.25,0"}));
}

// A game keeps the handlers it set: once told the controller went, it must
// hear nothing more of it, though the driver still holds it.
TEST_F(VMGCControllerTest, ADisconnectedControllerTellsTheGameNothingAndTheNextConnectMakesNewElements) {
  std::vector<std::string> posted;
  auto center = plat::NotificationCenter::defaultCenter();
  auto on = center->addObserver(MFIGameController::kDidConnectNotification, nullptr,
                                [&](const plat::Notification&) { posted.push_back("connect"); });
  auto off = center->addObserver(MFIGameController::kDidDisconnectNotification, nullptr,
                                 [&](const plat::Notification&) { posted.push_back("disconnect"); });
  auto first = connected();
  driver->makeGCControllerConnect();
  driver->makeGCControllerDisconnect();
  driver->makeGCControllerDisconnect();
  keys({{0, true}, {4, true}, {12, true}});
  driver->updateStick(1, 0.5f, 0.5f);
  EXPECT_EQ(driver->controller(), first) << "the driver still holds the old one";
  EXPECT_FALSE(first->extendedGamepad()->buttonA()->isPressed());
  EXPECT_EQ(first->extendedGamepad()->rightThumbstick()->xAxis()->value(), 0.0f);
  EXPECT_TRUE(game.heard.empty());
  EXPECT_TRUE(VMGCController::controllers().empty());

  driver->makeGCControllerConnect();
  auto second = driver->controller();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->extendedGamepad()->buttonA()->isPressed());
  // Up, pressed while it was away, is still held: left makes the diagonal.
  keys({{6, true}});
  EXPECT_EQ(second->extendedGamepad()->dpad()->xAxis()->value(), -1.0f);
  EXPECT_EQ(second->extendedGamepad()->dpad()->yAxis()->value(), 1.0f);
  EXPECT_TRUE(game.heard.empty()) << "the old handlers do not hear the new controller";
  EXPECT_EQ(posted, (std::vector<std::string>{"connect", "disconnect", "connect"}));
}

TEST_F(VMGCControllerTest, DiscoveryHoldsTheLatestCompletionUntilItIsStopped) {
  int first = 0;
  int second = 0;
  VMGCController::startWirelessControllerDiscoveryWithCompletionHandler([&] { ++first; });
  VMGCController::startWirelessControllerDiscoveryWithCompletionHandler([&] { ++second; });
  VMGCController::stopWirelessControllerDiscovery();
  VMGCController::stopWirelessControllerDiscovery();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(VMGCControllerTest, TheDriverIsTheActionsMfiOutput) {
  auto controller = connected();
  auto action = std::make_shared<VMAction>();
  action->updateMFIKey(3, true);
  action->updateMFIStick(1, 0, -1);
  EXPECT_TRUE(controller->gamepad()->buttonY()->isPressed());
  EXPECT_EQ(controller->extendedGamepad()->rightThumbstick()->yAxis()->value(), 1.0f);
}

namespace {

// The name the extended profile gives an element, as a game would tell them.
std::string nameOf(const VMGCExtendedGamepad& pad, const VMGCControllerElement& element) {
  const std::vector<std::pair<const char*, const VMGCControllerElement*>> names = {
      {"buttonA", pad.buttonA().get()},
      {"buttonB", pad.buttonB().get()},
      {"buttonX", pad.buttonX().get()},
      {"buttonY", pad.buttonY().get()},
      {"dpad", pad.dpad().get()},
      {"leftShoulder", pad.leftShoulder().get()},
      {"rightShoulder", pad.rightShoulder().get()},
      {"leftThumbstick", pad.leftThumbstick().get()},
      {"rightThumbstick", pad.rightThumbstick().get()},
      {"leftTrigger", pad.leftTrigger().get()},
      {"rightTrigger", pad.rightTrigger().get()}};
  for (const auto& [name, listed] : names)
    if (listed == &element) return name;
  return "an element of no profile";
}

}  // namespace

// Games may listen to a profile's own handler only. In native mode, the keys
// and the stick of a layout drive the emulated controller, which the game
// finds as it finds any: through the framework's connect notification.
TEST_F(VMGCControllerTest, AGameListeningToAProfileHearsEachChangeThereAfterTheElementsOwnHandler) {
  enum Listens { ExtendedProfile = 1, StandardProfile = 2, Elements = 4 };
  struct Case {
    int listens;
    std::vector<std::string> heard;
  };
  // Key 4 is button A, key 0 the d-pad's up, key 12 the right trigger; the
  // right stick drives the right thumbstick. Each is pressed or pushed, then
  // let go of.
  const std::vector<Case> cases = {
      {ExtendedProfile,
       {"extended buttonA", "extended dpad", "extended rightTrigger", "extended rightThumbstick", "extended buttonA",
        "extended dpad", "extended rightTrigger", "extended rightThumbstick"}},
      // The standard profile holds neither triggers nor thumbsticks.
      {StandardProfile, {"standard buttonA", "standard dpad", "standard buttonA", "standard dpad"}},
      {Elements | StandardProfile | ExtendedProfile,
       {"A pressed 1 yes",
        "A value 1 yes",
        "standard buttonA",
        "extended buttonA",  //
        "dpad 0,1",
        "standard dpad",
        "extended dpad",  //
        "R2 pressed 1 yes",
        "R2 value 1 yes",
        "extended rightTrigger",  //
        "right 0.5,-0.25",
        "extended rightThumbstick",  //
        "A pressed 0 no",
        "A value 0 no",
        "standard buttonA",
        "extended buttonA",  //
        "dpad 0,0",
        "standard dpad",
        "extended dpad",  //
        "R2 pressed 0 no",
        "R2 value 0 no",
        "extended rightTrigger",  //
        "right 0,0",
        "extended rightThumbstick"}},
  };
  const plat::Json layout = plat::Json::parse(R"({"data": {
      "keysConfig": {"4": {"keyType": "mfi", "mfi": {"mfikey": 0}}, "0": {"keyType": "mfi", "mfi": {"mfikey": 4}},
                     "12": {"keyType": "mfi", "mfi": {"mfikey": 11}}},
      "joySticksConfig": {"1": {"joyStickType": "mfi", "mfi": {"stickId": 1, "v": 1, "slowModeKeyId": "-1",
                                                              "lockSlowModeKeyId": "-1", "slowFactor": 1}}}}})");
  for (const auto& c : cases) {
    world.restartProcess();
    game.heard.clear();
    plat::gc::GCController::loadFramework();
    hookGCController();
    auto token = plat::NotificationCenter::defaultCenter()->addObserver(
        plat::gc::GCController::kDidConnectNotification, nullptr, [&](const plat::Notification& n) {
          auto controller = n.object.object<VMGCController>();
          ASSERT_TRUE(controller);
          if (c.listens & Elements) game.listen(controller);
          std::weak_ptr<VMGCExtendedGamepad> extended = controller->extendedGamepad();
          if (c.listens & StandardProfile)
            controller->gamepad()->setValueChangedHandler([&, extended](VMGCProfile&, VMGCControllerElement& e) {
              game.heard.push_back("standard " + nameOf(*extended.lock(), e));
            });
          if (c.listens & ExtendedProfile)
            controller->extendedGamepad()->setValueChangedHandler([&](VMGCProfile& p, VMGCControllerElement& e) {
              game.heard.push_back("extended " + nameOf(static_cast<VMGCExtendedGamepad&>(p), e));
            });
        });
    auto device = std::make_shared<VMVirturlDevice>();
    device->updateAction(layout, VMGameKind::MFI);
    world.advance(VMVirturlDevice::kWaitAfterLayout);

    for (bool down : {true, false}) {
      device->setVMEvent(keyEvent(4, down));
      device->setVMEvent(keyEvent(0, down));
      device->setVMEvent(keyEvent(12, down));
      device->setVMEvent(down ? rightStickEvent(0.5f, 0.25f) : rightStickEvent(0, 0));
    }
    EXPECT_EQ(game.heard, c.heard) << "listening to " << c.listens;
  }
}

// A game that steers by tilting reads the motion profile of the controller
// the framework's connect notification brings. The emulated controller has
// no motion: whatever the player presses and pushes, every reading stays 0,
// the profile never calls the game's handler nor says it is updating, and
// it holds its controller weakly, as the framework's profiles do.
TEST_F(VMGCControllerTest, AGameReadingMotionGetsTheControllersProfileAndOnlyZerosWhateverThePlayerDoes) {
  plat::gc::GCController::loadFramework();
  hookGCController();
  std::shared_ptr<VMGCController> controller;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::gc::GCController::kDidConnectNotification, nullptr,
      [&](const plat::Notification& n) { controller = n.object.object<VMGCController>(); });
  const plat::Json layout = plat::Json::parse(R"({"data": {
      "keysConfig": {"4": {"keyType": "mfi", "mfi": {"mfikey": 0}}, "12": {"keyType": "mfi", "mfi": {"mfikey": 11}}},
      "joySticksConfig": {"1": {"joyStickType": "mfi", "mfi": {"stickId": 1, "v": 1, "slowModeKeyId": "-1",
                                                              "lockSlowModeKeyId": "-1", "slowFactor": 1}}}}})");
  auto device = std::make_shared<VMVirturlDevice>();
  device->updateAction(layout, VMGameKind::MFI);
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  ASSERT_TRUE(controller);
  const std::shared_ptr<VMGCMotion> motion = controller->motion();
  ASSERT_TRUE(motion);
  EXPECT_EQ(motion->controller(), controller);
  int heard = 0;
  motion->setValueChangedHandler([&](VMGCProfile&, VMGCControllerElement&) { ++heard; });
  motion->_startDeviceMotionUpdates();

  // Every reading a game takes of the profile, in one list.
  const auto readings = [&] {
    const auto a = motion->attitude();
    std::vector<double> all = {a.x, a.y, a.z, a.w};
    for (const auto& v : {motion->gravity(), motion->rotationRate(), motion->userAcceleration()})
      all.insert(all.end(), {v.x, v.y, v.z});
    return all;
  };
  const std::vector<double> zeros(13, 0.0);
  EXPECT_EQ(readings(), zeros);
  device->setVMEvent(keyEvent(4, true));
  device->setVMEvent(keyEvent(12, true));
  device->setVMEvent(rightStickEvent(0.5f, 0.25f));
  EXPECT_TRUE(controller->extendedGamepad()->buttonA()->isPressed()) << "the player's input reached the controller";
  EXPECT_EQ(controller->extendedGamepad()->rightThumbstick()->xAxis()->value(), 0.5f);
  EXPECT_EQ(readings(), zeros);
  EXPECT_FALSE(motion->_isUpdatingDeviceMotion());
  EXPECT_EQ(motion->saveSnapshot(), nullptr);
  EXPECT_TRUE(motion->valueChangedHandler()) << "the game's handler is kept";
  motion->_stopDeviceMotionUpdates();
  EXPECT_EQ(heard, 0);

  // Output mode 0 takes the controller away and the mode's next hand-over
  // brings a new one: nothing holds the first any more, and the profile the
  // game kept of it knows no controller.
  device->updateAction(layout, VMGameKind::Touches);
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  const std::weak_ptr<VMGCController> first = controller;
  controller.reset();
  device->updateAction(layout, VMGameKind::MFI);
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  ASSERT_TRUE(controller);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(motion->controller(), nullptr);
  EXPECT_EQ(controller->motion()->controller(), controller);
}
