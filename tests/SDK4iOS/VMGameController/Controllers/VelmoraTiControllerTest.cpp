// The update decision of the TI-chip controllers against simulated devices
// and the simulated firmware file server: which process it takes, which image
// it asks the engine to push, at which step, and what the application hears.
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirmwareImages.h"
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraVMBOOT.h"
#include "platform/foundation/Settings.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"

using Steps = std::vector<std::string>;
using sim::FramedDeviceDescription;
using sim::SimFramedDevice;
using ServerFault = sim::MakerServers::Fault;
using ServerRoute = sim::MakerServers::Route;

namespace {

class TiUpdateLog : public VMControllerDelegate {
 public:
  Steps log;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>&) override { log.push_back("info"); }
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>&, std::int64_t state) override {
    log.push_back("progress " + std::to_string(static_cast<int>(progress * 100)) + " " + std::to_string(state));
  }
  void VMUpdateSuccesse(const std::shared_ptr<VMController>&) override { log.push_back("success"); }
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>&) override {
    log.push_back("fail " + std::to_string(code));
  }
};

// One block each, so that a push is over at its first tick; the version's
// lowest bit tells the device which image it is (A even, B odd).
const plat::ble::Data kImageA = oadImage(0x0100, 4, 16);
const plat::ble::Data kImageB = oadImage(0x0101, 4, 16);
// 67 04 aa 15: jump to image A.
const std::string kJumpFrame = "6704aa15";
// Chip a1, image A checksum 0x1234.
const std::string kProbeFixture = "firewares/version/0xa1-A-4660";

FramedDeviceDescription tiPad(std::string name, std::pair<std::uint8_t, std::uint8_t> firmware, bool runsImageA) {
  FramedDeviceDescription d;
  d.name = std::move(name);
  d.bleDeviceType = VMBLEDeviceType::TIChip;
  d.firmware = firmware;
  d.runsImageA = runsImageA;
  d.chip = 0xa1;
  d.checksumA = 0x1234;
  return d;
}

}  // namespace

class VelmoraTiControllerTest : public FramedDeviceFixture {
 protected:
  // The device information has arrived and been decided on well within this.
  static constexpr double kInfoArrives = 5.0;
  // A bootloader answers no question: every step of the queue times out.
  static constexpr double kBootloaderInfoArrives = 20.0;
  // A one-block push has reached the device well within this, and the
  // device has not yet restarted into the image.
  static constexpr double kPushArrives = 0.3;

  std::shared_ptr<TiUpdateLog> app = std::make_shared<TiUpdateLog>();
  std::shared_ptr<VMGCGlobal> global = VMGCGlobal::shareInstance();
  std::shared_ptr<SimFramedDevice> pad;
  std::shared_ptr<VelmoraTiController> model;

  void connectModel(const FramedDeviceDescription& description, bool bootloader = false) {
    // The TI generation is found among the system's connected devices, a
    // bootloader by its advertisement.
    pad = SimFramedDevice::make(description, SimFramedDevice::Presence::SystemConnected);
    if (bootloader) pad->restartIntoBootloader(0);
    // Records of an earlier case's device may carry the same name.
    registry->found.clear();
    auto record = connect(pad);
    ASSERT_TRUE(record);
    if (bootloader || description.name.find("BOOT") != std::string::npos)
      model = VMController::create<VelmoraVMBOOT>(record);
    else if (description.name.find("Dusk") != std::string::npos)
      model = VMController::create<VelmoraDusk>(record);
    else
      model = VMController::create<VelmoraNVex2>(record);
    model->setDelegate(app);
  }

  void settle(double seconds) {
    world.advance(seconds);
    world.runUntilIdle();
  }

  // The device back from a restart into another image, taken as the registry
  // takes it: a new model, its device information in.
  void comeBack() {
    settle(SimFramedDevice::kImageRestartDowntime);
    registry->found.clear();
    auto record = connect(pad);
    ASSERT_TRUE(record);
    if (pad->description().name.find("Dusk") != std::string::npos)
      model = VMController::create<VelmoraDusk>(record);
    else
      model = VMController::create<VelmoraNVex2>(record);
    model->setDelegate(app);
    settle(kInfoArrives);
  }

  // Runs what the request starts: the probe and its answer, the push and
  // its one block, a request frame on its way to the device.
  void requestUpdate() {
    model->startUpdateWithDataA(kImageA, kImageB);
    settle(kPushArrives);
  }

