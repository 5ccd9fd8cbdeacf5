// The vendor block firmware update end to end: a first-generation model's
// engine writes the image to a simulated device that acknowledges each
// 96-byte block, with the device's faults on demand.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "FirmwareImages.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"
#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"
#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "platform/foundation/NotificationCenter.h"

using sim::SimFramedDevice;
using Lines = std::vector<std::string>;

namespace {

class VendorUpdateLog : public VMControllerDelegate {
 public:
  Lines log;
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>&, std::int64_t state) override {
    log.push_back("progress " + std::to_string(static_cast<int>(progress * 100)) + " " + std::to_string(state));
  }
  void VMUpdateSuccesse(const std::shared_ptr<VMController>&) override { log.push_back("success"); }
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>&) override {
    log.push_back("fail " + std::to_string(code));
  }
};

}  // namespace

class VendorBlockUpdateTest : public FramedDeviceFixture {
 protected:
  // Every block is acknowledged within a few replies' time; the whole of a
  // small image is through well within this.
  static constexpr double kUpdateDone = 3.0;

  std::shared_ptr<VendorUpdateLog> app = std::make_shared<VendorUpdateLog>();
  std::shared_ptr<SimFramedDevice> pad = SimFramedDevice::make({});
  std::shared_ptr<VelmoraVex> model;

  void connectModel() {
    registry->found.clear();
    auto record = connect(pad);
    ASSERT_TRUE(record);
    model = VMController::create<VelmoraVex>(record);
    model->setDelegate(app);
    // Past the model's own device-information questions.
    settle(5.0);
    pad->clearWrites();
    app->log.clear();
  }

  void settle(double seconds) {
    world.advance(seconds);
    world.runUntilIdle();
  }

  // The indexes of the block messages written, in order.
  std::vector<int> blocksSent() const {
    std::vector<int> out;
    for (const auto& w : pad->writes())
      if (w.characteristic == sim::gatt::kFramedSend && w.data.size() == FirmwareBlocks::kVendorMessageSize)
        out.push_back(w.data[0] << 8 | w.data[1]);
    return out;
  }

  void SetUp() override {
    FramedDeviceFixture::SetUp();
    connectModel();
  }
};

TEST_F(VendorBlockUpdateTest, TheDeviceRunsTheImageAfterEveryBlockWasAcknowledged) {
  Lines messages;
  auto token =
      plat::NotificationCenter::defaultCenter()->addObserver("BLEMessage", nullptr, [&](const plat::Notification& n) {
        const auto* pair = n.object.get<plat::Json>();
        ASSERT_TRUE(pair && pair->size() == 2);
        messages.push_back((*pair)[0].get<std::string>() + " " + (*pair)[1].get<std::string>());
      });
  const auto image = vendorImage(200);
  model->startUpadateDeviceWithUpdata(image);
  settle(kUpdateDone);

  EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
  // Start, count of three blocks, then the blocks in order.
  const auto frames = sentFrames(*pad);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[0], "6704ea55");
  EXPECT_EQ(frames[1], "6706eb00035b");
  EXPECT_EQ(blocksSent(), (std::vector<int>{0, 1, 2}));
  // Two whole blocks: the delegate counts by them, the last partial block is 1.
  EXPECT_EQ(app->log, (Lines{"progress 0 0", "progress 50 0", "progress 100 0", "success"}));
  // The notification counts acknowledged blocks of all three; none after the last.
  EXPECT_EQ(messages, (Lines{"4 0.333333", "4 0.666667"}));
}

// Refused before anything is written, and said so: the application waits for
// the update's end and would else wait for ever.
TEST_F(VendorBlockUpdateTest, AnImageTheUpdateCannotCarryFailsBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::size_t size;
  };
  const Case cases[] = {
      {"empty: no block to count progress by", 0},
      {"one block more than 16 bits count", (FirmwareBlocks::kVendorMaxBlocks + 1) * FirmwareBlocks::kVendorBlockSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app->log.clear();
    model->startUpadateDeviceWithUpdata(vendorImage(c.size));
    settle(kUpdateDone);
    EXPECT_TRUE(pad->writes().empty());
    EXPECT_EQ(app->log, (Lines{"fail 0"}));
  }
  // The device is none the worse: the next image goes through.
  const auto image = vendorImage(100);
  model->startUpadateDeviceWithUpdata(image);
  settle(kUpdateDone);
  EXPECT_EQ(app->log.back(), "success");
  EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
}

TEST_F(VendorBlockUpdateTest, AWrongAcknowledgementSendsTheUnacknowledgedBlockAgain) {
  // Block 0 has no earlier block to fall back to: it is block 0 that comes again.
  for (int block : {0, 1, 2}) {
    SCOPED_TRACE(block);
    pad->clearWrites();
    SimFramedDevice::FirmwareFaults faults;
    faults.wrongAckOfBlock = block;
    pad->setFirmwareFaults(faults);
    const auto image = vendorImage(250 + static_cast<std::size_t>(block));
    model->startUpadateDeviceWithUpdata(image);
    settle(kUpdateDone);
    std::vector<int> expected{0, 1, 2};
    expected.insert(expected.begin() + block, block);
    EXPECT_EQ(blocksSent(), expected);
    EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
  }
}

