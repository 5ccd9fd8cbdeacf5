// The first-generation gamepads: key tables and key reports, as the protocol
// engine hands them over, turned into whole event sequences; and the pads on
// the air through the central and the engine.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraOpal.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "platform/ble/Radio.h"

using Texts = std::vector<std::string>;

namespace {

class FirstGenEventLog : public VMControllerDelegate {
 public:
  Texts events;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    char line[64];
    if (const auto* key = event->as<VMKeyEvent>()) {
      std::snprintf(line, sizeof line, "key %lld %s", static_cast<long long>(key->keyType()),
                    key->pressed() ? "down" : "up");
    } else if (const auto* stick = event->as<VMStickEvent>()) {
      std::snprintf(line, sizeof line, "stick %lld %.4f %.4f", static_cast<long long>(stick->stickType()),
                    static_cast<double>(stick->x()), static_cast<double>(stick->y()));
    } else {
      std::snprintf(line, sizeof line, "other");
    }
    events.push_back(line);
  }
};

// A key report: sticks lx ly rx ry, then the three key bytes.
std::string keyReport(const char* sticks, const char* keys) { return std::string("670ad1") + sticks + keys; }

std::shared_ptr<VMController> makeFirstGen(const std::string& model) {
  if (model == "VelmoraW5") return VMController::create<VelmoraW5>(nullptr);
  if (model == "VelmoraVex") return VMController::create<VelmoraVex>(nullptr);
  if (model == "VelmoraNVex") return VMController::create<VelmoraNVex>(nullptr);
  return VMController::create<VelmoraOpal>(nullptr);
}

const Texts kW5AllKeysDown = {"key 11 down", "key 0 down",  "key 3 down",  "key 1 down",  "key 8 down",  "key 9 down",
                              "key 14 down", "key 15 down", "key 2 down",  "key 4 down",  "key 7 down",  "key 5 down",
                              "key 6 down",  "key 12 down", "key 18 down", "key 19 down", "key 16 down", "key 17 down",
                              "key 22 down", "key 23 down", "key 20 down", "key 21 down"};
const Texts kVexAllKeysDown = {"key 10 down", "key 13 down", "key 11 down", "key 0 down",  "key 3 down",
                               "key 1 down",  "key 8 down",  "key 9 down",  "key 14 down", "key 15 down",
                               "key 2 down",  "key 4 down",  "key 7 down",  "key 5 down",  "key 6 down",
                               "key 12 down", "key 18 down", "key 19 down", "key 16 down", "key 17 down",
                               "key 22 down", "key 23 down", "key 20 down", "key 21 down"};

Texts plus(Texts a, const Texts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ReportCase {
  const char* name;
  const char* model;
  const char* keyTable;
  Texts reports;
  Texts events;
};

const Texts kCornerSticks = {"stick 0 0.7071 0.7071", "stick 1 0.7071 0.7071"};

const ReportCase kReportCases[] = {
    {"W5 A pressed and released",
     "VelmoraW5",
     "6706dbffffff",
     {keyReport("80808080", "004000"), keyReport("80808080", "000000")},
     {"key 4 down", "key 4 up"}},
    // Position 9 at level 0: A is pressed while its bit is 0, the rest while theirs are 1.
    {"W5 active-low A",
     "VelmoraW5",
     "6706dbffbfff",
     {keyReport("80808080", "000000"), keyReport("80808080", "004000")},
     {"key 4 down", "key 4 up"}},
    // Bits 22 and 23 are not the W5's: only sticks at the corner follow the keys.
    {"W5 all ones",
     "VelmoraW5",
     "6706dbffffff",
     {keyReport("ffffffff", "ffffff")},
     plus(kW5AllKeysDown, kCornerSticks)},
    {"W5 short report dropped", "VelmoraW5", "6706dbffffff", {"670ad1ffffffffffff", "670ad1"}, {}},
    {"W5 odd or non-hex report dropped",
     "VelmoraW5",
     "6706dbffffff",
     {keyReport("ffffffff", "fffff"), keyReport("ffffffff", "zzffff")},
     {}},
    {"W5 short key table leaves the table unknown", "VelmoraW5", "6705dbffff", {keyReport("ffffffff", "ffffff")}, {}},
    // 128 is the centre; 127 steps above, 128 below.
    {"W5 stick scaling",
     "VelmoraW5",
     "6706dbffffff",
     {keyReport("00808080", "000000"), keyReport("4081ff80", "000000"), keyReport("80808080", "000000")},
     {"stick 0 -1.0000 0.0000", "stick 0 -0.5000 0.0079", "stick 1 1.0000 0.0000", "stick 0 0.0000 0.0000",
      "stick 1 0.0000 0.0000"}},
    {"Vex L3 and R3 lead the bits",
     "VelmoraVex",
     "6706dbffffff",
     {keyReport("80808080", "c00000"), keyReport("80808080", "000000")},
     {"key 10 down", "key 13 down", "key 10 up", "key 13 up"}},
    {"Vex all ones",
     "VelmoraVex",
     "6706dbffffff",
     {keyReport("ffffffff", "ffffff")},
     plus(kVexAllKeysDown, kCornerSticks)},
    // 0x6d..0x93 lie inside the 0.15 square; 0x6c does not.
    {"Vex stick dead zone",
     "VelmoraVex",
     "6706dbffffff",
     {keyReport("6d936d93", "000000"), keyReport("6c808080", "000000")},
     {"stick 0 -0.1562 0.0000"}},
    {"Vex short report dropped", "VelmoraVex", "6706dbffffff", {"670ad1ffffffffffff"}, {}},
    {"NVex all ones",
     "VelmoraNVex",
     "6706dbffffff",
     {keyReport("ffffffff", "ffffff")},
     plus(kVexAllKeysDown, kCornerSticks)},
    {"NVex short report dropped", "VelmoraNVex", "6706dbffffff", {"670ad1ffffffffffff", "670ad1ff"}, {}},
    {"Opal short report dropped", "VelmoraOpal", "6706dbffffff", {"670ad1ffffffffffff"}, {}},
    {"Opal all ones",
     "VelmoraOpal",
     "6706dbffffff",
     {keyReport("ffffffff", "ffffff")},
     plus(kVexAllKeysDown, kCornerSticks)},
};

}  // namespace