  // As a fresh process would have it, for the next case of a table; a push
  // that ended the update has its wait for the device ended first.
  void forgetUpdate() {
    pad->switchOff();
    global->cancelTimerStartSearchDeviceInProgress();
    world.advance(VMGCGlobal::kSearchDeviceTimeout);
    model.reset();
    app->log.clear();
    global->cancelTimerStartSearchDeviceInProgress();
    global->setG_tiUpdateProcessOn(false);
    global->setG_tiUpdateProcessIndex(0);
  }

  // The images the device was told of on its image service, by the version
  // in the identify message ("B sent").
  Steps imagesSent() const {
    Steps out;
    for (const auto& w : pad->writes())
      if (w.characteristic == sim::gatt::kTiImageIdentify && w.data.size() >= 2)
        out.push_back((w.data[0] & 1) ? "B sent" : "A sent");
    return out;
  }

  // What the application heard ("progress 100 2": a push over at update
  // step 2), then the images the device was told of and whether the jump
  // was sent.
  Steps outcome() {
    Steps out = app->log;
    for (auto& image : imagesSent()) out.push_back(std::move(image));
    const auto frames = sentFrames(*pad);
    if (std::find(frames.begin(), frames.end(), kJumpFrame) != frames.end()) out.push_back("jump");
    return out;
  }
};

TEST_F(VelmoraTiControllerTest, AsksForItsDeviceInformationOneAndAHalfSecondsAfterSetUp) {
  connectModel(tiPad("VM Nvex2", {3, 9}, true));
  world.advance(VelmoraTiController::kDeviceInfoDelay - 0.01);
  EXPECT_TRUE(sentFrames(*pad).empty());
  settle(kInfoArrives);
  // New SPP mode, serial number, firmware, chip, protocol, image and checksums.
  EXPECT_EQ(sentFrames(*pad),
            (Steps{"6705dd0049", "6704da45", "6705dc0048", "6705dc024a", "6705dc034b", "6705dc044c"}));
  const auto& info = *model->deviceInfoModel();
  EXPECT_EQ(info.firmwareVersion(), "3.9");
  EXPECT_EQ(info.ti_currentImage(), "A");
  EXPECT_EQ(info.ti_checksumA(), 0x1234);
  EXPECT_EQ(app->log, (Steps{"info"}));
}

TEST_F(VelmoraTiControllerTest, AModelLetGoBeforeItsDeviceInformationWaitIsFreedAtOnceAndAsksNothing) {
  connectModel(tiPad("VM Nvex2", {3, 9}, true));
  const std::weak_ptr<VelmoraTiController> held = model;
  model.reset();
  EXPECT_TRUE(held.expired()) << "the wait for the device information keeps the model";
  settle(kInfoArrives);
  EXPECT_TRUE(sentFrames(*pad).empty());
}