TEST_F(VendorBlockUpdateTest, EachFaultFailsOnceTheDeviceIsSilentForTheTimeOutAndARetrySucceeds) {
  struct Case {
    const char* name;
    SimFramedDevice::FirmwareFaults faults;
    bool reconnect;
    // 0: cut short before the last block was in; 1: the device had it all
    // and did not take the image.
    const char* outcome;
  };
  SimFramedDevice::FirmwareFaults lostAck, dropped, rejected;
  lostAck.loseAckOfBlock = 1;
  dropped.disconnectAtBlock = 1;
  rejected.rejectImage = true;
  const Case cases[] = {
      {"an acknowledgement is lost", lostAck, false, "fail 0"},
      {"the link drops mid-update", dropped, true, "fail 0"},
      {"the device refuses the image", rejected, false, "fail 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = pad->vendorFirmware();
    app->log.clear();
    pad->setFirmwareFaults(c.faults);
    model->startUpadateDeviceWithUpdata(vendorImage(300));
    settle(kUpdateDone);
    EXPECT_EQ(app->log.back().rfind("progress", 0), 0u) << "still waiting for the device";
    settle(BTTransferManager::kUpdateReplyTimeout);
    EXPECT_EQ(app->log.back(), c.outcome);
    EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "success"), 0);
    EXPECT_EQ(pad->vendorFirmware(), before);
    // An answer that comes late changes nothing any more.
    settle(BTTransferManager::kUpdateReplyTimeout);
    EXPECT_EQ(app->log.back(), c.outcome);

    if (c.reconnect) {
      EXPECT_FALSE(pad->isConnected());
      connectModel();
    }
    app->log.clear();
    const auto image = vendorImage(301);
    model->startUpadateDeviceWithUpdata(image);
    settle(kUpdateDone);
    EXPECT_EQ(app->log.back(), "success");
    EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
  }
}

TEST_F(VendorBlockUpdateTest, RemovingTheModelMidUpdateFailsItAtOnceAndAFinishedUpdateIsNotFailed) {
  model->startUpadateDeviceWithUpdata(vendorImage(300));
  world.dispatcher().runUntil([&] { return pad->vendorFirmware().empty() && blocksSent().size() == 2; },
                              plat::fromSeconds(kUpdateDone));
  model->willRemoveController();
  EXPECT_EQ(app->log.back(), "fail 0");
  settle(BTTransferManager::kUpdateReplyTimeout);
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "fail 0"), 1) << "once";

  // The device is still there: a new update goes through, and a removal
  // after it has finished fails nothing.
  model->startUpadateDeviceWithUpdata(vendorImage(301));
  settle(kUpdateDone);
  ASSERT_EQ(app->log.back(), "success");
  model->willRemoveController();
  settle(BTTransferManager::kUpdateReplyTimeout);
  EXPECT_EQ(app->log.back(), "success");
}

// A device that names the next index for every block from block 1 on, however
// often the block comes again: the block goes again at each of them, but the
// wait for its acknowledgement is not renewed by the wrong ones, so the
// update ends in a failure the application hears instead of running for ever.
TEST_F(VendorBlockUpdateTest, ADeviceThatKeepsNamingAWrongIndexFailsTheUpdateAfterTheTimeOut) {
  SimFramedDevice::FirmwareFaults faults;
  faults.wrongAcksFromBlock = 1;
  pad->setFirmwareFaults(faults);
  const auto before = pad->vendorFirmware();
  model->startUpadateDeviceWithUpdata(vendorImage(300));
  settle(kUpdateDone);
  ASSERT_GT(blocksSent().size(), 3u) << "block 1 went again";
  EXPECT_EQ(blocksSent()[1], 1);
  EXPECT_EQ(blocksSent().back(), 1);
  settle(BTTransferManager::kUpdateReplyTimeout);
  ASSERT_FALSE(app->log.empty());
  EXPECT_EQ(app->log.back(), "fail 0");
  const auto sent = blocksSent().size();
  settle(BTTransferManager::kUpdateReplyTimeout);
  EXPECT_EQ(blocksSent().size(), sent) << "nothing is sent once it failed";
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "fail 0"), 1);
  EXPECT_EQ(pad->vendorFirmware(), before);

  // The pad is still there and takes the next update.
  pad->clearFirmwareFaults();
  app->log.clear();
  const auto image = vendorImage(301);
  model->startUpadateDeviceWithUpdata(image);
  settle(kUpdateDone);
  ASSERT_FALSE(app->log.empty());
  EXPECT_EQ(app->log.back(), "success");
  EXPECT_EQ(pad->vendorFirmware(), asBlocks(image));
}
