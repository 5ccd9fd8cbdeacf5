// The GW8 pad of the maker Lenovo: raw reports to whole event sequences, its
// place in the registry (the Lenovo list, the report route without a protocol
// engine, removal), and a round trip from the simulated pad's own steps
// through the central and the registry.
#include "SDK4iOS/VMGameController/Controllers/LenovoGW8.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CentralToRegistry.h"
#include "ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimLenovoGW8.h"
#include "support/WorldTest.h"

using Texts = std::vector<std::string>;
using Data = plat::ble::Data;

namespace {

// A whole report: three unread bytes, the two key bytes, L2, R2, then the
// stick axes with an unread byte after each of the first three.
Data gw8(std::uint8_t keysHigh, std::uint8_t keysLow, std::uint8_t l2 = 0, std::uint8_t r2 = 0, std::uint8_t lx = 0x80,
         std::uint8_t ly = 0x80, std::uint8_t rx = 0x80, std::uint8_t ry = 0x80) {
  return {0x00, 0x00, 0x00, keysHigh, keysLow, l2, r2, lx, 0x00, ly, 0x00, rx, 0x00, ry};
}

Data withoutLastByte(Data report) {
  report.pop_back();
  return report;
}

struct Gw8Case {
  const char* name;
  std::vector<Data> reports;
  Texts events;
};

// Key bits, byte 3 from its top bit: R3 L3 select start right left down up;
// byte 4: R1 L1 Y X B A (unused) function.
const Gw8Case kGw8Cases[] = {
    {"every bit at once comes out in the pad's order, bit 14 pressing nothing",
     {gw8(0xff, 0xff), gw8(0x00, 0x00)},
     {"key 11 down", "key 0 down",  "key 3 down",   "key 1 down", "key 8 down", "key 14 down",
      "key 15 down", "key 2 down",  "key 4 down",   "key 7 down", "key 5 down", "key 6 down",
      "key 10 down", "key 13 down", "key 169 down", "key 11 up",  "key 0 up",   "key 3 up",
      "key 1 up",    "key 8 up",    "key 14 up",    "key 15 up",  "key 2 up",   "key 4 up",
      "key 7 up",    "key 5 up",    "key 6 up",     "key 10 up",  "key 13 up",  "key 169 up"}},
    {"bit 14 alone is no key; bit 15 is the function key",
     {gw8(0x00, 0x02), gw8(0x00, 0x01), gw8(0x00, 0x03)},
     {"key 169 down"}},
    {"A held across reports sends one press; B joins and both let go",
     {gw8(0x00, 0x04), gw8(0x00, 0x04), gw8(0x00, 0x0c), gw8(0x00, 0x00)},
     {"key 4 down", "key 5 down", "key 4 up", "key 5 up"}},
    {"a trigger is a key pressed from byte 0x80 on, L2 before R2",
     {gw8(0, 0, 0x7f, 0x7f), gw8(0, 0, 0x80, 0x00), gw8(0, 0, 0xff, 0xff), gw8(0, 0, 0x7f, 0x80), gw8(0, 0, 0, 0)},
     {"key 9 down", "key 12 down", "key 9 up", "key 12 up"}},
    {"a stick inside the 0.01 square stays centred; just outside it moves",
     {gw8(0, 0, 0, 0, 0x81, 0x80), gw8(0, 0, 0, 0, 0x82, 0x80), gw8(0, 0, 0, 0, 0x80, 0x80)},
     {"stick 0 0.0157 0.0000", "stick 0 0.0000 0.0000"}},
    {"both sticks at full deflection, left before right, keys before sticks",
     {gw8(0x01, 0x00, 0, 0, 0xff, 0x00, 0x00, 0xff)},
     {"key 0 down", "stick 0 0.7071 -0.7071", "stick 1 -0.7071 0.7071"}},
    {"a report one byte short is dropped whole, none of it read",
     {withoutLastByte(gw8(0x01, 0x04, 0xff, 0xff, 0xff, 0xff)), {}, gw8(0x00, 0x04)},
     {"key 4 down"}},
};

}  // namespace