TEST_F(VelmoraTiControllerTest, EachDeviceTakesTheUpdateProcessOfItsNameImageAndVersion) {
  struct Case {
    const char* what;
    FramedDeviceDescription device;
    bool bootloader;
    bool requested;
    Steps outcome;
  };
  const std::vector<Case> cases = {
      {"a bootloader pushes image B at step 2",
       tiPad("VM Nvex2", {3, 9}, true),
       true,
       true,
       {"info", "progress 100 2", "B sent"}},
      {"a bootloader without an update request only reports", tiPad("VM Nvex2", {3, 9}, true), true, false, {"info"}},
      {"a BOOT name repairs from image A whatever its version and image",
       tiPad("VM BOOT", {9, 9}, false),
       false,
       true,
       {"info", "progress 100 2", "B sent"}},
      {"image B below the threshold jumps to image A",
       tiPad("VM Nvex2", {1, 5}, false),
       false,
       true,
       {"info", "progress 0 1", "jump"}},
      // The NVex2's threshold is 1.9: just below it jumps, at it the
      // firmware server is asked (none here, so the request fails).
      {"image B just below the threshold jumps to image A",
       tiPad("VM Nvex2", {1, 8}, false),
       false,
       true,
       {"info", "progress 0 1", "jump"}},
      {"image B at the threshold asks the firmware server instead of jumping",
       tiPad("VM Nvex2", {1, 9}, false),
       false,
       true,
       {"info", "fail 0"}},
      {"image B below the threshold without a request stays", tiPad("VM Nvex2", {1, 5}, false), false, false, {"info"}},
      {"image A at the threshold takes the normal update: image B",
       tiPad("VM Nvex2", {3, 9}, true),
       false,
       true,
       {"info", "progress 100 0", "B sent"}},
      {"another model's name takes the normal update and reports nothing here",
       tiPad("VM Dusk", {1, 0}, false),
       false,
       true,
       {"progress 100 0", "A sent"}},
      {"another model's name without a request does nothing", tiPad("VM Dusk", {1, 0}, false), false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    connectModel(c.device, c.bootloader);
    settle(c.bootloader ? kBootloaderInfoArrives : kInfoArrives);
    if (c.requested) requestUpdate();
    EXPECT_EQ(outcome(), c.outcome);
    forgetUpdate();
  }
}

TEST_F(VelmoraTiControllerTest, APadRestartsIntoItsBootloaderAndBackAsTheSameDevice) {
  pad = SimFramedDevice::make(tiPad("VM Nvex2", {3, 9}, true), SimFramedDevice::Presence::SystemConnected);
  auto before = connect(pad);
  ASSERT_TRUE(before);

  pad->restartIntoBootloader(0.5);
  world.advance(0.6);
  registry->found.clear();
  auto boot = connect(pad);
  ASSERT_TRUE(boot);
  EXPECT_EQ(boot->state(), VMBLEDeviceState::Ready) << "a bootloader is ready with its image service alone";
  EXPECT_EQ(boot->peripheral()->name(), "VM BOOT");
  EXPECT_NE(boot->peripheral(), before->peripheral());
  EXPECT_EQ(boot->SEND_characteristic(), nullptr);
  EXPECT_NE(boot->TI_IMG_IDENTIFY_characteristic(), nullptr);

  pad->restartIntoApplication(false, 0.5);
  world.advance(0.6);
  registry->found.clear();
  auto after = connect(pad);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->peripheral()->name(), "VM Nvex2");
  model = VMController::create<VelmoraNVex2>(after);
  settle(kInfoArrives);
  const auto& info = *model->deviceInfoModel();
  EXPECT_EQ(info.ti_currentImage(), "B");
  EXPECT_EQ(info.serialNumber(), "123456789a") << "the same device under other firmware";
}

TEST_F(VelmoraTiControllerTest, AJumpToImageAWaitsTwentySecondsForTheDeviceToComeBack) {
  connectModel(tiPad("VM Nvex2", {1, 5}, false));
  settle(kInfoArrives);
  requestUpdate();
  EXPECT_TRUE(global->g_tiUpdateProcessOn());
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 1);
  world.advance(SimFramedDevice::kImageJumpDowntime + 0.1);
  EXPECT_TRUE(pad->isOn());
  EXPECT_TRUE(pad->description().runsImageA) << "the device restarted into image A";
  world.advance(VMGCGlobal::kSearchDeviceTimeout);
  EXPECT_FALSE(global->g_tiUpdateProcessOn()) << "it never came back to carry on";
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 1);
}

TEST_F(VelmoraTiControllerTest, TheDeviceBackFromTheJumpIsANewControllerThatEndsTheUpdate) {
  auto description = tiPad("VM Nvex2", {1, 5}, false);
  description.firmwareOfImageA = {2, 0};
  connectModel(description);
  settle(kInfoArrives);
  requestUpdate();
  ASSERT_EQ(outcome(), (Steps{"info", "progress 0 1", "jump"}));
  settle(SimFramedDevice::kImageJumpDowntime);

  // The registry makes a new model for the device that came back.
  auto first = model;
  registry->found.clear();
  auto record = connect(pad);
  ASSERT_TRUE(record);
  auto back = std::make_shared<TiUpdateLog>();
  model = VMController::create<VelmoraNVex2>(record);
  model->setDelegate(back);
  settle(kInfoArrives);
  EXPECT_EQ(model->deviceInfoModel()->ti_currentImage(), "A");
  EXPECT_FALSE(global->g_tiUpdateProcessOn()) << "image A at 2.0 runs: the update is over";
  EXPECT_EQ(back->log, (Steps{"info"}));
  EXPECT_TRUE(imagesSent().empty()) << "nothing to push without a request of its own";
  EXPECT_EQ(app->log, (Steps{"info", "progress 0 1"})) << "the first controller hears no more";
}

