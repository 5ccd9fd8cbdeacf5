// The keyboard/mouse converter, the one-hand keyboard and the mouse with
// keypad: their reports, as the protocol engine hands them over, turned into
// whole event sequences (boot-keyboard rollover, modifiers, wheel and
// movement), the Q1's wait for its key table, its resolution reports, and
// each simulated device's steps back as the same events.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraBrio.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraLark1.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraQ1.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "sim/devices/SimKeyboardMouse.h"

using Texts = std::vector<std::string>;

namespace {

struct KeyboardMouseReport {
  // Brio: mouse (d6), keyboard (d7), both (9b); Lark1: mouse, key (81), lark (9a); Q1: table (db), buttons
  // (d4), pad (df), keys (d5), move (d3)
  const char* hook;
  std::string hex;
};

void deliverReport(VMController& model, const KeyboardMouseReport& report) {
  const std::string hook = report.hook;
  if (hook == "mouse") model.setK2ValueKey_X_Y(report.hex);
  if (hook == "keyboard") model.setC1Value(report.hex);
  if (hook == "both") model.setBrioKeyvalue(report.hex);
  if (hook == "lark") model.setLark1Keyvalue(report.hex);
  if (hook == "key") model.setNVex2Key(report.hex);
  if (hook == "table") model.setKeyTable(report.hex);
  if (hook == "buttons") model.setMouseKeyValue(report.hex);
  if (hook == "pad") model.setLeftMouseKeyValue(report.hex);
  if (hook == "keys") model.setLeftKeyboardValue(report.hex);
  if (hook == "move") model.setMouseValueX_Y(report.hex);
}

struct KeyboardMouseCase {
  const char* name;
  const char* model;
  std::vector<KeyboardMouseReport> reports;
  Texts events;
};

Texts repeated(const std::string& text, std::size_t n) { return Texts(n, text); }

// Brio frames: 67 len cmd, the fields, a checksum byte (00 here, unread).
//   d7: modifier, reserved, six usages       d6: mouse record
//   9b: mouse record, modifier, six usages   mouse record: buttons, X, Y (LE), wheel
// Q1 frames: the key table (db) 80 means the mouse side reads active-high.
const KeyboardMouseCase kKeyboardMouseCases[] = {
    {"Brio shift+A, then all released: modifiers first",
     "VelmoraBrio",
     {{"keyboard",
       "670cd70200040000000000"
       "00"},
      {"keyboard",
       "670cd70000000000000000"
       "00"}},
     {"key 119 down", "key 107 down", "key 119 up", "key 107 up"}},
    {"Brio six-key rollover, then the rollover error keeps only the modifiers",
     "VelmoraBrio",
     {{"keyboard",
       "670cd70000041607090a0b"
       "00"},
      {"keyboard",
       "670cd70200010101010101"
       "00"}},
     {"key 107 down", "key 108 down", "key 109 down", "key 110 down", "key 111 down", "key 112 down", "key 119 down",
      "key 107 up", "key 108 up", "key 109 up", "key 110 up", "key 111 up", "key 112 up"}},
    {"Brio keys come in key order, whatever the usage order",
     "VelmoraBrio",
     {{"keyboard",
       "670cd7000058282c290000"
       "00"}},
     {"key 65 down", "key 118 down", "key 134 down", "key 168 down"}},
    {"Brio every modifier, right GUI first",
     "VelmoraBrio",
     {{"keyboard", "670cd7ff0000000000000000"}},
     {"key 136 down", "key 135 down", "key 130 down", "key 138 down", "key 132 down", "key 133 down", "key 119 down",
      "key 131 down"}},
    // The reserved byte is not a usage: a 04 there presses nothing.
    {"Brio usages without a key press nothing",
     "VelmoraBrio",
     {{"keyboard",
       "670cd70004326401e066ff"
       "00"}},
     {}},
    {"Brio a usage given twice, and a report sent twice, press once",
     "VelmoraBrio",
     {{"keyboard",
       "670cd70000040400000000"
       "00"},
      {"keyboard",
       "670cd70000040000000000"
       "00"}},
     {"key 107 down"}},
    {"Brio mouse report: buttons, movement, then the wheel",
     "VelmoraBrio",
     {{"mouse",
       "6709d601ffff000102"
       "00"},
      {"mouse",
       "6709d6000000000000"
       "00"}},
     {"key 25 down", "mouse -1 256", "key 25 up", "wheel 0", "wheel 0"}},
    {"Brio extra buttons 1 to 5",
     "VelmoraBrio",
     {{"mouse",
       "6709d6f80000000000"
       "00"}},
     {"key 172 down", "key 173 down", "key 174 down", "key 175 down", "key 176 down"}},
    // No reserved byte in the combined report: the modifier sits at byte 9.
    {"Brio combined report: mouse, then keyboard, the wheel last",
     "VelmoraBrio",
     {{"both",
       "6710"
       "9b"
       "8100000000ff"
       "10"
       "2c0000000000"
       "00"}},
     {"key 25 down", "key 176 down", "key 138 down", "key 134 down", "wheel 1"}},
    {"Brio short or garbled reports are dropped",
     "VelmoraBrio",
     {{"mouse", "6709d601ffff0001"},
      {"keyboard", "670cd702000400000000"},
      {"both", "67109b8100000000ff102c00000000"},
      {"keyboard", "670cd7020004000000000z"},
      {"mouse", "6709d601ffff00010"}},
     {}},
    {"Brio2 decodes as the Brio",
     "VelmoraBrio2",
     {{"keyboard",
       "670cd70000580000000000"
       "00"}},
     {"key 168 down"}},
    {"Lark1 combined report: mouse, then keys in field order, the wheel last",
     "VelmoraLark1",
     {{"lark",
       "670e9a"
       "01ffff0200ff"
       "00008001"
       "00"}},
     {"key 25 down", "mouse -1 2", "key 119 down", "key 131 down", "wheel 1"}},
    {"Lark1 key bytes: grave, R, space; byte 3's high bits unused",
     "VelmoraLark1",
     {{"lark",
       "670e9a"
       "000000000000"
       "01000000"
       "00"},
      {"lark",
       "670e9a"
       "000000000000"
       "80000000"
       "00"},
      {"lark",
       "670e9a"
       "000000000000"
       "00000008"
       "00"},
      {"lark",
       "670e9a"
       "000000000000"
       "000000f0"
       "00"}},
     {"key 78 down", "key 78 up", "key 96 down", "key 96 up", "key 134 down", "key 134 up"}},
    {"Lark1 key reports alone, and mouse reports alone, leave the other side",
     "VelmoraLark1",
     {{"key",
       "670881"
       "00008001"
       "00"},
      {"mouse",
       "6709d6"
       "010000000000"
       "00"},
      {"key",
       "670881"
       "00000000"
       "00"},
      {"mouse",
       "6709d6"
       "000080000000"
       "00"}},
     {"key 119 down", "key 131 down", "key 25 down", "key 119 up", "key 131 up", "key 25 up", "mouse -32768 0"}},
    {"Lark1 short reports are dropped",
     "VelmoraLark1",
     {{"lark", "670e9a01ffff0200ff000080"}, {"key", "670881000080"}, {"mouse", "6709d60100000000"}},
     {}},
    {"Q1 key reports before the key table are dropped, movement is not",
     "VelmoraQ1",
     {{"buttons",
       "6707d4000400"
       "00"},
      {"keys",
       "6708d5000000ff"
       "00"},
      {"move",
       "6708d3ffff0100"
       "00"}},
     {"mouse -1 1"}},
    {"Q1 table 80: the mouse side reads active-high",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"buttons",
       "6707d4000400"
       "00"},
      {"buttons",
       "6707d4000000"
       "00"}},
     {"key 25 down", "key 25 up"}},
    {"Q1 table 00: every mouse-side button pressed by a report of zeros",
     "VelmoraQ1",
     {{"table",
       "6707db000000"
       "00"},
      {"buttons",
       "6707d400003f"
       "00"}},
     {"key 24 down", "key 25 down", "key 26 down", "key 27 down", "key 28 down", "key 29 down", "key 31 down",
      "key 30 down", "key 33 down", "key 32 down"}},
    {"Q1 keyboard keys are active-low whatever the table",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"keys",
       "6708d5ffffffff"
       "00"},
      {"keys",
       "6708d5000000ff"
       "00"}},
     {"key 47 down", "key 48 down", "key 49 down", "key 50 down", "key 51 down", "key 52 down", "key 53 down",
      "key 54 down", "key 55 down", "key 56 down", "key 57 down", "key 58 down", "key 59 down", "key 60 down",
      "key 61 down", "key 62 down", "key 63 down", "key 64 down"}},
    // Raw X 0 is -1.0 and raw Y 255 is 127/128: outside the circle, clamped.
    {"Q1 pad keys and the air-mouse stick",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"pad",
       "6708df0180"
       "00ff"
       "00"},
      {"pad",
       "6708df0000"
       "8080"
       "00"}},
     {"key 34 down", "key 36 down", "stick 2 -0.7099 0.7043", "key 34 up", "key 36 up", "stick 2 0.0000 0.0000"}},
    // Inside the circle nothing hides the scale: 0xc0 is half way right,
    // 0x60 a quarter up, each counted in 128ths.
    {"Q1 air-mouse stick at part deflection",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"pad",
       "6708df0000"
       "c060"
       "00"}},
     {"stick 2 0.5000 -0.2500"}},
    {"Q1 wheel byte 4f is 79 notches up",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"buttons",
       "6707d44f0000"
       "00"}},
     repeated("wheel 0", 79)},
    {"Q1 wheel byte 50 is 176 notches down",
     "VelmoraQ1",
     {{"table",
       "6707db800000"
       "00"},
      {"buttons",
       "6707d4500000"
       "00"}},
     repeated("wheel 1", 176)},
    {"Q1 short reports are dropped, a short key table is no table",
     "VelmoraQ1",
     {{"table", "6707db8000"},
      {"buttons", "6707d4000400"},
      {"table", "6707db800000"},
      {"buttons", "6707d40004"},
      {"pad", "6708df018000"},
      {"keys", "6708d5000000"},
      {"move", "6708d3ffff01"}},
     {}},
};

