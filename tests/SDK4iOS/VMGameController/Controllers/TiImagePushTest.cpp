// The TI image push end to end: the engine writes the identify message and
// the blocks at its fixed pace to a simulated TI-chip device, which takes the
// image into the slot it does not run and restarts into it; the update state
// of VMGCGlobal decides what the end of the push means.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FirmwareImages.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVMBOOT.h"
#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "platform/ble/Radio.h"

using sim::FramedDeviceDescription;
using sim::SimFramedDevice;
using Heard = std::vector<std::string>;
using plat::ble::Data;

namespace {

class PushLog : public VMControllerDelegate {
 public:
  Heard log;
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>&, std::int64_t state) override {
    log.push_back("progress " + std::to_string(static_cast<int>(progress * 100 + 0.5f)) + " " + std::to_string(state));
  }
  void VMUpdateSuccesse(const std::shared_ptr<VMController>&) override { log.push_back("success"); }
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>&) override {
    log.push_back("fail " + std::to_string(code));
  }
};

FramedDeviceDescription oadTestDevice(std::string name) {
  FramedDeviceDescription d;
  d.name = std::move(name);
  d.bleDeviceType = VMBLEDeviceType::TIChip;
  d.firmware = {3, 9};
  return d;
}

// Five blocks of 16 bytes: one tick of four, one of the last.
const Data kFiveBlockImageB = oadImage(0x0101, 20, 80);

}  // namespace

class TiImagePushTest : public FramedDeviceFixture {
 protected:
  static constexpr double kInfoArrives = 5.0;
  // Every push of these tests is over within this.
  static constexpr double kPushDone = 1.0;

  std::shared_ptr<PushLog> app = std::make_shared<PushLog>();
  std::shared_ptr<VMGCGlobal> global = VMGCGlobal::shareInstance();
  std::shared_ptr<SimFramedDevice> pad =
      SimFramedDevice::make(oadTestDevice("VM Dusk"), SimFramedDevice::Presence::SystemConnected);
  std::shared_ptr<VelmoraTiController> model;

  void settle(double seconds) {
    world.advance(seconds);
    world.runUntilIdle();
  }

  // Connects the device as it now is and makes its model, as the registry
  // would: a bootloader by its name, else a Dusk (which takes no update of
  // its own without a request) or an NVex2.
  void connectModel() {
    registry->found.clear();
    auto record = connect(pad);
    ASSERT_TRUE(record);
    const auto name = record->peripheral()->name().value_or("");
    if (name == SimFramedDevice::kBootloaderName)
      model = VMController::create<VelmoraVMBOOT>(record);
    else if (name == "VM Dusk")
      model = VMController::create<VelmoraDusk>(record);
    else
      model = VMController::create<VelmoraNVex2>(record);
    model->setDelegate(app);
  }

  void setStep(bool on, std::int32_t index) {
    global->setG_tiUpdateProcessOn(on);
    global->setG_tiUpdateProcessIndex(index);
  }

  void push(const Data& image) { model->btManager()->startUpdateTiDeviceOtherImage(image); }

  // The writes to the image service, as "identify" / block index, with the
  // time since `since` at which they were made (the radio delivers them one
  // latency later).
  std::vector<std::pair<std::string, int>> imageWrites(double since) const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& w : pad->writes()) {
      const int ms = static_cast<int>((w.time - since - plat::ble::Radio::shared().latency()) * 1000 + 0.5);
      if (w.characteristic == sim::gatt::kTiImageIdentify) out.push_back({"identify", ms});
      if (w.characteristic == sim::gatt::kTiImageBlock) out.push_back({std::to_string(w.data[0] | w.data[1] << 8), ms});
    }
    return out;
  }

  // A device of its own for each case of a table, as it left the factory.
  void freshDevice(const std::string& name = "VM Dusk") {
    if (pad) pad->switchOff();
    pad = SimFramedDevice::make(oadTestDevice(name), SimFramedDevice::Presence::SystemConnected);
    connectModel();
    settle(kInfoArrives);
    app->log.clear();
  }

  bool runsImageB() const { return pad->isOn() && !pad->description().runsImageA; }

  // After a push the device is taken as the registry takes one that comes
  // back (or one it finds again): a new model, its device information in.
  void backAfterRestart() {
    settle(SimFramedDevice::kImageRestartDowntime);
    // One that did not restart is still linked to its model.
    if (!pad->isOn() || pad->isConnected()) return;
    model->willRemoveController();
    connectModel();
    settle(kInfoArrives);
  }

  void SetUp() override {
    FramedDeviceFixture::SetUp();
    connectModel();
    settle(kInfoArrives);
  }
  void TearDown() override {
    global->cancelTimerStartSearchDeviceInProgress();
    setStep(false, 0);
  }
};

TEST_F(TiImagePushTest, ANormalPushSendsFourBlocksPerTickAndTheDeviceRunsTheImageAfterItsRestart) {
  setStep(false, 0);
  const double start = now();
  push(kFiveBlockImageB);
  settle(kPushDone);
  // Identify with response at once; four blocks 0.1 s later; the fifth 0.12 s after.
  EXPECT_EQ(imageWrites(start), (std::vector<std::pair<std::string, int>>{
                                    {"identify", 0}, {"0", 100}, {"1", 100}, {"2", 100}, {"3", 100}, {"4", 220}}));
  EXPECT_EQ(app->log, (Heard{"progress 80 0", "progress 100 0"})) << "sent is not yet taken";
  EXPECT_FALSE(global->g_tiUpdateProcessOn());

  settle(SimFramedDevice::kImageRestartDowntime);
  EXPECT_TRUE(runsImageB()) << "restarted into the slot it did not run";
  EXPECT_EQ(pad->tiImageInSlot(false), kFiveBlockImageB);
  backAfterRestart();
  EXPECT_EQ(app->log, (Heard{"progress 80 0", "progress 100 0", "success"}));
}

TEST_F(TiImagePushTest, APushThatEndsTheUpdateSucceedsOnlyWhenTheDeviceComesBackRunningTheImage) {
  struct Case {
    const char* name;
    SimFramedDevice::FirmwareFaults faults;
    const char* outcome;
  };
  SimFramedDevice::FirmwareFaults none, refused, lostAtLastBlock, neverBack;
  refused.rejectImage = true;
  lostAtLastBlock.disconnectAtBlock = 4;
  neverBack.restartNeverReturns = true;
  const Case cases[] = {
      {"the device takes the image", none, "success"},
      // Open loop: the push ends alike; the device keeps its link and its image.
      {"the device refuses the image", refused, "fail 1"},
      {"the link is lost at the last block", lostAtLastBlock, "fail 1"},
      {"the device never comes back", neverBack, "fail 1"},
  };
  for (const std::int32_t step : {3, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at step " + std::to_string(step));
      freshDevice();
      pad->setFirmwareFaults(c.faults);
      setStep(step == 3, step);
      push(kFiveBlockImageB);
      settle(kPushDone);
      EXPECT_EQ(app->log, (Heard{"progress 80 " + std::to_string(step), "progress 100 " + std::to_string(step)}));
      backAfterRestart();
      settle(VMGCGlobal::kSearchDeviceTimeout);
      EXPECT_EQ(app->log.back(), c.outcome);
      EXPECT_EQ(std::count(app->log.begin(), app->log.end(), c.outcome), 1);
      EXPECT_EQ(runsImageB(), c.outcome == std::string("success"));
      EXPECT_FALSE(global->g_tiUpdateProcessOn());
    }
  }
}

TEST_F(TiImagePushTest, AnImageWhoseHeaderDoesNotDescribeItFailsWithNothingWritten) {
  struct Case {
    const char* name;
    Data image;
  };
  const Case cases[] = {
      {"shorter than a header", oadImage(1, 20, 3)},
      {"no whole block declared", oadImage(1, 3, 64)},
      {"more blocks declared than the file holds", oadImage(1, 20, 79)},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->log.clear();
    pad->clearWrites();
    setStep(true, 3);
    push(c.image);
    settle(kPushDone);
    EXPECT_EQ(app->log, (Heard{"fail 0"}));
    EXPECT_TRUE(imageWrites(0).empty());
    EXPECT_FALSE(global->g_tiUpdateProcessOn());
    EXPECT_EQ(global->g_tiUpdateProcessIndex(), 0);
    EXPECT_FALSE(model->btManager()->inProgramming());
  }
}

