// Every gamepad model against its simulated pad: device-level steps become
// the pad's own reports on the air, the registry makes the model from the
// advertised name, and the same steps come back out as events; the model
// leaves with its device.
#include <memory>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "sim/devices/SimGamepad.h"

using Texts = std::vector<std::string>;
using sim::GamepadModel;
using sim::SimGamepad;

namespace {

class RoundTripFacade : public VMControllerManagerDelegate {
 public:
  Texts log;
  void VMControllerDidCreated(const plat::Json& info) override {
    log.push_back("created " + info["controllerName"].get<std::string>());
  }
  void VMControllerDidRemoved(const plat::Json& info) override {
    log.push_back("removed " + info["controllerName"].get<std::string>());
  }
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override { log.push_back(controllerEventText(*event)); }
};

// One device-level step, as a session script would give it.
struct PadStep {
  enum Kind { Down, Up, Stick, Touch, Slide, Lift, Offset } kind;
  std::int64_t id = 0;
  float x = 0;
  float y = 0;
};

void play(SimGamepad& pad, const PadStep& step) {
  using Contact = SimGamepad::Contact;
  switch (step.kind) {
    case PadStep::Down:
      pad.key(step.id, true);
      break;
    case PadStep::Up:
      pad.key(step.id, false);
      break;
    case PadStep::Stick:
      pad.stick(step.id, step.x, step.y);
      break;
    case PadStep::Touch:
      pad.padPoint(step.x, step.y, Contact::Begin);
      break;
    case PadStep::Slide:
      pad.padPoint(step.x, step.y, Contact::Move);
      break;
    case PadStep::Lift:
      pad.padPoint(0, 0, Contact::End);
      break;
    case PadStep::Offset:
      pad.padOffset(step.x, step.y);
      break;
  }
}

// A and its release, the left stick right, the right stick up, the left stick
// back, then L3 (which not every pad has).
const std::vector<PadStep> kCommonSteps = {
    {PadStep::Down, 4},
    {PadStep::Up, 4},
    {PadStep::Stick, 0, 1.0f, 0.0f},
    {PadStep::Stick, 1, 0.0f, -1.0f},
    {PadStep::Stick, 0, 0.0f, 0.0f},
    {PadStep::Down, 10},
};

// The first generation reports the direction keys as bits, ahead of the
// sticks of the same report.
const Texts kFirstGenerationEvents = {"key 4 down",  "key 4 up",
                                      "key 19 down", "stick 0 1.0000 0.0000",
                                      "key 20 down", "stick 1 0.0000 -1.0000",
                                      "key 19 up",   "stick 0 0.0000 0.0000"};

template <class T>
std::vector<T> plus(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RoundTripCase {
  GamepadModel model;
  std::vector<PadStep> steps;
  Texts events;
};

const std::vector<PadStep> kDuskSteps = {
    {PadStep::Down, 170}, {PadStep::Touch, 0, 1.0f, -1.0f},  {PadStep::Slide, 0, 0.5f, 0.5f},
    {PadStep::Lift},      {PadStep::Offset, 0, 3.0f, -2.0f},
};

// L1 and its release, the stick pushed up-right and back, then the Wisp's
// L3 and X.
const std::vector<PadStep> kNewBle2Steps = {
    {PadStep::Down, 8},
    {PadStep::Up, 8},
    {PadStep::Stick, 0, 0.5f, -0.5f},
    {PadStep::Stick, 0, 0.0f, 0.0f},
    {PadStep::Stick, 1, 1.0f, 1.0f},
    {PadStep::Down, 10},
    {PadStep::Down, 6},
};
const Texts kNewBle2Events = {"key 8 down",  "key 8 up",    "stick 0 0.5000 -0.5000",
                              "key 19 down", "key 16 down", "stick 0 0.0000 0.0000",
                              "key 19 up",   "key 16 up"};

const RoundTripCase kRoundTripCases[] = {
    {GamepadModel::W5, kCommonSteps, kFirstGenerationEvents},  // no L3
    {GamepadModel::Vex, kCommonSteps, plus(kFirstGenerationEvents, {"key 10 down"})},
    {GamepadModel::NVex, kCommonSteps, plus(kFirstGenerationEvents, {"key 10 down"})},
    {GamepadModel::Opal, kCommonSteps, plus(kFirstGenerationEvents, {"key 10 down"})},
    // The TI generation derives the direction keys from the stick events.
    {GamepadModel::NVex2,
     kCommonSteps,
     {"key 4 down", "key 4 up", "stick 0 1.0000 0.0000", "key 19 down", "stick 1 0.0000 -1.0000", "key 20 down",
      "stick 0 0.0000 0.0000", "key 19 up", "key 10 down"}},
    // No report drives the right stick and there is no L3; then HOME and the
    // touch pad: a finger down, moved and lifted, and a movement. Raw Y
    // counts 1051 steps, so 0.5 comes back as 0.4995.
    {GamepadModel::Dusk,
     plus(kCommonSteps, kDuskSteps),
     {"key 4 down", "key 4 up", "stick 0 1.0000 0.0000", "key 19 down", "stick 0 0.0000 0.0000", "key 19 up",
      "key 170 down", "point 1.0000 -1.0000 down", "point 0.5000 0.4995 moved", "point 0.0000 0.0000 up",
      "offset 3.0000 -2.0000"}},
    {GamepadModel::Fern, kNewBle2Steps, kNewBle2Events},  // no right stick, L3 or X
    {GamepadModel::Wisp, kNewBle2Steps, plus(kNewBle2Events, {"key 10 down", "key 6 down"})},
};

}  // namespace

class GamepadRoundTripTest : public FramedDeviceFixture {
 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    registry = VMControllerManager::sharedStore();
    registry->setDelegate(facade);
  }