class LenovoGW8Test : public WorldTest {};

TEST_F(LenovoGW8Test, ReportsBecomeTheModelsEventSequences) {
  for (const auto& c : kGw8Cases) {
    SCOPED_TRACE(c.name);
    auto log = std::make_shared<ControllerEventLog>();
    auto model = LenovoGW8::create(nullptr);
    model->setDelegate(log);
    for (const auto& report : c.reports) model->recvBLEData(report, "91680003-1111-6666-8888-0123456789ab");
    EXPECT_EQ(log->events, c.events);
    for (const auto& id : log->deviceIds) EXPECT_EQ(id, model->uuid());
  }
}

// The sequences above go from far below to far above the threshold, so a
// threshold moved anywhere between 0x81 and 0xff would still give them: each
// byte here is the first report of a fresh pad, on one trigger alone.
TEST_F(LenovoGW8Test, ATriggerIsPressedFrom0x80AndNotAt0x7f) {
  struct Case {
    std::uint8_t l2, r2;
    Texts events;
  };
  const Case cases[] = {
      {0x7f, 0x00, {}},
      {0x80, 0x00, {"key 9 down"}},
      {0x00, 0x7f, {}},
      {0x00, 0x80, {"key 12 down"}},
      {0x80, 0x7f, {"key 9 down"}},
      {0x7f, 0x80, {"key 12 down"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "L2 " << int(c.l2) << ", R2 " << int(c.r2));
    auto log = std::make_shared<ControllerEventLog>();
    auto model = LenovoGW8::create(nullptr);
    model->setDelegate(log);
    model->recvBLEData(gw8(0, 0, c.l2, c.r2), "91680003-1111-6666-8888-0123456789ab");
    EXPECT_EQ(log->events, c.events);
  }
}

TEST_F(LenovoGW8Test, PartsOfAReportThatAreNotHexBytesLeaveTheirElementsAsTheyAre) {
  auto log = std::make_shared<ControllerEventLog>();
  auto model = LenovoGW8::create(nullptr);
  model->setDelegate(log);
  model->setNormalKeyValue("0004");
  model->setNormalKeyValue("000");     // too short
  model->setNormalKeyValue("00zz");    // not hex
  model->setNormalKeyValue("000000");  // too long
  model->setTriggerKeyValue("80");
  model->setLeftStickValue("ff", "8");
  model->setRightStickValue("00", "80");
  EXPECT_EQ(log->events, (Texts{"key 4 down", "stick 1 -1.0000 0.0000"}));
}

TEST_F(LenovoGW8Test, ANewModelHasItsDefaultsAndTheStickKeysNothingFeeds) {
  auto model = LenovoGW8::create(nullptr);
  EXPECT_EQ(model->controllerName(), "LenovoGW8");
  EXPECT_EQ(model->connectType(), "LENOVOBLE");
  EXPECT_EQ(model->uuid().size(), 36u);
  EXPECT_NE(model->uuid(), LenovoGW8::create(nullptr)->uuid());
  for (std::int64_t id : {0, 4, 9, 12, 15, 16, 23, 169}) EXPECT_TRUE(model->button(id)) << id;
  for (std::int64_t id : {24, 168, 170}) EXPECT_FALSE(model->button(id)) << id;
}

class LenovoGW8RegistryTest : public CentralToRegistry {};

TEST_F(LenovoGW8RegistryTest, TheFactoryListsAGW8AmongTheLenovoModelsAndHandsItOnlyItsReports) {
  auto pad = sim::SimLenovoGW8::make();
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto store = VMControllerManager::sharedStore();
  EXPECT_EQ(facade->log, (Texts{"created Lenovo GW8 Lenovo LENOVOBLE"}));
  ASSERT_EQ(store->connectedLenovoBLEControllers().size(), 1u);
  EXPECT_TRUE(store->connectedVMBLEControllers().empty());
  auto model = std::dynamic_pointer_cast<LenovoGW8>(store->connectedLenovoBLEControllers()[0]);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->device(), record);
  // The record does not point back: the Lenovo model has no protocol engine.
  EXPECT_FALSE(record->controller_belong());
  facade->log.clear();

  // Only the report characteristic carries reports; in either spelling.
  store->setBleData(gw8(0x00, 0x04), "91680002-1111-6666-8888-0123456789ab", record);
  store->setBleData(gw8(0x00, 0x04), "ff01", record);
  store->setBleData(gw8(0x00, 0x04), "91680003-1111-6666-8888-0123456789AB", record);
  EXPECT_EQ(facade->log, (Texts{"key 4 down"}));

  // Removal of another record changes nothing; of its own, unlists it.
  facade->log.clear();
  store->removeLenovoBLEController(std::make_shared<VMNewBLEDevice>(record->peripheral()));
  store->removeLenovoBLEController(nullptr);
  EXPECT_TRUE(facade->log.empty());
  std::weak_ptr<LenovoGW8> gone = model;
  model.reset();
  store->removeLenovoBLEController(record);
  EXPECT_EQ(facade->log, (Texts{"removed Lenovo GW8"}));
  EXPECT_TRUE(store->connectedLenovoBLEControllers().empty());
  EXPECT_TRUE(gone.expired());
}