TEST_F(TiImagePushTest, AnImageWithoutAHeaderReplacedAtOnceByAGoodOneFailsNothing) {
  setStep(false, 0);
  push(oadImage(1, 20, 3));
  push(kFiveBlockImageB);
  settle(kPushDone);
  backAfterRestart();
  EXPECT_EQ(app->log, (Heard{"progress 80 0", "progress 100 0", "success"}));
  EXPECT_EQ(pad->tiImageInSlot(false), kFiveBlockImageB);
}

TEST_F(TiImagePushTest, TheEndOfAPushMeansWhatTheUpdateStepSays) {
  struct Case {
    std::int32_t index;
    Heard heard;
    bool stillOn;
    bool watchdog;
  };
  // Steps 0 and 3 end the update; their success waits for the device (see
  // the test above).
  const Case cases[] = {
      {0, {"progress 80 0", "progress 100 0"}, false, false},
      {3, {"progress 80 3", "progress 100 3"}, false, false},
      // The device restarts and its next device information carries on.
      {2, {"progress 80 2", "progress 100 2"}, true, true},
      // A jump step: the push ends in nothing.
      {1, {"progress 80 1", "progress 100 1"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    freshDevice();
    setStep(true, c.index);
    push(kFiveBlockImageB);
    settle(0.3);
    EXPECT_EQ(app->log, c.heard);
    EXPECT_EQ(global->g_tiUpdateProcessOn(), c.stillOn);
    EXPECT_EQ(global->searchTimer() != nullptr, c.watchdog);
    EXPECT_EQ(global->awaitingImage(), c.index == 0 || c.index == 3);
    global->cancelTimerStartSearchDeviceInProgress();
    backAfterRestart();
    settle(VMGCGlobal::kSearchDeviceTimeout);
  }
}

TEST_F(TiImagePushTest, RemovalBetweenTicksFailsAtOnceAndNoBlockFollows) {
  setStep(true, 2);
  push(oadImage(1, 40, 160));
  settle(0.15);
  ASSERT_EQ(imageWrites(0).size(), 5u) << "identify and the first tick's four blocks";
  model->willRemoveController();
  EXPECT_EQ(app->log, (Heard{"progress 40 2", "fail 0"}));
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  settle(kPushDone);
  EXPECT_EQ(imageWrites(0).size(), 5u);
  EXPECT_EQ(app->log.size(), 2u);
}

TEST_F(TiImagePushTest, EachDeviceFaultLeavesTheOldImageAndARetrySucceeds) {
  struct Case {
    const char* name;
    SimFramedDevice::FirmwareFaults faults;
    Heard heard;
  };
  SimFramedDevice::FirmwareFaults dropped, refused, lost;
  dropped.disconnectAtBlock = 2;
  refused.rejectImage = true;
  lost.restartNeverReturns = true;
  const Case cases[] = {
      // The registry removes the controller whose link dropped.
      // The engine does not see the drop: the tick goes on to its end.
      {"the link drops mid-push", dropped, {"progress 80 2", "fail 0"}},
      // Open loop: the engine cannot tell; the watchdog ends the wait.
      {"the device refuses the image", refused, {"progress 80 2", "progress 100 2"}},
      {"the restart never comes back", lost, {"progress 80 2", "progress 100 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDevice();
    pad->setFirmwareFaults(c.faults);
    setStep(true, 2);
    push(kFiveBlockImageB);
    world.dispatcher().runUntil([&] { return !pad->isConnected(); }, plat::fromSeconds(0.3));
    if (!pad->isConnected() && pad->isOn()) model->willRemoveController();
    settle(VMGCGlobal::kSearchDeviceTimeout);
    EXPECT_EQ(app->log, c.heard);
    EXPECT_FALSE(global->g_tiUpdateProcessOn()) << "the update is over";
    EXPECT_FALSE(runsImageB());
    EXPECT_TRUE(pad->tiImageInSlot(false).empty());

    // The retry, once the device is back (and connected again, where its
    // link had ended).
    if (!pad->isOn()) pad->switchOn();
    if (!pad->isConnected()) {
      connectModel();
      settle(kInfoArrives);
    }
    app->log.clear();
    setStep(true, 3);
    push(kFiveBlockImageB);
    settle(kPushDone);
    backAfterRestart();
    EXPECT_EQ(app->log.back(), "success");
    EXPECT_TRUE(runsImageB());
    EXPECT_EQ(pad->tiImageInSlot(false), kFiveBlockImageB);
  }
}

TEST_F(TiImagePushTest, ARepairCutShortByADisconnectIsAskedAgainAndEndsWithImageBRunning) {
  freshDevice("VM Nvex2");
  pad->restartIntoBootloader(0);
  connectModel();
  const Data imageA = oadImage(0x0200, 8, 32);
  SimFramedDevice::FirmwareFaults dropped;
  dropped.disconnectAtBlock = 1;
  pad->setFirmwareFaults(dropped);
  // A bootloader runs image A's loader: the repair pushes image B at step 2.
  model->startUpdateWithDataA(imageA, kFiveBlockImageB);
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 2);
  world.dispatcher().runUntil([&] { return !pad->isConnected(); }, plat::fromSeconds(kPushDone));
  ASSERT_FALSE(pad->isConnected());
  model->willRemoveController();
  EXPECT_EQ(app->log, (Heard{"progress 80 2", "fail 0"}));
  EXPECT_FALSE(global->g_tiUpdateProcessOn());

  // The device is still in its bootloader; asked again, the push goes through
  // and the device restarts into image B.
  connectModel();
  app->log.clear();
  model->startUpdateWithDataA(imageA, kFiveBlockImageB);
  settle(kPushDone);
  EXPECT_EQ(app->log, (Heard{"progress 80 2", "progress 100 2"}));
  EXPECT_TRUE(global->g_tiUpdateProcessOn()) << "carried across the restart";
  ASSERT_NE(global->searchTimer(), nullptr);
  settle(SimFramedDevice::kImageRestartDowntime);
  EXPECT_FALSE(pad->inBootloader());
  EXPECT_TRUE(runsImageB());
  EXPECT_EQ(pad->tiImageInSlot(false), kFiveBlockImageB);

  // The device back under its own name is a new controller; its device
  // information tells image B, and the update ends there or at the watchdog.
  connectModel();
  settle(kInfoArrives);
  EXPECT_EQ(model->deviceInfoModel()->ti_currentImage(), "B");
  settle(VMGCGlobal::kSearchDeviceTimeout);
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  EXPECT_TRUE(runsImageB());
}

TEST_F(TiImagePushTest, ASecondStartReplacesThePushInProgressInsteadOfRunningBesideIt) {
  setStep(false, 0);
  const double start = now();
  push(oadImage(0x0101, 40, 160));
  settle(0.15);
  push(kFiveBlockImageB);
  settle(kPushDone);
  const auto written = imageWrites(start);
  backAfterRestart();
  // The new push keeps its own pace from its start at 150 ms: no tick of the
  // first one sends its blocks early.
  EXPECT_EQ(written, (std::vector<std::pair<std::string, int>>{{"identify", 0},
                                                               {"0", 100},
                                                               {"1", 100},
                                                               {"2", 100},
                                                               {"3", 100},
                                                               {"identify", 150},
                                                               {"0", 250},
                                                               {"1", 250},
                                                               {"2", 250},
                                                               {"3", 250},
                                                               {"4", 370}}));
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "success"), 1);
  EXPECT_EQ(pad->tiImageInSlot(false), kFiveBlockImageB);
  EXPECT_TRUE(runsImageB());
}