std::shared_ptr<VMController> makeKeyboardMouse(const std::string& model) {
  if (model == "VelmoraBrio") return VMController::create<VelmoraBrio>(nullptr);
  if (model == "VelmoraBrio2") return VMController::create<VelmoraBrio2>(nullptr);
  if (model == "VelmoraLark1") return VMController::create<VelmoraLark1>(nullptr);
  return VMController::create<VelmoraQ1>(nullptr);
}

class DPILog : public ControllerEventLog {
 public:
  Texts dpis;
  void VMMouseDPIChange(const std::string& dpi, const std::shared_ptr<VMController>&) override { dpis.push_back(dpi); }
};

}  // namespace

class KeyboardMouseModelsTest : public FramedDeviceFixture {};

TEST_F(KeyboardMouseModelsTest, ReportsBecomeTheModelsEventSequences) {
  for (const auto& c : kKeyboardMouseCases) {
    SCOPED_TRACE(c.name);
    auto model = makeKeyboardMouse(c.model);
    auto log = std::make_shared<ControllerEventLog>();
    model->setDelegate(log);
    for (const auto& report : c.reports) deliverReport(*model, report);
    world.runUntilIdle();
    EXPECT_EQ(log->events, c.events);
    for (const auto& id : log->deviceIds) EXPECT_EQ(id, model->uuid());
  }
}