TEST_F(LenovoGW8RegistryTest, PadStepsComeBackAsTheSameEventsAndTheModelLeavesWithItsLink) {
  auto pad = sim::SimLenovoGW8::make();
  ASSERT_TRUE(connect(pad));
  facade->log.clear();
  struct Step {
    enum Kind { Down, Up, Stick, Trigger } kind;
    std::int64_t id;
    float x = 0;
    float y = 0;
  };
  const std::vector<Step> steps = {
      {Step::Down, 4},
      {Step::Down, 169},
      {Step::Up, 4},
      {Step::Down, 9},
      {Step::Trigger, 12, 0x90},
      {Step::Stick, 0, 1.0f, 0.0f},
      {Step::Stick, 1, 0.0f, -0.5f},
      {Step::Up, 9},
      {Step::Stick, 0, 0.0f, 0.0f},
      {Step::Up, 169},
      {Step::Down, 24},  // no such key on the pad: nothing sent
  };
  for (const auto& step : steps) {
    switch (step.kind) {
      case Step::Down:
        pad->key(step.id, true);
        break;
      case Step::Up:
        pad->key(step.id, false);
        break;
      case Step::Trigger:
        pad->trigger(step.id, static_cast<std::uint8_t>(step.x));
        break;
      case Step::Stick:
        pad->stick(step.id, step.x, step.y);
        break;
    }
    world.advance(0.05);
  }
  pad->disconnect();
  world.advance(0.5);
  // Half a stick comes back as 64 steps of 128: -0.5 exactly.
  EXPECT_EQ(facade->log,
            (Texts{"key 4 down", "key 169 down", "key 4 up", "key 9 down", "key 12 down", "stick 0 1.0000 0.0000",
                   "stick 1 0.0000 -0.5000", "key 9 up", "stick 0 0.0000 0.0000", "key 169 up", "removed Lenovo GW8"}));
  EXPECT_TRUE(VMControllerManager::sharedStore()->connectedLenovoBLEControllers().empty());
}

// The pad lays out its report from its own description, not from the model's
// table: every key it has, pressed and let go on its own, comes back as
// itself (the triggers pulled fully in and let go).
TEST_F(LenovoGW8RegistryTest, EveryKeyOfThePadComesBackAsItselfPressedThenReleased) {
  auto pad = sim::SimLenovoGW8::make();
  ASSERT_TRUE(connect(pad));
  // The pad's report characteristic is subscribed a moment after the link.
  world.advance(1);
  facade->log.clear();
  const auto expected =
      pressEachKey(sim::SimLenovoGW8::reportsKey, [&](std::int64_t keyId, bool down) { pad->key(keyId, down); });
  // Fifteen keys and the two triggers.
  EXPECT_EQ(expected.size(), 2 * 17u);
  EXPECT_EQ(facade->log, expected);
}
