#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"

#include <string>
#include <vector>

#include "FrameRecorder.h"
#include "support/WorldTest.h"

using plat::ble::Data;
using Calls = std::vector<std::string>;

namespace {

Data hexBytes(const std::string& hex) { return DataHandle::DHhexToBytes(hex); }

struct RouteCase {
  const char* frame;
  const char* call;  // "" when nothing may be called
};

// Note: setLark1Keyvalue is not answered by the recorder, as by most models.
const RouteCase kRouteCases[] = {
    {"6705d1013e", "setKeyValue 6705d1013e"},
    {"6704db46", "setKeyTable 6704db46"},
    {"6705d40100", "setMouseKeyValue 6705d40100"},
    {"6705d30100", "setMouseValueX_Y 6705d30100"},
    {"6705df0100", "setLeftMouseKeyValue 6705df0100"},
    {"6705d50100", "setLeftKeyboardValue 6705d50100"},
    {"6705e80100", "setMouseDPI 6705e80100"},
    {"6705d60100", "setK2ValueKey_X_Y 6705d60100"},
    {"6705d70100", "setC1Value 6705d70100"},
    {"6705ac0100", "setTarnTestData 6705ac0100"},
    {"6705ad0100", "setTarnParamsReturn 6705ad0100"},
    {"6705ae0100", "setTarnRealParams 6705ae0100"},
    {"6705bf0100", "setTouchPadPoint 6705bf0100"},
    {"6705bd0100", "setTouchPadOffset 6705bd0100"},
    {"6705be0100", "setTouchPadMode 6705be0100"},
    {"6705810100", "setNVex2Key 6705810100"},
    {"6705820100", "setNVex2Stick 6705820100"},
    {"67059b0100", "setBrioKeyvalue 67059b0100"},
    {"67059a0100", ""},
    {"6705fe0100", "setThirdDeviceKeyValue 6705fe0100"},
    {"6705fc0100", "setThirdDeviceStickValue 6705fc0100"},
    {"6705ab0100", "setThirdDeviceAddress 6705ab0100"},
    {"6705fb0100", "setThirdDeviceTouchpadValue 6705fb0100"},
    {"6704ed58", "updateSuccess"},
    {"6704ed59", ""},  // the same command, another checksum: only the exact frame counts
    {"6705ff0100", ""},
    {"6705e90100", ""},
    {"6705dd2000", ""},                    // a mode answer nobody asked for
    {"6704d100", "setKeyValue 6704d100"},  // no checksum test
};

struct DispatchCase {
  const char* name;
  std::string stream;  // the device's bytes, in hex
  Calls calls;
};

const DispatchCase kDispatchCases[] = {
    {"two reports and a mouse report",
     "6705d1013e"
     "6706d40a0b57"
     "6705d1003d",
     {"setKeyValue 6705d1013e", "setKeyValue 6705d1003d", "setMouseKeyValue 6706d40a0b57"}},
    {"garbage around frames",
     "0013ff"
     "6705d1013e"
     "4242"
     "6705be0126"
     "99",
     {"setKeyValue 6705d1013e", "setTouchPadMode 6705be0126"}},
    {"bad command between reports",
     "6705d1013e"
     "6705770100"
     "6705d1003d",
     {"setKeyValue 6705d1013e", "setKeyValue 6705d1003d"}},
    {"length below the minimum",
     "6703d1"
     "6705d1013e",
     {"setKeyValue 6705d1013e"}},
    {"length past the bytes that come",
     "6740d101"
     "6705d1013e",
     {"setKeyValue 6705d1013e"}},
};

class EngineTest : public WorldTest {
 protected:
  std::shared_ptr<FrameRecorder> model = std::make_shared<FrameRecorder>();
  std::shared_ptr<BTTransferManager> engine = makeEngine(model);

  static std::shared_ptr<BTTransferManager> makeEngine(const std::shared_ptr<FrameRecorder>& delegate) {
    auto e = BTTransferManager::create();
    e->setDelegate(delegate);
    return e;
  }
  void receive(const std::string& hex, const std::string& uuid = "ff01") { engine->recvBLEData(hexBytes(hex), uuid); }
};

}  // namespace

TEST_F(EngineTest, EachCommandReachesItsHookAndNoOther) {
  for (const auto& c : kRouteCases) {
    model->calls.clear();
    receive(c.frame);
    world.runUntilIdle();
    EXPECT_EQ(model->calls, std::string(c.call).empty() ? Calls{} : Calls{c.call}) << c.frame;
  }
}

