// The GK touch-surface pad: touch reports to the area keys L1, L2, R1 and R2
// as whole event sequences, the slots they leave behind, the reports it must
// drop, its firmware version, and a round trip from the simulated pad's
// contacts through the central and the registry.
#include "SDK4iOS/VMGameController/Controllers/GKVex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CentralToRegistry.h"
#include "ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimGKVex.h"
#include "support/WorldTest.h"

using Texts = std::vector<std::string>;

namespace {

constexpr int kLift = 2;

// Slot, an unread byte, x and y most significant byte first, two unread
// bytes, the state, an unread byte.
std::string gk(int slot, int x, int y, int state = 1) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "%02x00%04x%04x0000%02x00", slot, x, y, state);
  return hex;
}

struct GKCase {
  const char* name;
  std::vector<std::string> reports;
  Texts events;
};

const GKCase kGKCases[] = {
    {"a finger in L1 presses it, moving into the middle strip lets go, lifting sends nothing more",
     {gk(0, 3000, 2000), gk(0, 3000, 2100), gk(0, 2000, 2100), gk(0, 2000, 2100, kLift)},
     {"key 8 down", "key 8 up"}},
    {"two fingers in two areas hold both keys, each let go with its finger",
     {gk(0, 3000, 2000), gk(1, 500, 1000), gk(0, 3000, 2000, kLift), gk(1, 500, 1000, kLift)},
     {"key 8 down", "key 12 down", "key 8 up", "key 12 up"}},
    {"two fingers in one area: the key is held until the last one leaves",
     {gk(2, 600, 2000), gk(5, 900, 3000), gk(2, 600, 2000, kLift), gk(5, 900, 3000, kLift)},
     {"key 11 down", "key 11 up"}},
    {"a finger sliding from L2 into L1 swaps the keys in one report, in key order",
     {gk(0, 3000, 1000), gk(0, 3000, 2000)},
     {"key 9 down", "key 8 down", "key 9 up"}},
    {"any state but 2 is contact",
     {gk(7, 1000, 1000, 0), gk(7, 1000, 1000, 2), gk(7, 1000, 1000, 0xff)},
     {"key 12 down", "key 12 up", "key 12 down"}},
    {"the ten zero bytes change nothing, also not slot 0",
     {gk(0, 3000, 2000), "00000000000000000000", gk(1, 3000, 2000), gk(1, 3000, 2000, kLift)},
     {"key 8 down"}},
    // Slot numbers past the eight slots are dropped, not stored past them;
    // so are short reports and text that is not hex bytes.
    {"reports the pad cannot mean are dropped whole",
     {gk(8, 3000, 2000), gk(0xff, 3000, 2000), gk(0, 3000, 2000).substr(0, 18), "0000000bb8zz07d0000001",
      gk(0, 3000, 2000) + "0", gk(0, 3000, 2000) + "00"},
     {"key 8 down"}},
};

}  // namespace

class GKVexTest : public WorldTest {
 protected:
  std::shared_ptr<GKVex> makeModel() {
    auto model = VMController::create<GKVex>(nullptr);
    model->setDelegate(log);
    return model;
  }
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();
};

TEST_F(GKVexTest, TouchReportsBecomeAreaKeyEventSequences) {
  for (const auto& c : kGKCases) {
    SCOPED_TRACE(c.name);
    log->events.clear();
    auto model = makeModel();
    for (const auto& report : c.reports) model->setGKKey(report);
    EXPECT_EQ(log->events, c.events);
  }
}

TEST_F(GKVexTest, AreaBoundsAreInclusiveAndTheGapsPressNothing) {
  struct PadPoint {
    int x, y;
    const char* key;  // the event of a finger put there, or "" for none
  };
  const PadPoint points[] = {
      {2501, 1751, "key 8 down"},
      {3999, 3499, "key 8 down"},
      {2501, 1749, "key 9 down"},
      {3999, 201, "key 9 down"},
      {1, 1751, "key 11 down"},
      {1499, 3499, "key 11 down"},
      {1, 201, "key 12 down"},
      {1499, 1749, "key 12 down"},
      {1500, 2000, ""},
      {2500, 1000, ""},
      {3000, 1750, ""},
      {500, 1750, ""},
      {3000, 200, ""},
      {500, 3500, ""},
      {0, 1000, ""},
      {4000, 2000, ""},
      {65535, 65535, ""},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    log->events.clear();
    makeModel()->setGKKey(gk(3, p.x, p.y));
    EXPECT_EQ(log->events, std::string(p.key).empty() ? Texts{} : Texts{p.key});
  }
}

