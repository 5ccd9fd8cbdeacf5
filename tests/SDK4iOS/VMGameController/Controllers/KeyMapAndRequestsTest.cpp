// Request frames and the key-map transfer against a simulated device, and
// reports reaching a model through the central and its engine.
#include <functional>
#include <string>
#include <vector>

#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMThirdController.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "platform/ble/Radio.h"

using Texts = std::vector<std::string>;
using plat::ble::Data;
using sim::SimFramedDevice;

namespace {

class KeymapRegistry : public VMControllerDelegate {
 public:
  Texts log;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override { log.push_back("event " + event->deviceId()); }
  void VMRecvCJZCkeymap(const Data& map) override { log.push_back("keymap " + DataHandle::DHdataToStr(map)); }
  void VMOnCJZCkeymapSetSuccess() override { log.push_back("keymap written"); }
};

// A model that notes its key reports.
class KeyReportModel : public VMController {
 public:
  Texts reports;
  Texts answers;
  void setKeyValue(const ReceivedBytes& frame) override { reports.push_back(frame.hex()); }
  void setMouseDPI(const ReceivedBytes& frame) override { answers.push_back("setMouseDPI " + frame.hex()); }
  void setTouchPadMode(const ReceivedBytes& frame) override { answers.push_back("setTouchPadMode " + frame.hex()); }
  void setThirdDeviceAddress(const ReceivedBytes& frame) override {
    answers.push_back("setThirdDeviceAddress " + frame.hex());
  }
  void setTarnTestData(const ReceivedBytes& frame) override { answers.push_back("setTarnTestData " + frame.hex()); }
  void setTarnRealParams(const ReceivedBytes& frame) override { answers.push_back("setTarnRealParams " + frame.hex()); }
  void setTarnParamsReturn(const ReceivedBytes& frame) override {
    answers.push_back("setTarnParamsReturn " + frame.hex());
  }

 protected:
  friend class VMController;
  KeyReportModel() : VMController("KeyReportModel") {}
};

Data counting(std::size_t size) {
  Data map(size);
  for (std::size_t i = 0; i < size; ++i) map[i] = static_cast<std::uint8_t>(i + 1);
  return map;
}

}  // namespace

class KeyMapAndRequestsTest : public FramedDeviceFixture {
 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    record = connect(pad);
    ASSERT_TRUE(record);
    model = VMController::create<KeyReportModel>(record);
    model->setDelegate(keymaps);
    world.advance(5);  // the device-information queue is done
    pad->clearWrites();
  }

  // Until what was sent on the air has arrived, and no longer: the device's
  // answers take longer.
  void overTheAir() { world.advance(plat::ble::Radio::kDefaultLatency); }

  std::shared_ptr<SimFramedDevice> pad = SimFramedDevice::make({});
  std::shared_ptr<VMNewBLEDevice> record;
  std::shared_ptr<KeyReportModel> model;
  std::shared_ptr<KeymapRegistry> keymaps = std::make_shared<KeymapRegistry>();
};

TEST_F(KeyMapAndRequestsTest, RequestOperationsWriteTheirFrames) {
  const auto& p = record->peripheral();
  const auto& c = record->SEND_characteristic();
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { VMReqController::setSppOnly(p, c); }, "6705dd1059"},
      {[&] { VMReqController::setNewDeviceSppOnly(p, c); }, "6705dd0049"},
      {[&] { VMReqController::setHIDandSPP(p, c); }, "6705dd3079"},
      {[&] { VMReqController::reqSerialNumber(p, c); }, "6704da45"},
      {[&] { VMReqController::reqFirmwareVersion(p, c); }, "6705dc0048"},
      {[&] { VMReqController::reqControllChip(p, c); }, "6705dc024a"},
      {[&] { VMReqController::reqCommunicationsProtocolVersion(p, c); }, "6705dc034b"},
      {[&] { VMReqController::reqBtFirmwareVersion(p, c); }, "6705dc044c"},
      {[&] { VMReqController::reqTI_currentImagAndCheckSum(p, c); }, "6705dc044c"},
      {[&] { VMReqController::reqKeyTable(p, c); }, "6704db46"},
      {[&] { VMReqController::reqMouseDPI(p, c); }, "6704e853"},
      {[&] { VMReqController::reqTouchPadPointMode(p, c); }, "6705be012b"},
      {[&] { VMReqController::reqTouchPadOffsetMode(p, c); }, "6705be022c"},
      {[&] { VMReqController::reqTarn_BDDADDR(p, c); }, "6704ab16"},
      {[&] { VMReqController::reqTarnTestData(p, c); }, "6704ac17"},
      {[&] { VMReqController::reqTarnConnectArgs(p, c); }, "6704ae19" + std::string(32, '0')},
      {[&] { VMReqController::reqSetTarnConnectArgs(p, 10, 20, 0, 500, 15, c); },
       "670ead0a0014000000f4010f0044" + std::string(12, '0')},
      // 65535 and negative values do not fit: sent as 0.
      {[&] { VMReqController::reqSetTarnConnectArgs(p, 65535, -1, 0, 0, 0, c); },
       "670ead" + std::string(20, '0') + "22" + std::string(12, '0')},
      {[&] { VMReqController::reqTI_JumpToImageA(p, c); }, "6704aa15"},
  };
  for (const auto& [send, bytes] : cases) {
    pad->clearWrites();
    send();
    overTheAir();
    EXPECT_EQ(sentFrames(*pad), Texts{bytes});
  }
}