TEST_F(EngineTest, KeyReportsOvertakeDeferredReportsOfTheSameValue) {
  receive(
      "6705d40100"
      "6705d1013e");
  EXPECT_EQ(model->calls, Calls{"setKeyValue 6705d1013e"});
  world.runUntilIdle();
  EXPECT_EQ(model->calls, (Calls{"setKeyValue 6705d1013e", "setMouseKeyValue 6705d40100"}));
}

// A key report read before the key table that came ahead of it would be read
// with the wrong levels, or dropped by a model still waiting for its table.
TEST_F(EngineTest, KeyReportsWaitForAKeyTableThatCameBeforeThem) {
  receive(
      "6707dbffffff46"
      "6705d1013e");
  receive("6705d1023f");
  EXPECT_EQ(model->calls, Calls{});
  world.runUntilIdle();
  EXPECT_EQ(model->calls, (Calls{"setKeyTable 6707dbffffff46", "setKeyValue 6705d1013e", "setKeyValue 6705d1023f"}));
  // With the table handed over, key reports are handled at once again.
  receive("6705d1003d");
  EXPECT_EQ(model->calls.back(), "setKeyValue 6705d1003d");
}

TEST_F(EngineTest, AValueEndingInAPartialFrameKeepsItForTheNext) {
  receive(
      "6705d1013e"
      "6705");
  EXPECT_EQ(model->calls, Calls{"setKeyValue 6705d1013e"});
  receive("d1023f");
  EXPECT_EQ(model->calls, (Calls{"setKeyValue 6705d1013e", "setKeyValue 6705d1023f"}));
}

TEST_F(EngineTest, AFrameThatNeverEndsIsGivenUpOnTheClockAndTheNextFrameStillCounts) {
  receive("67ffd1");
  receive("6705d1013e");
  world.advance(BTTransferManager::kPartialFrameTimeout - 0.01);
  EXPECT_EQ(model->calls, Calls{});
  world.advance(0.02);
  EXPECT_EQ(model->calls, Calls{"setKeyValue 6705d1013e"});
  receive("6705d1023f");
  EXPECT_EQ(model->calls, (Calls{"setKeyValue 6705d1013e", "setKeyValue 6705d1023f"}));
}

TEST_F(EngineTest, TwoDevicesNotifyingInTurnsKeepTheirOwnFrames) {
  auto otherModel = std::make_shared<FrameRecorder>();
  auto other = makeEngine(otherModel);
  receive("6705d1");
  other->recvBLEData(hexBytes("6706d1"), "ff01");
  receive("013e");
  other->recvBLEData(hexBytes("0a0b57"), "ff01");
  EXPECT_EQ(model->calls, Calls{"setKeyValue 6705d1013e"});
  EXPECT_EQ(otherModel->calls, Calls{"setKeyValue 6706d10a0b57"});
}

TEST_F(EngineTest, ValuesAreRoutedByCharacteristic) {
  receive("0102", "ff02");
  receive("0304", "fff2");
  receive("6705d1013e", "ff04");
  receive("0506", "a71eb84e-2ab5-4c00-8581-8fe418b60856");
  receive("0708", "cea645e4-d85e-4363-8cf6-e5d12fb0ae77");
  receive("6705d1013e", "fff6");
  receive("6705d1013e", "fff3");
  EXPECT_EQ(model->calls, (Calls{"setGamepadValue 0102", "setGamepadValue 0304", "setKeyValue 6705d1013e",
                                 "setGKKey 0506", "setGKDeviceInfo 0708"}));
}

TEST_F(EngineTest, Fff0InformationFillsTheModelAndAShortValueGivesAnEmptyOne) {
  receive(
      "020109"
      "0342a1",
      "fff5");
  ASSERT_TRUE(model->info);
  EXPECT_EQ(model->info->communicationsProtocolVersion(), "0102");
  EXPECT_EQ(model->info->firmwareVersion(), "3.9");
  EXPECT_EQ(model->info->controllChip(), "a1");
  EXPECT_EQ(model->info->ti_currentImage(), "B");
  receive("0201090342", "fff5");
  EXPECT_EQ(model->info->firmwareVersion(), "");
  EXPECT_EQ(model->calls, (Calls{"setDeviceInfo", "setDeviceInfo"}));
}