class FirstGenerationGamepadsTest : public FramedDeviceFixture {};

TEST_F(FirstGenerationGamepadsTest, ReportsBecomeTheModelsEventSequences) {
  for (const auto& c : kReportCases) {
    SCOPED_TRACE(c.name);
    auto model = makeFirstGen(c.model);
    auto log = std::make_shared<FirstGenEventLog>();
    model->setDelegate(log);
    model->setKeyTable(c.keyTable);
    for (const auto& report : c.reports) model->setKeyValue(report);
    EXPECT_EQ(log->events, c.events);
  }
}

TEST_F(FirstGenerationGamepadsTest, ModelsCarryTheirDefaultNamesAndConnectType) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"VelmoraW5", "VelmoraW5"},
                                                                  {"VelmoraVex", "VelmoraVex"},
                                                                  {"VelmoraNVex", "VelmoranVex"},
                                                                  {"VelmoraOpal", "VelmoraOpal"}};
  for (const auto& [model, name] : cases) {
    auto made = makeFirstGen(model);
    EXPECT_EQ(made->controllerName(), name);
    EXPECT_EQ(made->connectType(), "VMBLE_30");
  }
}

TEST_F(FirstGenerationGamepadsTest, ReportsBeforeTheKeyTableAskForItAndSendNothing) {
  auto pad = sim::SimFramedDevice::make({});
  pad->muteReply(0xdb);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto model = VMController::create<VelmoraVex>(record);
  auto log = std::make_shared<FirstGenEventLog>();
  model->setDelegate(log);
  world.advance(5);  // the device-information queue is done
  pad->clearWrites();

  pad->sendFrame(0xd1, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff});
  pad->sendFrame(0xd1, {0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00});
  world.advance(1);
  EXPECT_EQ(sentFrames(*pad), (Texts{"6704db46", "6704db46"}));
  EXPECT_EQ(log->events, Texts{});

  // Once the table arrives over the air, the next report is decoded.
  pad->sendFrame(0xdb, {0xff, 0xff, 0xff});
  world.advance(1);  // the engine hands the table over after the reports of the same moment
  pad->sendFrame(0xd1, {0x80, 0x80, 0x80, 0x80, 0x00, 0x10, 0x00});  // position 11: A
  world.advance(1);
  EXPECT_EQ(log->events, Texts{"key 4 down"});
}

// A pad may answer the key-table request and report a press in one
// notification; the press must not be read before the table and lost.
TEST_F(FirstGenerationGamepadsTest, APressInTheNotificationOfTheKeyTableIsNotLost) {
  auto pad = sim::SimFramedDevice::make({});
  pad->muteReply(0xdb);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto model = VMController::create<VelmoraVex>(record);
  auto log = std::make_shared<FirstGenEventLog>();
  model->setDelegate(log);
  world.advance(5);  // the device-information queue is done, without a table
  pad->clearWrites();

  auto value = DeviceFrame::make(0xdb, {0xff, 0xff, 0xff});
  const auto press = DeviceFrame::make(0xd1, {0x80, 0x80, 0x80, 0x80, 0x00, 0x10, 0x00});  // position 11: A
  value.insert(value.end(), press.begin(), press.end());
  pad->sendRaw(value);
  world.advance(1);
  EXPECT_EQ(log->events, Texts{"key 4 down"});
  EXPECT_EQ(sentFrames(*pad), Texts{});  // no second request for the table
}
