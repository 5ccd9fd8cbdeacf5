// The device-information queue against a simulated device: requests, answers,
// time-outs on the virtual clock.
#include <cmath>
#include <string>
#include <vector>

#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Link/FrameRecorder.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "platform/ble/Radio.h"

using Lines = std::vector<std::string>;
using sim::FramedDeviceDescription;
using sim::SimFramedDevice;

namespace {

// Hears what the models say, with the time in ms.
class InfoRegistry : public VMControllerDelegate {
 public:
  Lines log;
  std::shared_ptr<VMDeviceInfoModel> infoSeen;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& c) override {
    infoSeen = c->deviceInfoModel();
    log.push_back(std::to_string(std::llround(plat::toSeconds(plat::World::current().clock().now()) * 1000)) + " info");
  }
  void VMRecvCJZCkeymap(const plat::ble::Data& map) override {
    log.push_back("keymap " + DataHandle::DHdataToStr(map));
  }
  void VMOnCJZCkeymapSetSuccess() override { log.push_back("keymap written"); }
};

// A skipped SPP step of new devices still waits a second for the mode to
// settle; the model base skips it.
constexpr double kSkippedSppWait = 1.0;
// A question over the air and its answer back, and the device's own delay.
constexpr double kRoundTrip = SimFramedDevice::kReplyDelay + 2 * plat::ble::Radio::kDefaultLatency;

FramedDeviceDescription tiDevice() {
  FramedDeviceDescription d;
  d.name = "VM Dusk";
  d.bleDeviceType = VMBLEDeviceType::TIChip;
  d.firmware = {10, 11};
  d.runsImageA = false;
  return d;
}

}  // namespace

class DeviceInfoQueueTest : public FramedDeviceFixture {
 protected:
  std::shared_ptr<InfoRegistry> models = std::make_shared<InfoRegistry>();

  std::shared_ptr<VMController> makeModel(const std::shared_ptr<VMNewBLEDevice>& record) {
    auto model = VMController::create(record);
    model->setDelegate(models);
    return model;
  }
};

TEST_F(DeviceInfoQueueTest, TheModelBaseAsksItsSixQuestionsAndStoresEveryAnswer) {
  auto pad = SimFramedDevice::make({});
  auto record = connect(pad);
  ASSERT_TRUE(record);
  const double start = now();
  auto model = makeModel(record);
  EXPECT_EQ(record->controller_belong(), model) << "the record belongs to the model once it is set up";
  world.advance(5);

  // The key-table step always waits for its time-out: its answer goes to the
  // model, not to the queue.
  EXPECT_EQ(sentFrames(*pad), (Lines{"6705dd1059", "6704db46", "6704da45", "6705dc0048", "6705dc024a", "6705dc034b"}));
  EXPECT_TRUE(model->isRecivedKeyTable());
  const auto& info = *model->deviceInfoModel();
  EXPECT_EQ(info.serialNumber(), "123456789a");
  EXPECT_EQ(info.firmwareVersion(), "3.9");
  EXPECT_EQ(info.controllChip(), "a1");
  EXPECT_EQ(info.communicationsProtocolVersion(), "0102");
  EXPECT_EQ(info.btfirwareVersion(), "");
  ASSERT_EQ(models->log.size(), 1u);
  EXPECT_EQ(models->infoSeen, model->deviceInfoModel()) << "the delegate is told after the record is in place";
  // Five answers, the skipped SPP step and the key table's time-out.
  const double replies = 5 * kRoundTrip + kSkippedSppWait + BTTransferManager::kReplyTimeout;
  EXPECT_NEAR(std::stod(models->log[0]) / 1000, start + replies, 0.005);
}

TEST_F(DeviceInfoQueueTest, EveryQuestionAnsweredFillsEveryFieldOfATiDevice) {
  // TI-chip devices are found among the system-connected ones.
  auto pad = SimFramedDevice::make(tiDevice(), SimFramedDevice::Presence::SystemConnected);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto model = makeModel(record);
  world.advance(5);  // past the model base's own queue
  pad->clearWrites();
  models->log.clear();
  auto engine = model->btManager();
  engine->setReqDeviceInfoType(0);
  // The TI base's questions, with the Bluetooth firmware too: the TI device
  // answers that question with its image, so the step ends by its time-out.
  engine->startInitReqQueueWithSppOnly(true, true, true, true, true, true, true, true, true);
  world.advance(10);
  EXPECT_EQ(sentFrames(*pad), (Lines{"6705dd1059", "6705dd0049", "6704db46", "6704da45", "6705dc0048", "6705dc024a",
                                     "6705dc034b", "6705dc044c", "6705dc044c"}));
  const auto& info = *model->deviceInfoModel();
  EXPECT_EQ(info.serialNumber(), "123456789a");
  EXPECT_EQ(info.firmwareVersion(), "10.11");
  EXPECT_EQ(info.controllChip(), "a1");
  EXPECT_EQ(info.communicationsProtocolVersion(), "0102");
  EXPECT_EQ(info.ti_currentImage(), "B");
  EXPECT_EQ(info.ti_checksumA(), 0x1234);
  EXPECT_EQ(info.ti_checksumB(), 0x5678);
  EXPECT_EQ(models->log.size(), 1u);
}