TEST_F(EngineTest, TheImageAnswerIsTheOneOfFourteenBytesAndAChecksumCountsOnlyWhenItsTwoCopiesAgree) {
  // Image B; checksum A 12 34 twice; checksum B 56 78, then 56 79.
  receive("670edc04bb123412345678567939");
  // The same sub-code at another length: the Bluetooth firmware version.
  receive("6707dc04010251");
  world.runUntilIdle();
  const auto& info = *engine->deviceInfoModel();
  EXPECT_EQ(info.ti_currentImage(), "B");
  EXPECT_EQ(info.ti_checksumA(), 0x1234);
  EXPECT_EQ(info.ti_checksumB(), 0) << "copies that disagree count as none";
  EXPECT_EQ(info.btfirwareVersion(), "1.2");
}

TEST_F(EngineTest, KeyMapRecordsInAnyOrderMakeTheSameMap) {
  auto record = [](int index) {
    std::string hex = "67149700" + DataHandle::hexadecimalStringFromData({static_cast<std::uint8_t>(index)});
    for (int k = 0; k < 14; ++k)
      hex += DataHandle::hexadecimalStringFromData({static_cast<std::uint8_t>((index - 1) * 14 + k)});
    return hex + "00";
  };
  Data expected(102);
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::uint8_t>(i);

  for (int index : {1, 3, 2, 4, 5, 6, 7}) receive(record(index));
  // Indexes outside 1..8 name no record: dropped, not stored out of bounds.
  receive(
      "67149700"
      "00"
      "ffffffffffffffffffffffffffff"
      "00");
  receive(
      "67149700"
      "09"
      "eeeeeeeeeeeeeeeeeeeeeeeeeeee"
      "00");
  receive(
      "67149700"
      "ff"
      "eeeeeeeeeeeeeeeeeeeeeeeeeeee"
      "00");
  // Too short to carry a record.
  receive("670897000201020300");
  world.runUntilIdle();
  EXPECT_EQ(model->calls, Calls{});
  receive(record(8));
  world.runUntilIdle();
  EXPECT_EQ(model->calls, Calls{"onCJZCkeymap"});
  EXPECT_EQ(model->keymap, expected);

  // Record 1 starts a new map: what the records of this one leave out is the
  // device's empty value, not the last map's bytes.
  receive(record(1));
  receive(record(8));
  world.runUntilIdle();
  Data fresh(102, 0xff);
  for (std::size_t i = 0; i < 14; ++i) fresh[i] = static_cast<std::uint8_t>(i);
  for (std::size_t i = 98; i < 102; ++i) fresh[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(model->calls, (Calls{"onCJZCkeymap", "onCJZCkeymap"}));
  EXPECT_EQ(model->keymap, fresh);
}

TEST_F(EngineTest, StreamsGiveTheSameCallsWholeSplitAnywhereOrInterleavedWithAnotherDevice) {
  const auto run = [&](const std::vector<std::pair<int, Data>>& values) {
    auto second = std::make_shared<FrameRecorder>();
    auto secondEngine = makeEngine(second);
    model->calls.clear();
    engine = makeEngine(model);
    for (const auto& [which, value] : values) (which == 0 ? engine : secondEngine)->recvBLEData(value, "ff01");
    world.advance(1);
    return std::pair{model->calls, second->calls};
  };
  for (const auto& c : kDispatchCases) {
    const Data all = hexBytes(c.stream);
    EXPECT_EQ(run({{0, all}}).first, c.calls) << c.name;
    for (std::size_t cut = 1; cut < all.size(); ++cut) {
      const Data head(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut));
      const Data tail(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end());
      EXPECT_EQ(run({{0, head}, {0, tail}}).first, c.calls) << c.name << " cut at " << cut;
    }
    // Byte by byte, in turns with a device sending the first case's stream.
    const Data other = hexBytes(kDispatchCases[0].stream);
    std::vector<std::pair<int, Data>> turns;
    for (std::size_t i = 0; i < std::max(all.size(), other.size()); ++i) {
      if (i < all.size()) turns.push_back({0, {all[i]}});
      if (i < other.size()) turns.push_back({1, {other[i]}});
    }
    const auto [mine, theirs] = run(turns);
    EXPECT_EQ(mine, c.calls) << c.name << " interleaved";
    EXPECT_EQ(theirs, kDispatchCases[0].calls) << c.name << " interleaved, the other device";
  }
}

TEST_F(EngineTest, FrameTextsThatAreNotWholeFramesAreNotDispatched) {
  for (const char* text : {"", "67", "6705d1", "6705d1013e00", "6706d1013e", "6705d1013", "x705d1013e", "6702d1"}) {
    engine->dataAnalyse(text);
    world.runUntilIdle();
    EXPECT_EQ(model->calls, Calls{}) << text;
  }
  engine->dataAnalyse("6705d1013e");
  EXPECT_EQ(model->calls, Calls{"setKeyValue 6705d1013e"});
}