TEST_F(KeyboardMouseModelsTest, EveryKeyboardUsageWithAKeyPressesItsOwnKey) {
  auto model = VMController::create<VelmoraBrio>(nullptr);
  auto log = std::make_shared<ControllerEventLog>();
  model->setDelegate(log);
  Texts pressed;
  for (int usage = 0; usage < 256; ++usage) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "670cd70000%02x000000000000", usage);
    log->events.clear();
    model->setC1Value(frame);
    model->setC1Value(
        "670cd70000000000000000"
        "00");
    if (!log->events.empty()) pressed.push_back(log->events.front());
  }
  // 96 usages, each its own key: no key twice, none of the modifiers'.
  EXPECT_EQ(pressed.size(), 96u);
  auto sorted = pressed;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (const auto& modifier : VelmoraBrio::kModifierKeys)
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "key " + std::to_string(modifier.keyId) + " down"), 0);
}

TEST_F(KeyboardMouseModelsTest, ModelsCarryTheirNamesConnectTypesAndKeyTableState) {
  struct Case {
    std::shared_ptr<VMController> model;
    std::string className, name, connectType;
    bool keyTable;
  };
  const std::vector<Case> cases = {
      {VMController::create<VelmoraBrio>(nullptr), "VelmoraBrio", "VM Brio", "VMBLE_40", true},
      {VMController::create<VelmoraBrio2>(nullptr), "VelmoraBrio2", "VM Brio2", "VMBLE_40", true},
      {VMController::create<RQT_Q1>(nullptr), "RQT_Q1", "RQT Q1", "VMBLE_40", true},
      {VMController::create<RQT_Q3>(nullptr), "RQT_Q3", "RQT Q3", "VMBLE_40", true},
      {VMController::create<VelmoraQ1>(nullptr), "VelmoraQ1", "Velmora Q1", "VMBLE_30", false},
      {VMController::create<VelmoraLark1>(nullptr), "VelmoraLark1", "VM Lark1", "VMBLE_40", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(c.model->className(), c.className);
    EXPECT_EQ(c.model->controllerName(), c.name);
    EXPECT_EQ(c.model->connectType(), c.connectType);
    EXPECT_EQ(c.model->isRecivedKeyTable(), c.keyTable);
  }
  EXPECT_FLOAT_EQ(std::static_pointer_cast<VelmoraBrio>(cases[0].model)->newTypeVesion(), 3.9f);
}

TEST_F(KeyboardMouseModelsTest, Q1KeyReportsBeforeTheTableEachAskForIt) {
  auto pad = sim::SimFramedDevice::make({});
  pad->muteReply(0xdb);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto model = VMController::create<VelmoraQ1>(record);
  auto log = std::make_shared<ControllerEventLog>();
  model->setDelegate(log);
  world.advance(5);  // the device-information queue is done, without a table
  pad->clearWrites();

  pad->sendFrame(0xd4, {0x00, 0x04, 0x00});
  pad->sendFrame(0xdf, {0x01, 0x00, 0x80, 0x80});
  pad->sendFrame(0xd5, {0x00, 0x00, 0x00, 0xff});
  world.advance(1);
  EXPECT_EQ(sentFrames(*pad), (Texts{"6704db46", "6704db46", "6704db46"}));
  EXPECT_EQ(log->events, Texts{});

  pad->sendFrame(0xdb, {0x80, 0x00, 0x00});
  world.advance(1);
  pad->sendFrame(0xd4, {0x00, 0x04, 0x00});
  world.advance(1);
  EXPECT_EQ(log->events, Texts{"key 25 down"});
  EXPECT_EQ(sentFrames(*pad).size(), 3u);
}

TEST_F(KeyboardMouseModelsTest, Q1PassesOnEveryResolutionReport) {
  auto model = VMController::create<VelmoraQ1>(nullptr);
  auto log = std::make_shared<DPILog>();
  model->setDelegate(log);
  model->setMouseDPI(
      "6706e82003"
      "00");
  model->setMouseDPI(
      "6706e82003"
      "00");
  model->setMouseDPI(
      "6706e8ffff"
      "00");
  model->setMouseDPI("6706e820");  // short: dropped
  EXPECT_EQ(log->dpis, (Texts{"800", "800", "65535"}));
  EXPECT_EQ(std::static_pointer_cast<VelmoraQ1>(model)->DPI(), "65535");
}

TEST_F(KeyboardMouseModelsTest, Q1ReadsTheResolutionItsDeviceAnswers) {
  for (const std::uint16_t dpi : {800, 1600, 0x00ff, 0xff00}) {
    SCOPED_TRACE(dpi);
    auto description = sim::SimKeyboardMouse::describe(sim::KeyboardMouseModel::Q1);
    description.name = "Velmora Q1 " + std::to_string(dpi);  // the central keeps earlier records
    description.mouseDPI = dpi;
    auto mouse = std::make_shared<sim::SimKeyboardMouse>(sim::KeyboardMouseModel::Q1, description,
                                                         sim::SimPeripheral::Presence::Advertising);
    auto record = connect(mouse);
    ASSERT_TRUE(record);
    auto model = VMController::create<VelmoraQ1>(record);
    auto log = std::make_shared<DPILog>();
    model->setDelegate(log);
    world.advance(5);
    VMReqController::reqMouseDPI(record->peripheral(), record->SEND_characteristic());
    world.advance(1);
    EXPECT_EQ(log->dpis, Texts{std::to_string(dpi)});
    mouse->switchOff();
    world.advance(1);
  }
}

namespace {

class KeyboardMouseFacade : public VMControllerManagerDelegate {
 public:
  Texts log;
  void VMControllerDidRemoved(const plat::Json& info) override {
    log.push_back("removed " + info["controllerName"].get<std::string>());
  }
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override { log.push_back(controllerEventText(*event)); }
};

struct KeyboardMouseStep {
  enum Kind { Down, Up, Move, Wheel } kind;
  std::int64_t value = 0;
  std::int16_t dy = 0;
};

void playStep(sim::SimKeyboardMouse& device, const KeyboardMouseStep& step) {
  switch (step.kind) {
    case KeyboardMouseStep::Down:
      device.key(step.value, true);
      break;
    case KeyboardMouseStep::Up:
      device.key(step.value, false);
      break;
    case KeyboardMouseStep::Move:
      device.move(static_cast<std::int16_t>(step.value), step.dy);
      break;
    case KeyboardMouseStep::Wheel:
      device.wheel(step.value);
      break;
  }
}

using KMS = KeyboardMouseStep;

// Shift+A, a click with a drag and two notches down, then seven letters held:
// the seventh overflows the boot report, which then lists only the rollover
// error, until one is let go.
const std::vector<KMS> kBrioSteps = {
    {KMS::Down, 119}, {KMS::Down, 107}, {KMS::Up, 107},  {KMS::Up, 119},  {KMS::Down, 25}, {KMS::Move, 3, -4},
    {KMS::Wheel, -2}, {KMS::Up, 25},    {KMS::Down, 93}, {KMS::Down, 94}, {KMS::Down, 95}, {KMS::Down, 96},
    {KMS::Down, 97},  {KMS::Down, 98},  {KMS::Down, 99}, {KMS::Up, 99},
};
const Texts kBrioEvents = {
    "key 119 down", "key 107 down", "key 107 up",  "key 119 up",  "key 25 down", "mouse 3 -4",  "wheel 1",
    "wheel 1",      "key 25 up",    "key 93 down", "key 94 down", "key 95 down", "key 96 down", "key 97 down",
    "key 98 down",  "key 93 up",    "key 94 up",   "key 95 up",   "key 96 up",   "key 97 up",   "key 98 up",
    "key 93 down",  "key 94 down",  "key 95 down", "key 96 down", "key 97 down", "key 98 down",
};

// Shift+A, a click with a drag and two notches down, then q, w and space held
// together, and a key the one-hand keyboard lacks (the letter p).
const std::vector<KMS> kLark1Steps = {
    {KMS::Down, 119},   {KMS::Down, 107}, {KMS::Up, 107}, {KMS::Up, 119},  {KMS::Down, 25},
    {KMS::Move, 3, -4}, {KMS::Wheel, -2}, {KMS::Up, 25},  {KMS::Down, 93}, {KMS::Down, 94},
    {KMS::Down, 134},   {KMS::Down, 102}, {KMS::Up, 93},
};
const Texts kLark1Events = {
    "key 119 down", "key 107 down", "key 107 up",  "key 119 up",  "key 25 down",  "mouse 3 -4", "wheel 1",
    "wheel 1",      "key 25 up",    "key 93 down", "key 94 down", "key 134 down", "key 93 up",
};

}  // namespace

class KeyboardMouseRoundTripTest : public FramedDeviceFixture {
 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    registry = VMControllerManager::sharedStore();
    registry->setDelegate(facade);
  }

  // A device of the model under a name of its own (the central keeps the
  // records of earlier devices), connected, its model made by the registry
  // and the device information (and the Q1's key table) gone by.
  std::shared_ptr<sim::SimKeyboardMouse> connectModel(sim::KeyboardMouseModel model, bool combined,
                                                      const std::string& name) {
    auto description = sim::SimKeyboardMouse::describe(model);
    description.name += " " + name;
    auto device = std::make_shared<sim::SimKeyboardMouse>(model, description,
                                                          model == sim::KeyboardMouseModel::Q1
                                                              ? sim::SimPeripheral::Presence::Advertising
                                                              : sim::SimPeripheral::Presence::SystemConnected);
    device->setCombinedReports(combined);
    record = connect(device);
    if (!record) return nullptr;
    registry->createBLEController(record);
    world.advance(5);
    facade->log.clear();
    return device;
  }

  std::shared_ptr<VMControllerManager> registry;
  std::shared_ptr<KeyboardMouseFacade> facade = std::make_shared<KeyboardMouseFacade>();
  std::shared_ptr<VMNewBLEDevice> record;
};