TEST_F(DeviceInfoQueueTest, AReplyThatNeverComesTimesOutAndTheRestStillArrive) {
  auto pad = SimFramedDevice::make({});
  pad->muteReply(0xda);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  const double start = now();
  auto model = makeModel(record);
  world.advance(10);
  EXPECT_EQ(sentFrames(*pad), (Lines{"6705dd1059", "6704db46", "6704da45", "6705dc0048", "6705dc024a", "6705dc034b"}));
  const auto& info = *model->deviceInfoModel();
  EXPECT_EQ(info.serialNumber(), "");
  EXPECT_EQ(info.firmwareVersion(), "3.9");
  EXPECT_EQ(info.controllChip(), "a1");
  EXPECT_EQ(info.communicationsProtocolVersion(), "0102");
  ASSERT_EQ(models->log.size(), 1u);
  const double expected = 4 * kRoundTrip + kSkippedSppWait + 2 * BTTransferManager::kReplyTimeout;
  EXPECT_NEAR(std::stod(models->log[0]) / 1000, start + expected, 0.005);
}

TEST_F(DeviceInfoQueueTest, ADeviceThatNeverAnswersStillGetsItsInformationAfterTheTimeOuts) {
  auto pad = SimFramedDevice::make({});
  for (std::uint8_t command : {0xdd, 0xdb, 0xda, 0xdc}) pad->muteReply(command);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  const double start = now();
  auto model = makeModel(record);
  const double allTimeOuts = kSkippedSppWait + 6 * BTTransferManager::kReplyTimeout;
  world.advance(allTimeOuts - 0.01);
  EXPECT_TRUE(models->log.empty());
  world.advance(0.02);
  ASSERT_EQ(models->log.size(), 1u);
  EXPECT_NEAR(std::stod(models->log[0]) / 1000, start + allTimeOuts, 0.005);
  EXPECT_EQ(model->deviceInfoModel()->firmwareVersion(), "");
}

TEST_F(DeviceInfoQueueTest, ALateAnswerIsStoredButDoesNotHurryTheQueue) {
  auto engine = BTTransferManager::create();
  engine->startInitReqQueueWithSppOnly(false, false, false, true, true, false, false, false, false);
  world.advance(kSkippedSppWait + 0.01);  // steps 0..2 pass over; step 3 waits for the serial number
  EXPECT_EQ(engine->reqDeviceInfoType(), 4);
  world.advance(BTTransferManager::kReplyTimeout);  // step 3 timed out, step 4 waits
  EXPECT_EQ(engine->reqDeviceInfoType(), 5);
  engine->recvBLEData(DataHandle::DHhexToBytes("6709da0102030405ff"), "ff01");
  world.runUntilIdle();
  EXPECT_EQ(engine->deviceInfoModel()->serialNumber(), "0102030405");
  EXPECT_EQ(engine->reqDeviceInfoType(), 5) << "the firmware step still waits";
}

TEST_F(DeviceInfoQueueTest, AQueueWithNothingToAskEndsAfterItsShortWaits) {
  auto engine = BTTransferManager::create();
  auto model = std::make_shared<FrameRecorder>();
  engine->setDelegate(model);
  engine->startInitReqQueueWithSppOnly(false, false, false, false, false, false, false, false, false);
  world.advance(kSkippedSppWait - 0.01);
  EXPECT_EQ(model->calls, Lines{});
  world.advance(0.02);
  EXPECT_EQ(model->calls, Lines{"setDeviceInfo"});
  ASSERT_TRUE(model->info);
  EXPECT_EQ(model->info->serialNumber(), "");
  // A second start after the queue ended asks nothing and tells nothing.
  engine->startInitReqQueueWithSppOnly(true, true, true, true, true, true, true, true, true);
  world.advance(30);
  EXPECT_EQ(model->calls, Lines{"setDeviceInfo"});
}

TEST_F(DeviceInfoQueueTest, ATiDeviceToldToJumpToImageARestartsAndThenRunsIt) {
  auto pad = SimFramedDevice::make(tiDevice(), SimFramedDevice::Presence::SystemConnected);
  auto record = connect(pad);
  ASSERT_TRUE(record);
  VMReqController::reqTI_JumpToImageA(record->peripheral(), record->SEND_characteristic());
  world.advance(plat::ble::Radio::kDefaultLatency);
  EXPECT_FALSE(pad->isConnected());
  EXPECT_FALSE(pad->isOn());
  world.advance(SimFramedDevice::kImageJumpDowntime);
  EXPECT_TRUE(pad->isOn());
  EXPECT_TRUE(pad->description().runsImageA);
}