TEST_F(VelmoraTiControllerTest, EmptyInformationAfterAnImageBPushIsTheUpdatesFailure) {
  global->setG_tiUpdateProcessOn(true);
  global->setG_tiUpdateProcessIndex(2);
  auto description = tiPad("VM Nvex2", {3, 9}, true);
  connectModel(description);
  pad->muteReply(0xdc, 0x00);
  pad->muteReply(0xdc, 0x02);
  settle(kInfoArrives + 2 * BTTransferManager::kReplyTimeout);
  EXPECT_EQ(outcome(), (Steps{"fail 1"}));
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 0);
}

TEST_F(VelmoraTiControllerTest, InformationArrivingDuringAnUpdateIsReportedOnceTheUpdateIsOver) {
  global->setG_tiUpdateProcessOn(true);
  global->setG_tiUpdateProcessIndex(1);
  global->launchTimerStartSearchDeviceInProgress();
  connectModel(tiPad("VM Nvex2", {1, 5}, false));
  settle(kInfoArrives);
  EXPECT_TRUE(app->log.empty()) << "held back while the update runs";
  settle(VMGCGlobal::kSearchDeviceTimeout);
  model->checkCurrentState();
  EXPECT_EQ(app->log, (Steps{"info"}));
  model->checkCurrentState();
  EXPECT_EQ(app->log, (Steps{"info"})) << "reported once";
}

TEST_F(VelmoraTiControllerTest, RemovingTheControllerDuringAPushFailsTheUpdateOnceAndClearsIt) {
  connectModel(tiPad("VM BOOT", {3, 9}, true));
  settle(kInfoArrives);
  model->startUpdateWithDataA(kImageA, kImageB);
  EXPECT_TRUE(global->g_tiUpdateProcessOn());
  model->willRemoveController();
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 0);
  settle(1);
  EXPECT_EQ(outcome(), (Steps{"info", "fail 0", "B sent"}));
}

TEST(VelmoraTiProbeAnswerTest, OnlyAVersionTextIsAKnownImageAndOnlyTheStoresMissingKeyAnUnknownOne) {
  using Answer = VelmoraTiController::ProbeAnswer;
  const std::string noSuchKey = "<Error><Code>NoSuchKey</Code></Error>";
  struct Case {
    long status;
    std::string body;
    bool transportError;
    Answer answer;
  };
  const Case cases[] = {
      {200, "3.9", false, Answer::KnownImageA},
      {200, "10.11.2\n", false, Answer::KnownImageA},
      {404, noSuchKey, false, Answer::UnknownImageA},
      {500, noSuchKey, false, Answer::Unreachable},
      {200, noSuchKey, false, Answer::Unreachable},
      {200, "<html><body>502 Bad Gateway</body></html>", false, Answer::Unreachable},
      {200, "", false, Answer::Unreachable},
      {200, "3..9", false, Answer::Unreachable},
      {200, ".9", false, Answer::Unreachable},
      {404, "no such page", false, Answer::Unreachable},
      {302, "3.9", false, Answer::Unreachable},
      {0, "", true, Answer::Unreachable},
      {200, "3.9", true, Answer::Unreachable},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VelmoraTiController::probeAnswerOf(c.status, c.body, c.transportError), c.answer)
        << c.status << " " << c.body;
}

class VelmoraTiProbeTest : public VelmoraTiControllerTest {
 protected:
  std::filesystem::path fixtures = world.sandbox() / "tmp/servers";
  std::unique_ptr<sim::MakerServers> servers;

  void startServers(const fixture::Files& files) {
    fixture::makeFolder(fixtures, files);
    servers = std::make_unique<sim::MakerServers>(fixtures);
    plat::Json settings = servers->settings();
    // The default time-out, made short so that a silent server is found out quickly.
    settings["requestTimeout"] = 0.3;
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
  }
};

TEST_F(VelmoraTiProbeTest, EachFirmwareServerAnswerGivesItsDecision) {
  struct Case {
    const char* what;
    fixture::Files files;
    ServerFault fault;
    Steps outcome;
  };
  const std::vector<Case> cases = {
      {"the server knows the device's image A: the normal update pushes image A",
       {{kProbeFixture, "3.9\n"}},
       ServerFault::None,
       {"info", "progress 100 0", "A sent"}},
      {"the server knows it under a newer release: the same",
       {{kProbeFixture, "4.2"}},
       ServerFault::None,
       {"info", "progress 100 0", "A sent"}},
      {"the server has no such image A: the repair pushes image A",
       {},
       ServerFault::None,
       {"info", "progress 100 3", "A sent"}},
      // No decision: at the report nothing happens, at the request the
      // update fails before any image went out.
      {"an error page: the requested update fails",
       {{kProbeFixture, "3.9"}},
       ServerFault::HtmlPage,
       {"info", "fail 0"}},
      {"an error status: the same", {{kProbeFixture, "3.9"}}, ServerFault::Status500, {"info", "fail 0"}},
      {"no answer in time: the same", {{kProbeFixture, "3.9"}}, ServerFault::Delay, {"info", "fail 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(fixtures);
    startServers(c.files);
    servers->setFault(ServerRoute::FirmwareVersion, c.fault, 1.0);
    connectModel(tiPad("VM Nvex2", {3, 9}, false));
    settle(kInfoArrives);
    requestUpdate();
    EXPECT_EQ(outcome(), c.outcome);
    EXPECT_EQ(servers->requests(ServerRoute::FirmwareVersion), 2) << "asked at the report and at the request";
    forgetUpdate();
    servers.reset();
  }
}

TEST_F(VelmoraTiProbeTest, WithoutAFirmwareServerTheDeviceIsStillReportedAndARequestedUpdateFails) {
  connectModel(tiPad("VM Nvex2", {3, 9}, false));
  settle(kInfoArrives);
  EXPECT_EQ(outcome(), (Steps{"info"}));
  requestUpdate();
  EXPECT_EQ(outcome(), (Steps{"info", "fail 0"}));
}

TEST_F(VelmoraTiProbeTest, AnUpdateCarriedAcrossARestartFailsWhenTheServerGivesNoDecision) {
  startServers({{kProbeFixture, "3.9"}});
  servers->setFault(ServerRoute::FirmwareVersion, ServerFault::HtmlPage, 1.0);
  // Image B was pushed at step 2; the device is back running it.
  global->setG_tiUpdateProcessOn(true);
  global->setG_tiUpdateProcessIndex(2);
  connectModel(tiPad("VM Nvex2", {3, 9}, false));
  settle(kInfoArrives);
  EXPECT_EQ(outcome(), (Steps{"fail 0", "info"})) << "ended, then the device reported";
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 0);
}

// However an earlier update ended, and whichever device it was on, the next
// one the application asks for is a whole update of its own: the push ends
// it, and the device back running the other image is its success. A step
// left over from the earlier one would make the push end in nothing (a jump)
// or in a wait for a restart nobody carries on (a repair).
TEST_F(VelmoraTiProbeTest, AnUpdateAskedAfterAnEarlierOneEndedSucceedsWhenTheDeviceRunsTheOtherImage) {
  startServers({{kProbeFixture, "3.9"}});
  SimFramedDevice::FirmwareFaults neverBack;
  neverBack.restartNeverReturns = true;
  struct Case {
    const char* what;
    std::function<void()> earlier;
  };
  const std::vector<Case> cases = {
      {"a jump to image A the device came back from",
       [&] {
         auto description = tiPad("VM Nvex2", {1, 5}, false);
         description.firmwareOfImageA = {2, 0};
         connectModel(description);
         settle(kInfoArrives);
         requestUpdate();
         comeBack();
       }},
      {"a repair whose device came back with an image A the server knows",
       [&] {
         connectModel(tiPad("VM Nvex2", {3, 9}, false), true);
         settle(kBootloaderInfoArrives);
         requestUpdate();
         comeBack();
       }},
      {"a repair whose device never came back, before another device's update",
       [&] {
         connectModel(tiPad("VM Nvex2", {3, 9}, true), true);
         settle(kBootloaderInfoArrives);
         pad->setFirmwareFaults(neverBack);
         requestUpdate();
         settle(VMGCGlobal::kSearchDeviceTimeout);
         connectModel(tiPad("VM Dusk", {1, 0}, true));
         settle(kInfoArrives);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.earlier();
    ASSERT_FALSE(global->g_tiUpdateProcessOn()) << "the earlier update is over";
    const bool ranImageA = pad->description().runsImageA;
    auto later = std::make_shared<TiUpdateLog>();
    model->setDelegate(later);
    requestUpdate();
    EXPECT_EQ(later->log, (Steps{"progress 100 0"}));
    comeBack();
    EXPECT_EQ(later->log, (Steps{"progress 100 0", "success"}));
    EXPECT_NE(pad->description().runsImageA, ranImageA);
    forgetUpdate();
  }
}