TEST_F(KeyMapAndRequestsTest, AKeyMapReadFromTheDeviceReachesTheRegistryWhole) {
  pad->setKeymap(counting(102));
  model->btManager()->reqCJZCkeymap();
  overTheAir();
  EXPECT_EQ(sentFrames(*pad), Texts{"6705970104"});
  world.advance(1);
  EXPECT_EQ(keymaps->log, Texts{"keymap " + DataHandle::DHdataToStr(counting(102))});
}

TEST_F(KeyMapAndRequestsTest, AKeyMapIsWrittenRecordByRecordOnAcknowledgements) {
  model->btManager()->setCJZCKeymap(counting(28));
  world.advance(SimFramedDevice::kReplyDelay);
  EXPECT_EQ(sentFrames(*pad).size(), 1u) << "the second record waits for the first one's acknowledgement";
  world.advance(1);
  // 67 14 98 00 index, 14 map bytes, sum8.
  EXPECT_EQ(sentFrames(*pad),
            (Texts{"67149800010102030405060708090a0b0c0d0e7d", "67149800020f101112131415161718191a1b1c42"}));
  EXPECT_EQ(keymaps->log, Texts{"keymap written"});
}

TEST_F(KeyMapAndRequestsTest, AFullKeyMapTakesEightRecordsAndTheLastIsFilledPastTheMap) {
  model->btManager()->setCJZCKeymap(counting(102));
  world.advance(1);
  const auto frames = sentFrames(*pad);
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames.back(), "671498000863646566ffffffffffffffffffffa3");
  Data stored;
  for (const auto& r : pad->receivedRecords()) stored.insert(stored.end(), r.begin(), r.end());
  stored.resize(102);
  EXPECT_EQ(stored, counting(102));
  EXPECT_EQ(keymaps->log, Texts{"keymap written"});
}

TEST_F(KeyMapAndRequestsTest, AcknowledgementsOutsideTheTransferAreDropped) {
  pad->muteReply(0x98);  // the test acknowledges in the device's place
  auto ack = [&](std::uint8_t index) {
    pad->sendFrame(0x98, {0x00, index});
    overTheAir();  // the acknowledgement in
    overTheAir();  // the record it asks for out
  };
  ack(1);  // before any transfer
  model->btManager()->setCJZCKeymap(counting(28));
  overTheAir();
  ack(7);    // names no record of this transfer
  ack(255);  // nor does this
  ack(0);    // the first record again
  ack(1);
  const std::string first = "67149800010102030405060708090a0b0c0d0e7d";
  const std::string second = "67149800020f101112131415161718191a1b1c42";
  EXPECT_EQ(sentFrames(*pad), (Texts{first, first, second}));
  EXPECT_EQ(keymaps->log, Texts{});
  ack(2);
  EXPECT_EQ(keymaps->log, Texts{"keymap written"});
}

TEST_F(KeyMapAndRequestsTest, AKeyMapLargerThanTheDevicesRecordsIsNotSent) {
  model->btManager()->setCJZCKeymap(counting(113));
  world.advance(1);
  EXPECT_EQ(sentFrames(*pad), Texts{});
  EXPECT_EQ(keymaps->log, Texts{});
}

TEST_F(KeyMapAndRequestsTest, KeyReportsSplitAcrossNotificationsReachTheModel) {
  for (std::size_t size : {1u, 2u, 3u, 20u}) {
    model->reports.clear();
    pad->setNotificationSize(size);
    pad->sendFrame(0xd1, {0x01});
    pad->sendRaw({0x00, 0x13});  // garbage between frames
    pad->sendFrame(0xd1, {0x00});
    overTheAir();
    EXPECT_EQ(model->reports, (Texts{"6705d1013e", "6705d1003d"})) << size << " bytes per notification";
  }
}