  // Connects the pad, has the registry make its model and lets the device
  // information (and a first-generation pad's key table) go by.
  std::shared_ptr<VMNewBLEDevice> connectModel(const std::shared_ptr<SimGamepad>& pad) {
    auto record = connect(pad);
    if (!record) return nullptr;
    registry->createBLEController(record);
    world.advance(5);
    facade->log.clear();
    return record;
  }

  std::shared_ptr<VMControllerManager> registry;
  std::shared_ptr<RoundTripFacade> facade = std::make_shared<RoundTripFacade>();
};

TEST_F(GamepadRoundTripTest, PadStepsComeBackAsTheSameEventsAndTheModelLeavesWithItsDevice) {
  for (const auto& c : kRoundTripCases) {
    const auto description = SimGamepad::describe(c.model);
    SCOPED_TRACE(description.name);
    auto pad = SimGamepad::make(c.model);
    auto record = connectModel(pad);
    ASSERT_TRUE(record);
    std::weak_ptr<VMController> model = record->controller_belong();

    for (const auto& step : c.steps) {
      play(*pad, step);
      world.advance(0.05);
    }
    registry->removeVMController(record);
    EXPECT_EQ(facade->log, plus(c.events, {"removed " + description.name}));
    EXPECT_TRUE(model.expired());
    pad->switchOff();
    world.advance(1);
  }
}

// A first-generation pad whose key table makes A active-low sends A's bit as
// 0 while A is held; the model, told the same table, reads it as pressed.
TEST_F(GamepadRoundTripTest, AFirstGenerationPadWritesItsKeysAtTheLevelsOfItsKeyTable) {
  auto description = SimGamepad::describe(GamepadModel::W5);
  description.keyTable = {0xff, 0xbf, 0xff};  // bit position 9, A, at level 0
  auto pad = std::make_shared<SimGamepad>(GamepadModel::W5, description, sim::SimPeripheral::Presence::Advertising);
  ASSERT_TRUE(connectModel(pad));

  for (const auto& step : std::vector<PadStep>{{PadStep::Down, 4}, {PadStep::Down, 5}, {PadStep::Up, 4}}) {
    play(*pad, step);
    world.advance(0.05);
  }
  EXPECT_EQ(facade->log, (Texts{"key 4 down", "key 5 down", "key 4 up"}));
}

// The pads lay out their reports from their own description of the device,
// not from the models' tables: every key a pad has, pressed and let go on its
// own, must come back as that key, or one of the two tables has a wrong row.
TEST_F(GamepadRoundTripTest, EveryKeyOfEveryPadComesBackAsItselfPressedThenReleased) {
  for (const auto& c : kRoundTripCases) {
    const auto description = SimGamepad::describe(c.model);
    SCOPED_TRACE(description.name);
    auto pad = SimGamepad::make(c.model);
    auto record = connectModel(pad);
    ASSERT_TRUE(record);
    const auto expected = pressEachKey([&](std::int64_t keyId) { return SimGamepad::reportsKey(c.model, keyId); },
                                       [&](std::int64_t keyId, bool down) { pad->key(keyId, down); });
    EXPECT_GE(expected.size(), 2 * 2u);  // the Fern has two keys
    EXPECT_EQ(facade->log, expected);
    registry->removeVMController(record);
    pad->switchOff();
    world.advance(1);
  }
}