TEST_F(GKVexTest, AReportChangesItsOwnSlotOnly) {
  auto model = makeModel();
  ASSERT_EQ(model->touchs().size(), GKVex::kSlots);
  model->setGKKey(gk(3, 0x1234, 0x0567, 1));
  model->setGKKey("00000000000000000000");
  model->setGKKey(gk(9, 100, 100));
  for (std::size_t i = 0; i < GKVex::kSlots; ++i) {
    const auto& slot = *model->touchs()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(slot.touchId(), static_cast<std::int32_t>(i));
    if (i == 3) {
      EXPECT_EQ((std::vector<int>{slot.x(), slot.y(), slot.state()}), (std::vector<int>{0x1234, 0x0567, 1}));
    } else {
      EXPECT_EQ((std::vector<int>{slot.x(), slot.y(), slot.state()}), (std::vector<int>{0, 0, kLift}));
    }
  }
  EXPECT_EQ(model->controllerName(), "GKVex");
  EXPECT_EQ(model->connectType(), "GKVex");
}

namespace {
class InfoLog : public VMControllerDelegate {
 public:
  std::vector<std::string> versions;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) override {
    versions.push_back(controller->deviceInfoModel()->firmwareVersion());
  }
};
}  // namespace

TEST_F(GKVexTest, TheFirmwareVersionIsTheInformationsHexTextReadAsBinaryDigits) {
  auto info = std::make_shared<InfoLog>();
  auto model = VMController::create<GKVex>(nullptr);
  model->setDelegate(info);
  // "0110" -> 6; "ab12" -> only the "1" at distance 1 counts -> 2; no bytes -> 0.
  model->setGKDeviceInfo({0x01, 0x10});
  model->setGKDeviceInfo({0xab, 0x12});
  model->setGKDeviceInfo({});
  // Forty '1' digits and more: positions past 64 bits count nothing.
  model->setGKDeviceInfo(plat::ble::Data(40, 0x11));
  EXPECT_EQ(info->versions, (Texts{"6", "2", "0", "-1"}));
  // The information queue's record is not taken and not reported.
  auto record = std::make_shared<VMDeviceInfoModel>();
  record->setFirmwareVersion("9.9");
  model->setDeviceInfo(record);
  EXPECT_EQ(model->deviceInfoModel()->firmwareVersion(), "-1");
  EXPECT_EQ(info->versions.size(), 4u);
}

class GKVexRegistryTest : public CentralToRegistry {};

TEST_F(GKVexRegistryTest, PadContactsComeBackAsAreaKeysAndTheModelLeavesWithItsLink) {
  auto pad = sim::SimGKVex::make();
  auto record = connect(pad);
  ASSERT_TRUE(record);
  world.advance(10);  // the information read, and the queue that no send characteristic answers
  EXPECT_EQ(facade->log, (Texts{"created GKVex Velmora GKVex"}));
  auto model = std::dynamic_pointer_cast<GKVex>(record->controller_belong());
  ASSERT_TRUE(model);
  EXPECT_TRUE(pad->isSubscribed(sim::gatt::kFirmwareRevision));
  EXPECT_EQ(model->deviceInfoModel()->firmwareVersion(), "6");
  EXPECT_EQ(facade->informed, (std::vector<std::shared_ptr<VMController>>{model}));
  std::weak_ptr<GKVex> gone = model;
  model.reset();
  facade->informed.clear();
  facade->log.clear();

  const std::vector<std::function<bool()>> steps = {
      [&] { return pad->contact(0, 3200, 2600); },  // L1
      [&] { return pad->key(VMKeyR2, true); },     [&] { return pad->idle(); },
      [&] { return pad->contact(0, 3200, 1000); },  // into L2
      [&] { return pad->key(VMKeyR2, false); },    [&] { return pad->lift(0); },
      [&] { return pad->key(VMKeyL3, true); },  // no such area
  };
  std::vector<bool> sent;
  for (const auto& step : steps) {
    sent.push_back(step());
    world.advance(0.05);
  }
  EXPECT_EQ(sent, (std::vector<bool>{true, true, true, true, true, true, false}));
  pad->disconnect();
  world.advance(0.5);
  EXPECT_EQ(facade->log,
            (Texts{"key 8 down", "key 12 down", "key 8 up", "key 9 down", "key 12 up", "key 9 up", "removed GKVex"}));
  EXPECT_TRUE(gone.expired());
}

// The pad puts its shoulder keys' fingers in the areas of its own description
// of the surface, not the model's: each comes back as its own key.
TEST_F(GKVexRegistryTest, EachShoulderKeyOfThePadComesBackAsItself) {
  auto pad = sim::SimGKVex::make();
  ASSERT_TRUE(connect(pad));
  world.advance(10);
  facade->log.clear();
  for (const std::int64_t keyId : {VMKeyL1, VMKeyL2, VMKeyR1, VMKeyR2}) {
    ASSERT_TRUE(pad->key(keyId, true));
    world.advance(0.05);
    ASSERT_TRUE(pad->key(keyId, false));
    world.advance(0.05);
  }
  EXPECT_EQ(facade->log, (Texts{"key 8 down", "key 8 up", "key 9 down", "key 9 up", "key 11 down", "key 11 up",
                                "key 12 down", "key 12 up"}));
}
