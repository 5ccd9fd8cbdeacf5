// Every road to the maker's servers answered 200 with nothing at all, as a
// server in trouble answers, or one whose file was left empty. Each request
// completes at once (a stall would run to the time-out, kept to half a second
// here so that it shows as one), and each reader takes the empty answer as it
// takes a missing one and, where it has a line for it, says so in the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/online/VMHotFixManager.h"
#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "VMHelper/online/VMPushMessageManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdvertisingIdentifier.h"
#include "sim/devices/SimFramedDevice.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/PackageMaker.h"

using plat::Json;
using Route = sim::MakerServers::Route;

namespace {

const fixture::TestKeyPair& answerTestKeys() {
  static const fixture::TestKeyPair keys;
  return keys;
}

// A default-layouts text of that version with one 812x375 layout, a tap on key 4.
std::string tapLayoutsText(int version) {
  const Json tap = {{"4", {{"keyType", "normal"}, {"normal", {{"x", "400"}, {"y", "250"}}}}}};
  const Json record = {{"info", {{"name", "cache"}}}, {"data", {{"keysConfig", tap}}}};
  return std::to_string(version) + "\nnot read\n" + Json{{"data", {{"812*375", Json::array({record})}}}}.dump() + "\n";
}

}  // namespace

class EmptyServerAnswerTest;

struct EmptyAnswerCase {
  const char* route;  // as the servers name it, and the test
  Route which;
  std::int64_t asked;  // how often the reader asks it before it gives up
  void (EmptyServerAnswerTest::*play)();
  const char* said;  // the reader's line for it
};

void PrintTo(const EmptyAnswerCase& c, std::ostream* out) { *out << c.route; }

// A TI-generation pad can be connected, for the firmware server's road.
class EmptyServerAnswerTest : public FramedDeviceFixture, public testing::WithParamInterface<EmptyAnswerCase> {
 public:
  static std::vector<EmptyAnswerCase> cases();

 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    const std::string id = world.bundleIdentifier();
    const std::string layouts = "touch/2018downloads/" + id + "/";
    fixture::makeFolder(fixtures, {{"games.json", Json{{id, 2}}.dump()},
                                   {layouts + "ios.dat." + id, tapLayoutsText(2)},
                                   {"upgrade/new/igamepads.json", R"({"names": {"newgamepad": {"X": ["X1"]}}})"},
                                   {"ios/fixversion/3.156", "1"},
                                   {"vmhelper/3.156/v1.zip", "a package the fault empties"},
                                   {"firewares/version/0xa1-A-4660", "3.9\n"},
                                   {"announcements.json", Json{{id, 8}}.dump()},
                                   {"logFile/" + id + "/8", "第八号公告"}});
    servers = std::make_unique<sim::MakerServers>(fixtures);
    Json settings = servers->settings();
    settings["requestTimeoutLimit"] = 0.5;
    settings["patchVerificationKey"] = answerTestKeys().publicPem();
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
    plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(
        "1E2D3C4B-5A69-4788-9766-554433221100");
  }

  void settle(double seconds) {
    world.advance(seconds);
    world.runUntilIdle();
  }

  // --- Each road as the library takes it, and what it makes of the answer.

  void checkTheGame() {
    const auto cache = world.sandbox() / "Library/Caches/VM_GameBundleID.plist";
    EXPECT_EQ(VMGameTypeCheck::checkWithServer(cache, world.bundleIdentifier()), std::nullopt);
    EXPECT_FALSE(plat::files::exists(cache)) << "no answer, nothing cached";
  }

  void askTheLayoutVersion() { EXPECT_EQ(VMTouchDataDownloader::sharedManager()->getServerDataVersion(), -1); }

  void downloadTheLayouts() {
    auto downloader = VMTouchDataDownloader::sharedManager();
    ASSERT_TRUE(plat::files::writeAtomically(downloader->defaultDatasFilePath(), tapLayoutsText(1)));
    const Json records = downloader->loadDefaultDatas();
    ASSERT_TRUE(records.is_array() && records.size() == 1);
    EXPECT_EQ(plat::files::read(downloader->defaultDatasFilePath()), tapLayoutsText(1)) << "the cache stays";
  }

  void fetchTheDeviceNames() {
    auto names = VMOtherDeviceNameList::shareInstance();
    names->initNameList();
    world.runUntilIdle();
    EXPECT_EQ(names->ngNameList(), VMOtherDeviceNameList::defaultNgNameList()) << "the list it had stays";
  }

  void uploadTheLayouts(const char* told) {
    const Json records = Json::array(
        {{{"info", {{"name", "存档"}, {"type", "1"}, {"kind", "0"}}}, {"data", {{"keysConfig", Json::object()}}}}});
    // A list the layout store has joined with the backup, as every list it
    // uploads.
    VMYunConfigManager::sharedManager()->noteListJoined();
    const auto outcome = VMYunConfigManager::sharedManager()->pushToYun(records);
    EXPECT_FALSE(outcome.uploaded);
    EXPECT_EQ(outcome.message, std::string("上传失败:") + told);
  }
  void askForCredentials() {
    uploadTheLayouts("the credential request was refused");
    EXPECT_EQ(servers->requests(Route::ObjectStore), 0);
  }
  void putTheBackup() { uploadTheLayouts("the storage service did not confirm the upload"); }

  void pullTheBackup() {
    auto cloud = VMYunConfigManager::sharedManager();
    cloud->pullToYun();
    EXPECT_EQ(cloud->lastPullCode(), 1) << "a backup that does not read";
    EXPECT_EQ(cloud->yunDatas(), Json::array());
  }

  void askThePatchNumber() {
    VMHotFixManager::sharedManager()->downloadScriptAndRun();
    world.runUntilIdle();
    EXPECT_EQ(servers->requests(Route::PatchPackage), 0);
  }

  void downloadThePatchPackage() {
    VMHotFixManager::sharedManager()->downloadScriptAndRun();
    world.runUntilIdle();
    EXPECT_EQ(VMPatchLoader::currentVersion(), 0) << "nothing installed";
  }

  void probeTheFirmware() {
    sim::FramedDeviceDescription pad;
    pad.name = "VM Nvex2";
    pad.bleDeviceType = VMBLEDeviceType::TIChip;
    pad.firmware = {3, 9};
    pad.runsImageA = false;  // image B, past the threshold: its image A is asked about
    pad.chip = 0xa1;         // and image A's checksum 0x1234: the fixture above
    pad.checksumA = 0x1234;
    device = sim::SimFramedDevice::make(pad, sim::SimFramedDevice::Presence::SystemConnected);
    auto record = connect(device);
    ASSERT_TRUE(record);
    model = VMController::create<VelmoraNVex2>(record);
    settle(5.0);  // the device information, and the probe it starts
    EXPECT_FALSE(VMGCGlobal::shareInstance()->g_tiUpdateProcessOn()) << "no update is started";
  }

  void askTheAnnouncementVersion() {
    acknowledgeAnnouncement(7);
    VMPushMessageManager::sharedManager()->newMessage();
    world.runUntilIdle();
    EXPECT_EQ(servers->requests(Route::AnnouncementText), 0);
    EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(VMPushMessageManager::kVersionKey), 7);
  }
  void downloadTheAnnouncement() {
    acknowledgeAnnouncement(7);
    VMPushMessageManager::sharedManager()->newMessage();
    world.runUntilIdle();
    EXPECT_EQ(plat::UserDefaults::standard()->integerForKey(VMPushMessageManager::kVersionKey), 7)
        << "nothing shown, nothing acknowledged";
  }
  static void acknowledgeAnnouncement(std::int64_t version) {
    plat::UserDefaults::standard()->setInteger(VMPushMessageManager::kVersionKey, version);
    plat::UserDefaults::standard()->synchronize();
  }

  std::filesystem::path fixtures = world.sandbox() / "tmp/servers";
  std::unique_ptr<sim::MakerServers> servers;
  std::shared_ptr<sim::SimFramedDevice> device;
  std::shared_ptr<VMController> model;
};