TEST_F(KeyMapAndRequestsTest, AWrongLengthByteCostsOnlyItsOwnFrame) {
  pad->sendRaw({0x67, 0x30, 0xd1, 0x01});  // promises 48 bytes, sends 4
  pad->sendFrame(0xd1, {0x02});
  overTheAir();
  EXPECT_EQ(model->reports, Texts{});
  world.advance(BTTransferManager::kPartialFrameTimeout);
  EXPECT_EQ(model->reports, Texts{"6705d1023f"});
  pad->sendFrame(0xd1, {0x00});
  overTheAir();
  EXPECT_EQ(model->reports, (Texts{"6705d1023f", "6705d1003d"}));
}

TEST_F(KeyMapAndRequestsTest, TwoDevicesNotifyingInterleavedKeepTheirFrames) {
  auto second = SimFramedDevice::make({.name = "Velmora W5LE"});
  auto secondRecord = connect(second);
  ASSERT_TRUE(secondRecord);
  auto secondModel = VMController::create<KeyReportModel>(secondRecord);
  world.advance(5);
  pad->setNotificationSize(2);
  second->setNotificationSize(3);
  // Byte by byte in turns: 67 05 | 67 05 d1 | d1 01 | ...
  const Data a = {0x67, 0x05, 0xd1, 0x01, 0x3e}, b = {0x67, 0x05, 0xd1, 0x02, 0x3f};
  for (std::size_t i = 0; i < a.size(); ++i) {
    pad->sendRaw({a[i]});
    second->sendRaw({b[i]});
  }
  overTheAir();
  EXPECT_EQ(model->reports, Texts{"6705d1013e"});
  EXPECT_EQ(secondModel->reports, Texts{"6705d1023f"});
}

TEST_F(KeyMapAndRequestsTest, EachConnectionGetsItsOwnUuidAndStampsItsEvents) {
  auto again = VMController::create<VMThirdController>(record);
  EXPECT_NE(again->uuid(), model->uuid());
  EXPECT_EQ(model->uuid().size(), 36u);
  EXPECT_EQ(again->connectType(), "");
  auto event = std::make_shared<VMEvent>();
  model->onVMEvent(event);
  EXPECT_EQ(keymaps->log, Texts{"event " + model->uuid()});
}

TEST_F(KeyMapAndRequestsTest, TheDeviceAnswersEachRequestAndTheAnswerReachesItsHook) {
  const auto& p = record->peripheral();
  const auto& c = record->SEND_characteristic();
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      // 800 as a 16-bit value, low byte first.
      {[&] { VMReqController::reqMouseDPI(p, c); }, "setMouseDPI 6706e8200378"},
      {[&] { VMReqController::reqTouchPadOffsetMode(p, c); }, "setTouchPadMode 6705be022c"},
      {[&] { VMReqController::reqTouchPadPointMode(p, c); }, "setTouchPadMode 6705be012b"},
      {[&] { VMReqController::reqTarn_BDDADDR(p, c); }, "setThirdDeviceAddress 670aab11223344556681"},
      {[&] { VMReqController::reqTarnTestData(p, c); }, "setTarnTestData 6706ac000c25"},
      // Interval 24, latency 0, time-out 200, 15 ms between test-data frames.
      {[&] { VMReqController::reqTarnConnectArgs(p, c); }, "setTarnRealParams 6708ae1800c80f0c"},
      // Taken (01); the link settles at 15, between 10 and 20.
      {[&] { VMReqController::reqSetTarnConnectArgs(p, 10, 20, 0, 500, 15, c); }, "setTarnParamsReturn 6705ad011a"},
      {[&] { VMReqController::reqTarnConnectArgs(p, c); }, "setTarnRealParams 6708ae0f00c80f03"},
  };
  SimFramedDevice::LinkTiming oneTestFrame;
  oneTestFrame.testFrames = 1;
  pad->setLinkTiming(oneTestFrame);
  for (const auto& [ask, answer] : cases) {
    model->answers.clear();
    ask();
    world.advance(1);
    EXPECT_EQ(model->answers, Texts{answer});
  }
  EXPECT_EQ(pad->connectArgs(), (std::vector<std::uint16_t>{10, 20, 0, 500, 15}));
  EXPECT_EQ(pad->touchPadMode(), 1);
}
