// The TI-generation gamepads: key, stick, touch-pad and raw pad reports, as
// the protocol engine hands them over, turned into whole event sequences
// (stick-direction keys included); the new BLE 2 mode request; and the
// direction keys' thresholds.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"

using Texts = std::vector<std::string>;

namespace {

std::shared_ptr<VMController> makeTiPad(const std::string& model) {
  if (model == "VelmoraNVex2") return VMController::create<VelmoraNVex2>(nullptr);
  if (model == "VelmoraDusk") return VMController::create<VelmoraDusk>(nullptr);
  if (model == "VelmoraFern") return VMController::create<VelmoraFern>(nullptr);
  return VMController::create<VelmoraWisp>(nullptr);
}

// One report as the engine delivers it: which hook, and the hex text.
struct TiReport {
  const char* hook;  // key (81), stick (82), point (bf), offset (bd), mode (be), pad (raw "fff2")
  std::string hex;
};

void deliver(VMController& model, const TiReport& report) {
  const std::string hook = report.hook;
  if (hook == "key") model.setNVex2Key(report.hex);
  if (hook == "stick") model.setNVex2Stick(report.hex);
  if (hook == "point") model.setTouchPadPoint(report.hex);
  if (hook == "offset") model.setTouchPadOffset(report.hex);
  if (hook == "mode") model.setTouchPadMode(report.hex);
  if (hook == "pad") model.setGamepadValue(report.hex);
}

struct TiReportCase {
  const char* name;
  const char* model;
  std::vector<TiReport> reports;
  Texts events;
};

// Stick reports: 67 0c 82, then left X, left Y, right X, right Y as signed
// 16-bit little-endian (0x0040 = 64 = 0.5, 0xffc0 = -64, 0x0080 = 128 = 1.0).
const TiReportCase kTiReportCases[] = {
    {"NVex2 d-pad right pressed and released",
     "VelmoraNVex2",
     {{"key", "670b8180000000"}, {"key", "670b8100000000"}},
     {"key 3 down", "key 3 up"}},
    {"NVex2 all-ones key report presses every key in bit order",
     "VelmoraNVex2",
     {{"key", "670b81ffffffff"}},
     {"key 3 down", "key 2 down", "key 1 down", "key 0 down", "key 15 down", "key 9 down", "key 8 down", "key 10 down",
      "key 13 down", "key 4 down", "key 7 down", "key 5 down", "key 6 down", "key 14 down", "key 12 down",
      "key 11 down"}},
    {"NVex2 short or non-hex key reports are dropped",
     "VelmoraNVex2",
     {{"key", "670b81ffffff"}, {"key", "670b81ffffffz"}, {"key", "670b81ffffffzz"}, {"key", ""}},
     {}},
    // Right Y counts upward: +128 is the stick pushed fully up.
    {"NVex2 sticks with their direction keys",
     "VelmoraNVex2",
     {{"stick", "670c82800000000000800000"}, {"stick", "670c8200000000000000000000"}},
     {"stick 0 1.0000 0.0000", "key 19 down", "stick 1 0.0000 -1.0000", "key 20 down", "stick 0 0.0000 0.0000",
      "key 19 up", "stick 1 0.0000 0.0000", "key 20 up"}},
    {"NVex2 diagonal presses two direction keys",
     "VelmoraNVex2",
     {{"stick", "670c824000c0ff0000000000"}},
     {"stick 0 0.5000 -0.5000", "key 19 down", "key 16 down"}},
    // -1/128 on every axis lies inside the dead zone: nothing moves.
    {"NVex2 all-ones stick report", "VelmoraNVex2", {{"stick", "670c82ffffffffffffffff"}}, {}},
    // 0x7fff is about 256 times full deflection: clamped to the unit circle.
    {"NVex2 stick beyond its range is clamped",
     "VelmoraNVex2",
     {{"stick", "670c82ff7fff7f0000000000"}},
     {"stick 0 0.7071 0.7071", "key 19 down", "key 17 down"}},
    // 26/128 is beyond the 0.2 threshold, 25/128 is not.
    {"NVex2 direction keys need more than 0.2",
     "VelmoraNVex2",
     {{"stick", "670c821a00e6ff0000000000"}, {"stick", "670c821900e7ff0000000000"}},
     {"stick 0 0.2031 -0.2031", "key 19 down", "key 16 down", "stick 0 0.1953 -0.1953", "key 19 up", "key 16 up"}},
    {"NVex2 short stick report dropped", "VelmoraNVex2", {{"stick", "670c824000c0ff000000"}}, {}},
    {"Dusk HOME",
     "VelmoraDusk",
     {{"key", "67078101000000"}, {"key", "67078100000000"}},
     {"key 170 down", "key 170 up"}},
    {"Dusk all-ones key report presses every key in bit order",
     "VelmoraDusk",
     {{"key", "670781ffffffff"}},
     {"key 9 down", "key 8 down", "key 3 down", "key 1 down", "key 2 down", "key 0 down", "key 171 down",
      "key 170 down", "key 12 down", "key 11 down", "key 5 down", "key 4 down", "key 7 down", "key 6 down",
      "key 15 down", "key 14 down"}},
    {"Dusk short key report dropped", "VelmoraDusk", {{"key", "670781ffff"}}, {}},
    // Only the left stick is read; the right stick's bytes change nothing.
    {"Dusk left stick only",
     "VelmoraDusk",
     {{"stick", "670c824000c0ff8000800000"}},
     {"stick 0 0.5000 -0.5000", "key 19 down", "key 16 down"}},
    {"Dusk short stick report dropped", "VelmoraDusk", {{"stick", "670c82400000"}}, {}},
    // Raw (1700, 260) is the sensing area's top right corner; raw (2000, 100)
    // lies beyond it and clamps to the same point; zero bytes lift the finger.
    {"Dusk touch-pad points",
     "VelmoraDusk",
     {{"point", "6709bf00a4041600"}, {"point", "6709bf00d0640700"}, {"point", "6709bf0000000000"}},
     {"point 1.0000 -1.0000 down", "point 1.0000 -1.0000 moved", "point 0.0000 0.0000 up"}},
    // Raw X 1000 is the middle of the sensing area, x 0: a finger sliding
    // down the pad's centre line (raw Y 260 to 1311) touches all the way.
    {"Dusk finger on the centre line",
     "VelmoraDusk",
     {{"point", "6709bf00e8041300"}, {"point", "6709bf00e81f5300"}, {"point", "6709bf0000000000"}},
     {"point 0.0000 -1.0000 down", "point 0.0000 1.0000 moved", "point 0.0000 0.0000 up"}},
    {"Dusk all-ones point and offset",
     "VelmoraDusk",
     {{"point", "6709bfffffffffff"}, {"offset", "6709bdffffffffff"}},
     {"point 1.0000 1.0000 down", "offset -1.0000 -1.0000"}},
    {"Dusk offsets are signed", "VelmoraDusk", {{"offset", "6709bd00ff020005"}}, {"offset -1.0000 2.0000"}},
    {"Dusk short touch-pad reports and the mode reply give nothing",
     "VelmoraDusk",
     {{"point", "6709bf00a40416"}, {"offset", "6709bd00ff0200"}, {"mode", "6705be012b"}},
     {}},
    // Raw X -128 is -1.0, raw Y 127 is 127/128: outside the circle, clamped.
    {"Fern raw pad stick",
     "VelmoraFern",
     {{"pad", "807f0000"}},
     {"stick 0 -0.7099 0.7043", "key 18 down", "key 17 down"}},
    {"Fern raw pad keys",
     "VelmoraFern",
     {{"pad", "00001000"}, {"pad", "00002000"}},
     {"key 8 down", "key 8 up", "key 9 down"}},
    // Bits 7 and 6 are the Wisp's; the Fern ignores them. The stick is
    // inside the dead zone.
    {"Fern all-ones pad report", "VelmoraFern", {{"pad", "ffffffff"}}, {"key 8 down", "key 9 down"}},
    {"Fern short pad report dropped", "VelmoraFern", {{"pad", "807f00"}, {"pad", "807f"}}, {}},
    {"Fern framed key and stick reports",
     "VelmoraFern",
     {{"key", "670781c0000000"}, {"stick", "6707824000000000"}},
     {"key 9 down", "key 8 down", "stick 0 0.5000 0.0000", "key 19 down"}},
    {"Fern short framed reports dropped", "VelmoraFern", {{"key", "670781c00000"}, {"stick", "670782400000"}}, {}},
    {"Wisp all-ones pad report",
     "VelmoraWisp",
     {{"pad", "ffffffff"}},
     {"key 8 down", "key 9 down", "key 10 down", "key 6 down"}},
    {"Wisp L3 then X",
     "VelmoraWisp",
     {{"pad", "00008000"}, {"pad", "00004000"}},
     {"key 10 down", "key 10 up", "key 6 down"}},
    {"Wisp short pad report dropped", "VelmoraWisp", {{"pad", "0000c0"}}, {}},
};

struct DirectionCase {
  float x;
  float y;
  Texts keys;
};

// The key events of GamepadKeys::followStick on stick 0, one call after
// another: thresholds strict at 0.2, a diagonal presses two keys.
const DirectionCase kDirectionCases[] = {
    {0.2f, 0.0f, {}},
    {0.21f, 0.0f, {"key 19 down"}},
    {0.0f, 0.0f, {"key 19 up"}},
    {-0.2f, -0.2f, {}},
    {-0.21f, 0.5f, {"key 18 down", "key 17 down"}},
    // Straight across: the new key goes down before the old one comes up.
    {0.5f, -0.5f, {"key 19 down", "key 18 up", "key 16 down", "key 17 up"}},
};

class DirectionKeyLog : public VMElementDelegate {
 public:
  Texts events;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override { events.push_back(controllerEventText(*event)); }
};

}  // namespace

class TiGenerationGamepadsTest : public FramedDeviceFixture {};

TEST_F(TiGenerationGamepadsTest, ReportsBecomeTheModelsEventSequences) {
  for (const auto& c : kTiReportCases) {
    SCOPED_TRACE(c.name);
    auto model = makeTiPad(c.model);
    auto log = std::make_shared<ControllerEventLog>();
    model->setDelegate(log);
    for (const auto& report : c.reports) deliver(*model, report);
    world.runUntilIdle();
    EXPECT_EQ(log->events, c.events);
    for (const auto& id : log->deviceIds) EXPECT_EQ(id, model->uuid());
  }
}

TEST_F(TiGenerationGamepadsTest, ModelsCarryTheirNamesConnectTypesAndAFixedKeyTable) {
  struct Case {
    std::string model, name, connectType;
  };
  const std::vector<Case> cases = {{"VelmoraNVex2", "VM NVex2", "VMBLE_40"},
                                   {"VelmoraDusk", "VM Dusk", "VMBLE_40"},
                                   {"VelmoraFern", "VM Fern", "VMBLE_40_NEW"},
                                   {"VelmoraWisp", "VM Wisp", "VMBLE_40_NEW"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto made = makeTiPad(c.model);
    EXPECT_EQ(made->className(), c.model);
    EXPECT_EQ(made->controllerName(), c.name);
    EXPECT_EQ(made->connectType(), c.connectType);
    EXPECT_TRUE(made->isRecivedKeyTable());
  }
}

// The wheel sends no event of its own; the touch pad keeps the last byte for
// whoever reads it, unsigned, whatever the movement beside it.
TEST_F(TiGenerationGamepadsTest, TheDuskTouchPadKeepsTheWheelByteOfTheLastMovement) {
  auto model = VMController::create<VelmoraDusk>(nullptr);
  const struct {
    const char* report;
    std::int32_t wheel;
  } steps[] = {{"6709bd00ff020005", 5}, {"6709bdffffff00ff", 255}, {"6709bd000000fe80", 128}, {"6709bd00ff0200", 128}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.report);
    model->setTouchPadOffset(std::string(step.report));
    EXPECT_EQ(model->touchpad()->wheel_offset(), step.wheel);
  }
}

TEST_F(TiGenerationGamepadsTest, StickDirectionKeysFollowStrictThresholds) {
  auto log = std::make_shared<DirectionKeyLog>();
  GamepadKeys keys;
  const std::int64_t ids[] = {16, 17, 18, 19};
  keys.make(ids, log);
  for (const auto& c : kDirectionCases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    log->events.clear();
    keys.followStick(0, c.x, c.y);
    EXPECT_EQ(log->events, c.keys);
  }
  // Stick 1's keys are not this set's; other stick ids have none.
  keys.followStick(1, 1.0f, 1.0f);
  keys.followStick(2, 1.0f, 1.0f);
  EXPECT_EQ(log->events, (Texts{"key 19 down", "key 18 up", "key 16 down", "key 17 up"}));
}

// A report sets every key that differs from its bit, also when the report
// is the same as the one before and a key was changed another way since.
TEST_F(TiGenerationGamepadsTest, AKeyTableReportSetsEveryKeyThatDiffersFromItsBit) {
  static constexpr KeyBit kTable[] = {{0, 7, 3}, {0, 6, 4}, {1, 0, 5}};
  static constexpr KeyBit kOneKeyTwice[] = {{0, 7, 3}, {0, 6, 3}};
  static constexpr KeyBit kByteReadTwice[] = {{0, 7, 3}, {1, 0, 5}, {0, 6, 4}};
  static constexpr KeyBit kOneRow[] = {{0, 7, 3}};
  auto log = std::make_shared<DirectionKeyLog>();
  GamepadKeys keys;
  const std::int64_t ids[] = {3, 4, 5};
  keys.make(ids, log);
  const auto read = [&](std::initializer_list<std::uint8_t> report, std::span<const KeyBit> table) {
    const std::vector<std::uint8_t> bytes(report);
    log->events.clear();
    keys.setFromBits(bytes, table);
    return log->events;
  };
  EXPECT_EQ(read({0x80, 0x00}, kTable), (Texts{"key 3 down"}));
  EXPECT_EQ(read({0x80, 0x00}, kTable), Texts{});
  keys.button(3)->setCurrentValue(0);
  keys.button(5)->setCurrentValue(1);
  EXPECT_EQ(read({0x80, 0x00}, kTable), (Texts{"key 3 down", "key 5 up"}));
  EXPECT_EQ(read({0xc0, 0x01}, kTable), (Texts{"key 4 down", "key 5 down"}));
  EXPECT_EQ(read({0x00, 0x00}, kTable), (Texts{"key 3 up", "key 4 up", "key 5 up"}));
  // Rows of one byte apart from each other each see the byte change.
  EXPECT_EQ(read({0x80, 0x01}, kByteReadTwice), (Texts{"key 3 down", "key 5 down"}));
  EXPECT_EQ(read({0xc0, 0x01}, kByteReadTwice), (Texts{"key 4 down"}));
  EXPECT_EQ(read({0x40, 0x00}, kByteReadTwice), (Texts{"key 3 up", "key 5 up"}));
  // A key named twice ends with the later row's bit, report after report.
  EXPECT_EQ(read({0x80}, kOneKeyTwice), (Texts{"key 3 down", "key 3 up"}));
  EXPECT_EQ(read({0x80}, kOneKeyTwice), (Texts{"key 3 down", "key 3 up"}));
  // A table of one row, read first and after its key changed another way.
  EXPECT_EQ(read({0x80}, kOneRow), (Texts{"key 3 down"}));
  keys.button(3)->setCurrentValue(0);
  EXPECT_EQ(read({0x80}, kOneRow), (Texts{"key 3 down"}));
  EXPECT_EQ(read({0x00}, kOneRow), (Texts{"key 3 up"}));
}

TEST_F(TiGenerationGamepadsTest, NewBle2PadsSwitchTheDeviceToTheirModeAndAskNothingMore) {
  for (const std::string name : {"VM Fern", "VM Wisp"}) {
    SCOPED_TRACE(name);
    sim::FramedDeviceDescription description;
    description.name = name;
    description.bleDeviceType = VMBLEDeviceType::FernWisp;
    // These pads are found among the system's connected devices.
    auto pad = sim::SimFramedDevice::make(description, sim::SimPeripheral::Presence::SystemConnected);
    auto record = connect(pad);
    ASSERT_TRUE(record);
    std::shared_ptr<VMController> made;
    if (name == "VM Fern")
      made = VMController::create<VelmoraFern>(record);
    else
      made = VMController::create<VelmoraWisp>(record);
    world.advance(5);
    // Mode 1, low byte first, and no device-information requests after it.
    std::vector<std::pair<std::string, std::string>> writes;
    for (const auto& w : pad->writes())
      writes.emplace_back(w.characteristic.UUIDString(), DataHandle::DHdataToStr(w.data));
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, std::string>>{{"FFF6", "0100"}}));
    pad->switchOff();
    world.advance(1);
  }
}