TEST_F(KeyboardMouseRoundTripTest, DeviceStepsComeBackAsTheSameEvents) {
  struct Case {
    const char* name;
    sim::KeyboardMouseModel model;
    bool combined;
    std::vector<KMS> steps;
    Texts events;
  };
  const std::vector<Case> cases = {
      {"Brio, a report each", sim::KeyboardMouseModel::Brio, false, kBrioSteps, kBrioEvents},
      {"Brio, combined reports", sim::KeyboardMouseModel::Brio, true, kBrioSteps, kBrioEvents},
      {"Lark1, a report each", sim::KeyboardMouseModel::Lark1, false, kLark1Steps, kLark1Events},
      {"Lark1, combined reports", sim::KeyboardMouseModel::Lark1, true, kLark1Steps, kLark1Events},
      // A click, a pad key, a keyboard key, a drag and two notches up.
      {"Q1",
       sim::KeyboardMouseModel::Q1,
       false,
       {{KMS::Down, 25}, {KMS::Up, 25}, {KMS::Down, 34}, {KMS::Down, 55}, {KMS::Move, 3, -4}, {KMS::Wheel, 2}},
       {"key 25 down", "key 25 up", "key 34 down", "key 55 down", "mouse 3 -4", "wheel 0", "wheel 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = connectModel(c.model, c.combined, c.name);
    ASSERT_TRUE(device);
    std::weak_ptr<VMController> model = record->controller_belong();

    for (const auto& step : c.steps) {
      playStep(*device, step);
      world.advance(0.05);
    }
    registry->removeVMController(record);
    auto expected = c.events;
    expected.push_back("removed " + device->name().value_or(""));
    EXPECT_EQ(facade->log, expected);
    EXPECT_TRUE(model.expired());
    device->switchOff();
    world.advance(1);
  }
}

// The devices lay out their reports from their own description, not from the
// models' tables: every key and button a device has, pressed and let go on
// its own, must come back as itself, in each of its report forms.
TEST_F(KeyboardMouseRoundTripTest, EveryKeyOfEveryDeviceComesBackAsItselfPressedThenReleased) {
  struct Case {
    const char* name;
    sim::KeyboardMouseModel model;
    bool combined;
  };
  const Case cases[] = {
      {"Brio, a report each", sim::KeyboardMouseModel::Brio, false},
      {"Brio, combined reports", sim::KeyboardMouseModel::Brio, true},
      {"Lark1, a report each", sim::KeyboardMouseModel::Lark1, false},
      {"Lark1, combined reports", sim::KeyboardMouseModel::Lark1, true},
      {"Q1", sim::KeyboardMouseModel::Q1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = connectModel(c.model, c.combined, std::string("every key ") + c.name);
    ASSERT_TRUE(device);
    const auto expected =
        pressEachKey([&](std::int64_t keyId) { return sim::SimKeyboardMouse::reportsKey(c.model, keyId); },
                     [&](std::int64_t keyId, bool down) { device->key(keyId, down); });
    EXPECT_GE(expected.size(), 2 * 28u);
    EXPECT_EQ(facade->log, expected);
    registry->removeVMController(record);
    device->switchOff();
    world.advance(1);
  }
}
