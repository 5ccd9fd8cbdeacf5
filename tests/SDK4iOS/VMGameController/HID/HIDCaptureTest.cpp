// The keyboard capture on both roads (system versions before and from 10.0),
// driven by a simulated pad typing on the system's HID event system.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "platform/foundation/Log.h"
#include "platform/hid/EventArray.h"
#include "platform/hid/HIDEvent.h"
#include "platform/hid/HIDEventSystem.h"
#include "platform/runtime/DynamicLibrary.h"
#include "platform/ui/Device.h"
#include "sim/devices/SimHidPad.h"
#include "support/WorldTest.h"

namespace {

using plat::hid::HIDEventSystem;
using sim::SimHidPad;

class HIDCaptureTest : public WorldTest {
 protected:
  std::shared_ptr<VelmoraHidController> receiver = VelmoraHidController::create();
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();
  plat::LogCapture logLines;
  SimHidPad pad;

  void start(const char* systemVersion) {
    plat::Device::currentDevice()->setSystemVersion(systemVersion);
    receiver->setDelegate(log);
    initHIDHandle(receiver);
  }
  // A press and release of A, then the left stick pushed left.
  void playPad() {
    pad.press(4);
    pad.release(4);
    pad.stick(0, 0, 80);
    world.runUntilIdle();
  }
  static std::vector<std::string> padEvents() {
    return {"key 4 down", "key 4 up", "stick 0 -1.0000 0.0000", "key 18 down"};
  }
};

TEST_F(HIDCaptureTest, BeforeTenTheEventSystemClientDecodesAndLeavesTheKeysToTheApp) {
  start("9.3");
  ASSERT_TRUE(hidCaptureInstalled());
  playPad();
  EXPECT_EQ(log->events, padEvents());
  // Nothing is taken out of the stream: every key down and up reaches the app.
  const auto typed = SimHidPad::keyMessage(4, true, SimHidPad::CodeSet::One);
  const auto delivered = HIDEventSystem::deliveredKeyboardUsages();
  ASSERT_GE(delivered.size(), 2 * typed.size());
  EXPECT_EQ(delivered[0], typed[0]);
  EXPECT_EQ(delivered[1], typed[0]);
}

// The pad writes its messages from its own button codes and axis digit sets,
// not from the decoder's tables: every key, in both code sets, comes back as
// itself, and every axis value as its stick value.
TEST_F(HIDCaptureTest, EveryKeyOfThePadComesBackAsItselfInBothCodeSets) {
  start("9.3");
  std::vector<std::string> expected;
  for (const auto set : {SimHidPad::CodeSet::One, SimHidPad::CodeSet::Two}) {
    for (std::int64_t keyId = 0; keyId < kVMKeyIdCount; ++keyId) {
      if (SimHidPad::keyMessage(keyId, true, set).empty()) continue;
      SimHidPad::type(SimHidPad::keyMessage(keyId, true, set));
      SimHidPad::type(SimHidPad::keyMessage(keyId, false, set));
      expected.push_back("key " + std::to_string(keyId) + " down");
      expected.push_back("key " + std::to_string(keyId) + " up");
    }
  }
  world.runUntilIdle();
  // d-pad, A B X Y, L1-L3, R1-R3, start, select: sixteen keys twice.
  EXPECT_EQ(expected.size(), 2 * 2 * 16u);
  EXPECT_EQ(log->events, expected);
}

TEST_F(HIDCaptureTest, EveryAxisValueOfThePadComesBackAsItsStickValue) {
  start("9.3");
  for (int value = 0; value < static_cast<int>(SimHidPad::kAxisValues); ++value) {
    SCOPED_TRACE(value);
    SimHidPad::type(SimHidPad::stickMessage(0, value, 80, SimHidPad::CodeSet::One));
    world.runUntilIdle();
    // The decoder's own table holds "2346" where 150's digits "2356" belong,
    // and reads "2356" as 152 by a fixed value: the one value that cannot
    // come back as sent.
    const int read = value == 150 ? 152 : value;
    const float x = static_cast<float>(read) / 80.0f - 1.0f;
    // Inside the stick's dead zone the value is the centre.
    EXPECT_NEAR(receiver->HIDStick_left()->value1(), std::abs(x) < 0.05f ? 0.0f : x, 1e-6f);
  }
}

TEST_F(HIDCaptureTest, FromTenTheCaptureWaitsForAPadAndThenTakesEveryKeyboardEventOut) {
  start("12.4");
  ASSERT_TRUE(hidCaptureInstalled());
  playPad();
  EXPECT_TRUE(log->events.empty());
  const std::size_t before = HIDEventSystem::deliveredKeyboardUsages().size();
  EXPECT_GT(before, 0u);

  startNotifyHidEvent();
  playPad();
  EXPECT_EQ(log->events, padEvents());
  EXPECT_EQ(HIDEventSystem::deliveredKeyboardUsages().size(), before);
}

TEST_F(HIDCaptureTest, FromTenOnlyKeyboardEventsLeaveAnEventArrayAndOnlyKeyDownsAreDecoded) {
  start("12.4");
  startNotifyHidEvent();
  auto other = std::make_shared<plat::Object>();
  plat::hid::EventArray events(
      {other, plat::hid::HIDEvent::keyboard(0x72, false, 1, 1), plat::hid::HIDEvent::keyboard(0x68, true, 2, 1)});
  // The walk goes from the end: 68 is decoded, the key-up 72 only removed.
  EXPECT_EQ(events.lastObject(), other);
  EXPECT_EQ(events.count(), 1u);

  // An array whose last element is no keyboard event, and one of another
  // class, are left as they are.
  plat::hid::EventArray lastIsOther({plat::hid::HIDEvent::keyboard(0x72, true, 3, 1), other});
  EXPECT_EQ(lastIsOther.lastObject(), other);
  EXPECT_EQ(lastIsOther.count(), 2u);
  plat::hid::EventArray immutable({plat::hid::HIDEvent::keyboard(0x72, true, 4, 1)});
  immutable.setClass(plat::hid::EventArray::kMutableArrayClass);
  EXPECT_NE(immutable.lastObject(), nullptr);
  EXPECT_EQ(immutable.count(), 1u);

  // The 68 opened a button message: 72 A0 finish it as A.
  world.runUntilIdle();
  hidDecodeUsage(0x72);
  hidDecodeUsage(0xA0);
  world.runUntilIdle();
  EXPECT_EQ(log->events, std::vector<std::string>{"key 4 down"});
}

struct MissingCase {
  const char* systemVersion;
  const char* symbol;  // null: the whole library is missing
  const char* logged;
};

class HIDCaptureMissingTest : public HIDCaptureTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(HIDCaptureMissingTest, AMissingSymbolLeavesTheCaptureOffAndSaysSoOnce) {
  const MissingCase& c = GetParam();
  if (c.symbol) {
    plat::DynamicLibrary::removeSymbol(world, plat::hid::kHIDLibraryPath, c.symbol);
  } else {
    plat::DynamicLibrary::removeLibrary(world, plat::hid::kHIDLibraryPath);
  }
  start(c.systemVersion);
  initHIDHandle(receiver);
  startNotifyHidEvent();
  EXPECT_FALSE(hidCaptureInstalled());
  EXPECT_EQ(HIDEventSystem::listeningClients(), 0u);
  playPad();
  EXPECT_TRUE(log->events.empty());
  std::size_t said = 0;
  for (const auto& line : logLines.lines()) said += line.find("HID keyboard capture is off") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(logLines.contains(c.logged));
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, HIDCaptureMissingTest,
    ::testing::Values(MissingCase{"9.3", nullptr, "the HID event library is missing"},
                      MissingCase{"12.4", nullptr, "the HID event library is missing"},
                      MissingCase{"9.3", "IOHIDEventGetType", "IOHIDEventGetType not found"},
                      MissingCase{"9.3", "IOHIDEventGetIntegerValue", "IOHIDEventGetIntegerValue not found"},
                      MissingCase{"9.3", "IOHIDEventSystemClientCreate", "IOHIDEventSystemClientCreate not found"},
                      MissingCase{"9.3", "IOHIDEventSystemClientScheduleWithRunLoop",
                                  "IOHIDEventSystemClientScheduleWithRunLoop not found"},
                      MissingCase{"9.3", "IOHIDEventSystemClientRegisterEventCallback",
                                  "IOHIDEventSystemClientRegisterEventCallback not found"},
                      MissingCase{"12.4", "IOHIDEventGetType", "IOHIDEventGetType not found"},
                      MissingCase{"12.4", "IOHIDEventGetIntegerValue", "IOHIDEventGetIntegerValue not found"}));

}  // namespace