std::vector<EmptyAnswerCase> EmptyServerAnswerTest::cases() {
  using T = EmptyServerAnswerTest;
  return {
      {"game-check", Route::GameCheck, 2, &T::checkTheGame,
       "VMGameTypeCheck: the supported-game check's answer is empty; no answer"},
      {"layout-version", Route::LayoutVersion, 3, &T::askTheLayoutVersion,
       "VMTouchDataDownloader: the default-layout version was not answered in 3 tries (an empty answer)"},
      {"layout-data", Route::LayoutData, 1, &T::downloadTheLayouts,
       "VMTouchDataDownloader: the downloaded default layouts: empty; the local copy stays"},
      {"device-list", Route::DeviceList, 1, &T::fetchTheDeviceNames,
       "VMOtherDeviceNameList: the name-list answer is empty; the name list is kept"},
      // Told to the player, and in the log as every failed upload.
      {"credentials", Route::Credentials, 1, &T::askForCredentials,
       "VMYunConfigManager: the user layouts were not uploaded: 上传失败:the credential request was refused"},
      {"object-store-get", Route::ObjectStore, 1, &T::pullTheBackup,
       "VMYunConfigManager: the cloud backup does not read: the cloud backup: not well-formed JSON"},
      {"object-store-put", Route::ObjectStore, 1, &T::putTheBackup,
       "VMYunConfigManager: the user layouts were not uploaded: 上传失败:the storage service did not confirm the "
       "upload"},
      {"patch-number", Route::PatchNumber, 1, &T::askThePatchNumber,
       "VMHotFixManager: the patch number's answer is empty"},
      {"patch-package", Route::PatchPackage, 1, &T::downloadThePatchPackage, "the package does not extract"},
      {"firmware-version", Route::FirmwareVersion, 1, &T::probeTheFirmware,
       "VelmoraTiController: no usable firmware server answer (status 200)"},
      {"announcement-version", Route::AnnouncementVersion, 1, &T::askTheAnnouncementVersion,
       "VMPushMessageManager: the announcement version's answer is empty; taken as version 0"},
      {"announcement-text", Route::AnnouncementText, 1, &T::downloadTheAnnouncement,
       "VMPushMessageManager: the text of announcement 8 is empty; nothing is shown"},
  };
}

TEST_P(EmptyServerAnswerTest, CompletesAtOnceAndIsTakenAsNoAnswer) {
  const EmptyAnswerCase& c = GetParam();
  servers->setFault(c.which, sim::MakerServers::Fault::EmptyBody);
  plat::LogCapture log;
  (this->*c.play)();
  EXPECT_EQ(servers->requests(c.which), c.asked);
  EXPECT_TRUE(log.contains(c.said)) << testing::PrintToString(log.lines());
  // What the roads that tell a time-out would have said had they waited for it.
  EXPECT_FALSE(log.contains("timed out")) << testing::PrintToString(log.lines());
  // What the JSON parser says of no text at all: an empty answer is told as
  // empty, not as a syntax error.
  EXPECT_FALSE(log.contains("unexpected end of input")) << testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, EmptyServerAnswerTest, testing::ValuesIn(EmptyServerAnswerTest::cases()),
                         [](const testing::TestParamInfo<EmptyAnswerCase>& param) {
                           std::string name = param.param.route;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });
