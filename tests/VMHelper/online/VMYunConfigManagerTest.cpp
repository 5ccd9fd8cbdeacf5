#include "VMHelper/online/VMYunConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SystemInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/services/AdvertisingIdentifier.h"
#include "platform/services/Crypto.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using plat::Json;
using Fault = sim::MakerServers::Fault;
using Route = sim::MakerServers::Route;

namespace {
constexpr const char* kAdid = "1E2D3C4B-5A69-4788-9766-554433221100";

Json cloudRecord(const std::string& name, int x) {
  return {{"info", {{"name", name}, {"type", "1"}, {"kind", "0"}}},
          {"data", {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"x", x}}}}}}}}}};
}

// A backup object as a push of these records writes it.
std::string cloudBackupOf(const Json& records) {
  return Json{{"data", {{"812*375", records}}}, {"info", {{"bundleId", "com.velmora.demo"}}}}.dump(2);
}

bool onMainQueue() { return plat::dispatcher().currentQueue() == plat::QueueId::Main; }

std::vector<std::string> recordNames(const Json& list) {
  std::vector<std::string> out;
  if (list.is_array())
    for (const auto& r : list) out.push_back(plat::stringFor(plat::valueFor(r, "info"), "name"));
  return out;
}

// The device of the signing examples: an iPhone X in landscape at +8:00.
void setUpSigningDevice(long secondsFromGMT, plat::Size screen) {
  auto& world = plat::World::current();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  plat::Device::currentDevice()->setSystemVersion("12.4");
  plat::SystemInfo::current()->setMachineIdentifier("iPhone10,3");
  plat::SystemInfo::current()->setSecondsFromGMT(secondsFromGMT);
  plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(kAdid);
  plat::UserDefaults::standard()->setObject("AppleLanguages", Json::array({"zh-Hans-CN", "en"}));
}
}  // namespace

class VMYunConfigSigningTest : public WorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::Settings::shared()->write(
        {{"apiHost", "api.example.com"}, {"apiKey", "abcdefg"}, {"signKey", "hijklmn1234"}}));
  }
  std::shared_ptr<VMYunConfigManager> cloud = VMYunConfigManager::sharedManager();
};

TEST_F(VMYunConfigSigningTest, TheParametersKeepTheirOrderWithTheLongerSideFirstAndWholeHoursOfTheZone) {
  struct Case {
    long offset;
    plat::Size screen;
    std::string zone;
  };
  const Case cases[] = {
      {8 * 3600, {812, 375}, "8"},
      {8 * 3600, {375, 812}, "8"},             // portrait: the same screen text
      {5 * 3600 + 1800, {812, 375}, "5"},      // +5:30 truncated toward zero
      {-(3 * 3600 + 1800), {812, 375}, "-3"},  // -3:30 too, with its sign
      {-8 * 3600, {812, 375}, "-8"},
      {0, {812.9, 375.9}, "0"},  // fractional points are truncated as well
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    setUpSigningDevice(c.offset, c.screen);
    EXPECT_EQ(cloud->mustParamArray(),
              (std::vector<std::string>{"sysver=12.4", "appver=3.156", "lang=zh-Hans-CN", "apikey=abcdefg",
                                        "model=iPhone10,3", "appchan=ios_xxx", std::string("udid=") + kAdid,
                                        "screen=812*375", "timeZone=" + c.zone}));
  }
}

TEST_F(VMYunConfigSigningTest, TheSignatureIsOverTheEncodedSortedTextAndTheQueryCarriesRawValues) {
  setUpSigningDevice(8 * 3600, {375, 812});
  // The signed text, before and after percent-encoding: method, host, path,
  // the parameters sorted (apikey first, udid last), the body's digest, the key.
  const std::string bodyDigest = plat::crypto::md5Hex("deviceId=x");
  const std::string encoded =
      "POSTapi.example.com%2Fuser%2Fget-oss-config-authorization"
      "apikey%3Dabcdefgappchan%3Dios_xxxappver%3D3.156lang%3Dzh-Hans-CNmodel%3DiPhone10%2C3"
      "screen%3D812%2A375sysver%3D12.4timeZone%3D8udid%3D" +
      std::string(kAdid) + "body%3D" + bodyDigest + "hijklmn1234";
  const std::string signature = cloud->sign("POST", "/user/get-oss-config-authorization", "deviceId=x");
  EXPECT_EQ(signature, plat::crypto::md5Hex(encoded));
  EXPECT_EQ(signature.size(), 32u);

  EXPECT_EQ(cloud->publicParam(signature),
            "sysver=12.4&appver=3.156&lang=zh-Hans-CN&apikey=abcdefg&model=iPhone10,3&appchan=ios_xxx&udid=" +
                std::string(kAdid) + "&screen=812*375&timeZone=8&sign=" + signature);

  // An empty body still signs "body=" and the digest of nothing.
  std::string emptyBody = encoded;
  emptyBody.replace(emptyBody.find(bodyDigest), bodyDigest.size(), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(cloud->sign("POST", "/user/get-oss-config-authorization", ""), plat::crypto::md5Hex(emptyBody));
}

TEST_F(VMYunConfigSigningTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"=/,*:?& +%", "%3D%2F%2C%2A%3A%3F%26%20%2B%25"},
      {"中", "%E4%B8%AD"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(VMYunConfigManager::urlEncodeString(text), expected) << text;
}

class VMYunConfigBackupTest : public WorldTest {
 protected:
  void SetUp() override { onTheDevice(world); }
  void writeSettings(plat::World& w, const Json& extra) { pointAt(w, servers, extra); }
  // The settings point at `at`: a run of other servers, whose store starts
  // empty, as the simulator's without its kept objects.
  void pointAt(plat::World& w, const sim::MakerServers& at, const Json& extra = Json::object()) {
    const auto folder = w.sandbox() / "tmp/injected";
    fixture::makeFolder(folder / "touchSettingBundle.bundle", {{"com.velmora.demo/ios.dat.com.velmora.demo", ""}});
    Json settings = at.settings();
    settings["resourcesPath"] = folder.string();
    // A null takes the setting away.
    for (const auto& [k, v] : extra.items())
      if (v.is_null())
        settings.erase(k);
      else
        settings[k] = v;
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
  }
  // A fresh world `w` is the device of that identifier, pointed at the servers.
  void onTheDevice(plat::World& w, const std::string& identifier = kAdid) {
    plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(identifier);
    writeSettings(w, Json::object());
  }
  std::string objectKey(const std::string& identifier = kAdid) const {
    return "layouts/com.velmora.demo/" + identifier;
  }
  // The user layouts as the store has them once loaded at start.
  Json userLayoutsAtStart() {
    auto store = VMTouchDataManager::sharedManager();
    plat::World::current().runUntilIdle();
    return VMTouchUserDataManager::sharedManager()->userDatas();
  }
  std::optional<std::string> lastPush() { return plat::UserDefaults::standard()->stringForKey("VMYunLastPushST"); }
  // The player saves the current layout as `name` (it is `cloudRecord(name,
  // x)`), and the push it makes runs.
  void saveAs(plat::World& w, const std::string& name, int x = 3) {
    auto store = VMTouchDataManager::sharedManager();
    store->updateCurrentData(cloudRecord("当前", x));
    ASSERT_EQ(store->saveAs(name), VMTouchDataManager::SaveAsResult::Saved);
    w.runUntilIdle();
  }
  // At this start the user-layout file does not read and the pull fails: the
  // store starts with no list, and the player's save `name` is not pushed.
  void saveHeldAfterTheFileDidNotRead(plat::World& w, const std::string& name, int x = 3) {
    ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
    servers.setFault(Route::ObjectStore, Fault::Status500);
    VMTouchDataManager::sharedManager();
    w.runUntilIdle();
    saveAs(w, name, x);
    ASSERT_TRUE(VMYunConfigManager::sharedManager()->pushesHeld());
  }
  // The names of the layouts the backup object holds.
  std::vector<std::string> backedUpNames(const std::string& identifier = kAdid) {
    const auto object = servers.storedObject(objectKey(identifier));
    const auto records = object ? VMYunConfigManager::recordsOfBackup(*object) : std::nullopt;
    return records ? recordNames(*records) : std::vector<std::string>{};
  }
  // The names of the `saved` layouts that neither copy the library reads
  // holds, name and data alike: the user-layout file and the backup.
  std::vector<std::string> savedOnNoCopy(const std::vector<Json>& saved) {
    Json copies = Json::array();
    const auto text = plat::files::read(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
    auto reading = text ? plat::readJson(*text, "test") : plat::JsonReading{};
    if (reading.value && reading.value->is_array())
      for (auto& record : *reading.value) copies.push_back(std::move(record));
    const auto object = servers.storedObject(objectKey());
    if (auto records = object ? VMYunConfigManager::recordsOfBackup(*object) : std::nullopt)
      for (auto& record : *records) copies.push_back(std::move(record));
    // A layout kept under the marked name a clash gave it is kept.
    const auto keeps = [](const Json& copy, const Json& layout) {
      if (copy == layout) return true;
      const std::string name = plat::stringFor(layout["info"], "name");
      if (!plat::stringFor(copy["info"], "name").starts_with(name + "(本机")) return false;
      Json renamed = copy;
      renamed["info"]["name"] = name;
      return renamed == layout;
    };
    std::vector<std::string> lost;
    for (const auto& layout : saved)
      if (std::none_of(copies.begin(), copies.end(), [&](const Json& r) { return keeps(r, layout); }))
        lost.push_back(plat::stringFor(layout["info"], "name"));
    return lost;
  }
  // The file as another hand wrote it: no list the store joined.
  void keepFileWith(const Json& records) {
    plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), records.dump(2));
  }
  // The file as the store leaves it once its list has met the backup: its
  // mark, as an earlier version wrote it, or naming the objects it met.
  void joinedFileWith(const Json& records, const std::vector<std::string>& objects = {}) {
    const auto users = VMTouchUserDataManager::sharedManager();
    const std::string text = records.dump(2);
    ASSERT_TRUE(plat::files::writeAtomically(users->userDatasFilePath(), text));
    std::string mark = plat::crypto::sha256Hex(text) + "\n";
    for (const auto& object : objects) mark += "backup " + object + "\n";
    ASSERT_TRUE(plat::files::writeAtomically(users->joinedFilePath(), mark));
  }
  std::vector<std::string> fileNames() {
    const auto text = plat::files::read(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
    auto reading = text ? plat::readJson(*text, "test") : plat::JsonReading{};
    return reading.value ? recordNames(*reading.value) : std::vector<std::string>{};
  }

  std::filesystem::path fixtures = fixture::makeFolder(world.sandbox() / "tmp/servers", {});
  sim::MakerServers servers{fixtures};
};

TEST_F(VMYunConfigBackupTest, ASavedLayoutIsBackedUpAndANewSandboxOfTheSameDeviceRestoresIt) {
  auto users = VMTouchUserDataManager::sharedManager();
  userLayoutsAtStart();
  users->addUserData(cloudRecord("空白数据", 1));  // left out of every upload
  users->addUserData(cloudRecord("我的", 7));
  auto cloud = VMYunConfigManager::sharedManager();
  cloud->pushToYun(users->userDatas());
  EXPECT_EQ(cloud->lastCode(), 1);
  EXPECT_EQ(cloud->lastMessage(), "获取授权成功");
  EXPECT_EQ(cloud->lastPushCode(), 1);
  EXPECT_EQ(cloud->lastPushMessage(), "上传成功");
  EXPECT_EQ(lastPush(), "2");

  const auto object = servers.storedObject(objectKey());
  ASSERT_TRUE(object);
  const Json stored = *plat::readJson(*object, "test").value;
  EXPECT_EQ(stored,
            (Json{{"data", {{"812*375", {cloudRecord("我的", 7)}}}}, {"info", {{"bundleId", "com.velmora.demo"}}}}));
  EXPECT_EQ(object->find("\n  \"data\""), 1u);  // pretty-printed

  {
    plat::World reinstalled;  // the game installed again: a new sandbox, the same device
    onTheDevice(reinstalled);
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"我的"}));
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 1);
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "下载成功");
    // Written to the file at once.
    const auto file = plat::files::read(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
    ASSERT_TRUE(file);
    EXPECT_EQ(recordNames(*plat::readJson(*file, "test").value), (std::vector<std::string>{"我的"}));
  }
}

TEST_F(VMYunConfigBackupTest, AnEditOfTheStorePushesASnapshotTakenWhenItWasMade) {
  auto store = VMTouchDataManager::sharedManager();
  world.runUntilIdle();
  store->updateCurrentData(cloudRecord("当前", 3));
  ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
  // A later edit on the main queue, before the push has run, does not reach it.
  VMTouchUserDataManager::sharedManager()->addUserData(cloudRecord("后来", 4));
  world.runUntilIdle();
  ASSERT_EQ(VMYunConfigManager::sharedManager()->lastPushCode(), 1);
  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(recordNames(stored["data"]["812*375"]), (std::vector<std::string>{"第一"}));
}

// The process may end (killed in the background) before the push of the
// player's last change has uploaded it: the next start must keep the file
// that holds the change rather than take the older backup over it.
TEST_F(VMYunConfigBackupTest, AStartAfterAChangeWhosePushNeverEndedKeepsTheFileThatHoldsIt) {
  auto store = VMTouchDataManager::sharedManager();
  world.runUntilIdle();
  store->updateCurrentData(cloudRecord("当前", 3));
  ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
  world.runUntilIdle();
  ASSERT_EQ(lastPush(), "2");  // the backup holds 第一
  ASSERT_EQ(store->saveAs("第二"), VMTouchDataManager::SaveAsResult::Saved);
  world.restartProcess();  // before its push has run

  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第二", "第一"}));
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "放弃拉取");
  // The next change uploads the list the file kept.
  store = VMTouchDataManager::sharedManager();
  store->updateCurrentData(cloudRecord("当前", 3));
  ASSERT_EQ(store->saveAs("第三"), VMTouchDataManager::SaveAsResult::Saved);
  world.runUntilIdle();
  EXPECT_EQ(lastPush(), "2");
  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(recordNames(stored["data"]["812*375"]), (std::vector<std::string>{"第三", "第二", "第一"}));
}

// A push that uploads nothing after one that succeeded (the player offline,
// or the identifier withdrawn, between two saves) leaves the backup without
// the change: the next start keeps the file, which holds every layout of
// the backup already, and pulls nothing.
TEST_F(VMYunConfigBackupTest, AChangeNoPushUploadedIsKeptAtTheNextStartThoughAnEarlierUploadSucceeded) {
  struct Case {
    const char* what;
    const char* identifier;  // one object key per case: the servers keep what is uploaded
    std::function<void()> cut;
  };
  const Case cases[] = {
      {"credentials refused", "1E2D3C4B-5A69-4788-9766-554433221105",
       [&] { servers.setFault(Route::Credentials, Fault::Status500); }},
      {"no identifier", "1E2D3C4B-5A69-4788-9766-554433221106",
       [] { plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each, c.identifier);
    userLayoutsAtStart();
    saveAs(each, "第一");
    ASSERT_EQ(lastPush(), "2");
    c.cut();
    saveAs(each, "第二");
    EXPECT_EQ(lastPush(), "1");

    servers.setFault(Route::Credentials, Fault::None);
    plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(true);
    each.restartProcess();
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第二", "第一"}));
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "放弃拉取");
  }
}

// Two changes in one turn queue two pushes; between them the backup holds the
// first change only, and a process that ended there must not have the next
// start take it over the file.
TEST_F(VMYunConfigBackupTest, BetweenTwoPushesOfOneTurnTheNextStartWouldKeepTheFile) {
  auto store = VMTouchDataManager::sharedManager();
  world.runUntilIdle();
  store->updateCurrentData(cloudRecord("当前", 3));
  ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
  std::optional<std::string> betweenPushes;
  plat::globalQueue().async([&] { betweenPushes = lastPush(); });
  ASSERT_EQ(store->saveAs("第二"), VMTouchDataManager::SaveAsResult::Saved);
  world.runUntilIdle();

  ASSERT_EQ(VMYunConfigManager::sharedManager()->pushCount(), 2);
  EXPECT_EQ(betweenPushes, "1");
  EXPECT_EQ(lastPush(), "2");
  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(recordNames(stored["data"]["812*375"]), (std::vector<std::string>{"第二", "第一"}));
}

// The pushes of two changes made one after the other run on global queues,
// whose threads may take their turns at the transfer in either order: the
// older list, uploaded after the newer one, would be what the backup holds
// and what the game, installed again, restores.
TEST_F(VMYunConfigBackupTest, APushOfAnOlderListAfterTheNewerOnesUploadLeavesTheNewerInTheBackup) {
  userLayoutsAtStart();
  auto cloud = VMYunConfigManager::sharedManager();
  const Json first = Json::array({cloudRecord("第一", 1)});
  const Json both = Json::array({cloudRecord("第二", 2), cloudRecord("第一", 1)});
  const std::int64_t firstChange = cloud->noteUserDatasChange();
  const std::int64_t secondChange = cloud->noteUserDatasChange();
  ASSERT_TRUE(cloud->pushToYun(both, secondChange).uploaded);
  cloud->pushToYun(first, firstChange);

  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(recordNames(stored["data"]["812*375"]), (std::vector<std::string>{"第二", "第一"}));
  EXPECT_EQ(lastPush(), "2");
  {
    plat::World reinstalled;
    onTheDevice(reinstalled);
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第二", "第一"}));
  }
}

// A layout file that does not read leaves the store with no list: pushed,
// that list and what is made on it would replace every layout the backup
// holds, and the next start would restore only those. Until a pull has
// succeeded the backup is the copy to trust, also in the starts after, when
// the file written since reads well.
TEST_F(VMYunConfigBackupTest, AfterTheLayoutFileDidNotReadNothingIsPushedUntilAPullHasSucceeded) {
  const std::string backup = cloudBackupOf(Json::array({cloudRecord("云端", 1)}));
  servers.storeObject(objectKey(), backup);
  ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
  const auto saveWhilePullsFail = [&](const std::string& name) {
    servers.setFault(Route::ObjectStore, Fault::Status500);
    auto store = VMTouchDataManager::sharedManager();
    world.runUntilIdle();
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 3);
    servers.setFault(Route::ObjectStore, Fault::None);
    store->updateCurrentData(cloudRecord("当前", 3));
    ASSERT_EQ(store->saveAs(name), VMTouchDataManager::SaveAsResult::Saved);
    world.runUntilIdle();
    EXPECT_EQ(servers.storedObject(objectKey()), backup);
  };
  {
    SCOPED_TRACE("the start that found the file unreadable");
    saveWhilePullsFail("第一");
  }
  world.restartProcess();
  {
    SCOPED_TRACE("a later start, its pull failing too");
    saveWhilePullsFail("第二");
  }

  // The pull that ends the hold keeps the layouts saved under it.
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第二", "第一", "云端"}));
  auto store = VMTouchDataManager::sharedManager();
  store->updateCurrentData(cloudRecord("当前", 3));
  ASSERT_EQ(store->saveAs("第三"), VMTouchDataManager::SaveAsResult::Saved);
  world.runUntilIdle();
  EXPECT_EQ(lastPush(), "2");
  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(recordNames(stored["data"]["812*375"]), (std::vector<std::string>{"第三", "第二", "第一", "云端"}));
}

// After the layout file did not read, the list begins anew: uploaded, it
// would take out of the backup every layout the player had. Uploads wait
// until a pull tells what the backup holds, and the list holds it; a backup
// that does not read may be a broken answer over a good one, and they wait
// on.
TEST_F(VMYunConfigBackupTest, UploadsWaitAfterAnUnreadableFileUntilAPullTellsWhatTheBackupHolds) {
  struct Case {
    const char* what;
    std::optional<std::string> backup;   // the object the second start pulls
    std::vector<std::string> listAfter;  // the second start's list, after its save of 第二
  };
  // The case without an object first: the servers keep what is stored.
  const Case cases[] = {
      {"no backup object yet", std::nullopt, {"第二", "第一"}},
      {"a backup that does not read", std::string("\xff\xfe garbage", 10), {}},
      // What the store holds all the same: its records are joined, the rest is replaced.
      {"a backup of something else than records",
       Json{{"data", {{"812*375", {cloudRecord("云", 1), 5}}}}}.dump(),
       {"第二", "第一", "云"}},
      {"a backup of another screen size",
       Json{{"data", {{"667*375", {cloudRecord("小屏", 1)}}}}}.dump(),
       {"第二", "第一", "小屏"}},
      {"a backup of this screen", cloudBackupOf(Json::array({cloudRecord("云端", 1)})), {"第二", "第一", "云端"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    saveHeldAfterTheFileDidNotRead(each, "第一");
    const auto before = servers.storedObject(objectKey());

    // A later start: the file written since reads well.
    each.restartProcess();
    servers.setFault(Route::ObjectStore, Fault::None);
    if (c.backup) servers.storeObject(objectKey(), *c.backup);
    userLayoutsAtStart();
    saveAs(each, "第二");
    const bool held = c.listAfter.empty();
    EXPECT_EQ(VMYunConfigManager::sharedManager()->pushesHeld(), held);
    EXPECT_EQ(lastPush(), std::string(held ? "1" : "2"));  // "2": this start's change went up
    if (held) {
      EXPECT_EQ(servers.storedObject(objectKey()), c.backup ? c.backup : before);
    } else {
      EXPECT_EQ(backedUpNames(), c.listAfter);
    }
    // The next start finds the file it wrote on the joined list.
    each.restartProcess();
    if (!held) {
      EXPECT_EQ(recordNames(userLayoutsAtStart()), c.listAfter);
    }
  }
}

// The hold must outlive the user defaults: a defaults file that does not read
// at a later start is set aside, and everything in it is gone, while the
// user-layout file written since reads well. Without the hold, a pull that
// fails and a save would put the list made after the loss over the backup.
TEST_F(VMYunConfigBackupTest, TheHoldOutlivesUserDefaultsThatDidNotReadAtALaterStart) {
  struct Case {
    const char* what;
    bool heldByTheDefaultAlone;  // as an earlier version kept it
  };
  const Case cases[] = {{"the layout file did not read", false}, {"held in the user default alone", true}};
  // Reads as no list: the store keeps its file and the hold stands.
  const std::string unreadable("\xff\xfe garbage", 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    servers.storeObject(objectKey(), unreadable);
    const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
    if (c.heldByTheDefaultAlone) {
      ASSERT_TRUE(plat::files::writeAtomically(path, Json::array({cloudRecord("本地", 1)}).dump(2)));
      plat::UserDefaults::standard()->setObject("VMYunLocalSetAside", "1");
      ASSERT_TRUE(plat::UserDefaults::standard()->synchronize());
      each.restartProcess();
    } else {
      ASSERT_TRUE(plat::files::writeAtomically(path, "[{"));
    }
    auto store = VMTouchDataManager::sharedManager();
    each.runUntilIdle();
    store->updateCurrentData(cloudRecord("当前", 3));
    ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
    each.runUntilIdle();
    ASSERT_EQ(servers.storedObject(objectKey()), unreadable);
    const auto defaultsFile = plat::UserDefaults::standard()->path();

    each.restartProcess();
    ASSERT_TRUE(plat::files::writeAtomically(defaultsFile, "not a property list"));
    store = VMTouchDataManager::sharedManager();
    each.runUntilIdle();
    ASSERT_FALSE(lastPush()) << "the defaults were set aside";
    EXPECT_TRUE(VMYunConfigManager::sharedManager()->pushesHeld());
    store->updateCurrentData(cloudRecord("当前", 3));
    ASSERT_EQ(store->saveAs("第二"), VMTouchDataManager::SaveAsResult::Saved);
    each.runUntilIdle();
    EXPECT_EQ(servers.storedObject(objectKey()), unreadable);

    // The backup reads again: taken, with the layouts saved under the hold,
    // it ends the hold in both places.
    servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云端", 1)})));
    each.restartProcess();
    std::vector<std::string> joined{"第二", "第一", "云端"};
    if (c.heldByTheDefaultAlone) joined.insert(joined.begin() + 2, "本地");
    EXPECT_EQ(recordNames(userLayoutsAtStart()), joined);
    EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
    EXPECT_FALSE(plat::files::exists(VMYunConfigManager::holdFilePath()));
    EXPECT_TRUE(plat::UserDefaults::standard()->objectForKey("VMYunLocalSetAside").is_null());
  }
}

// The store's answer that there is no backup ends the hold whenever it comes:
// the pull runs before the load reads the user-layout file, so a hold that
// file begins later in the process has nothing to spare either; and an edit
// made before the load has run reads the file first.
TEST_F(VMYunConfigBackupTest, NoBackupObjectEndsTheHoldWhetherItIsToldBeforeOrAfterTheFileDidNotRead) {
  struct Case {
    const char* what;
    const char* identifier;  // one object key per case: the servers keep what is uploaded
    bool editBeforeTheLoad;
  };
  const Case cases[] = {
      {"the answer first", "1E2D3C4B-5A69-4788-9766-554433221101", false},
      {"the unreadable file first", "1E2D3C4B-5A69-4788-9766-554433221102", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each, c.identifier);
    ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
    auto store = VMTouchDataManager::sharedManager();
    if (!c.editBeforeTheLoad) each.runUntilIdle();
    store->updateCurrentData(cloudRecord("当前", 3));
    ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
    each.runUntilIdle();

    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "下载失败:the storage service answered HTTP 404");
    EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
    EXPECT_FALSE(plat::files::exists(VMYunConfigManager::holdFilePath()));
    EXPECT_EQ(lastPush(), "2");
    const auto object = servers.storedObject(objectKey(c.identifier));
    ASSERT_TRUE(object);
    EXPECT_EQ(recordNames((*plat::readJson(*object, "test").value)["data"]["812*375"]),
              (std::vector<std::string>{"第一"}));
  }
}

// A join the file cannot hold (it would be larger than its reader takes,
// once laid out as the file lays it out) stays in memory: the file keeps
// the player's list, the backup its own, nothing goes up that no pull could
// read back, and the next start joins them again.
TEST_F(VMYunConfigBackupTest, AJoinTooLargeToBeReadBackStaysInMemoryAndEachCopyKeepsItsLayouts) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  saveHeldAfterTheFileDidNotRead(world, "第一");
  const auto afterTheLoss = plat::files::read(path);

  // Compact, the backup is small; each of its numbers, 500 levels deep, takes
  // a line of a thousand spaces in the file.
  constexpr int kDepth = 500, kNumbers = 34000;
  std::string deep = std::string(kDepth, '[');
  for (int i = 0; i < kNumbers; ++i) deep += i ? ",1" : "1";
  deep += std::string(kDepth, ']');
  const std::string record =
      R"({"info":{"name":"深","type":"1","kind":"0"},"data":{"keysConfig":{},"deep":)" + deep + "}}";
  const std::string backup = R"({"data":{"812*375":[)" + record + "]}}";
  servers.storeObject(objectKey(), backup);
  servers.setFault(Route::ObjectStore, Fault::None);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    world.restartProcess();
    plat::LogCapture log;
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一", "深"}));
    EXPECT_TRUE(log.contains("the list is larger than the user-layout file may be read; it is not written"));
    EXPECT_TRUE(log.contains("the user layouts are larger than a pull of the backup reads; not uploaded"));
    EXPECT_EQ(plat::files::read(path), afterTheLoss);
    EXPECT_EQ(servers.storedObject(objectKey()), backup);
  }
}

// The blank layout is the list's own and never goes up: a start whose pull
// brings nothing the list lacks writes nothing and uploads nothing, though
// the list and the backup differ by it.
TEST_F(VMYunConfigBackupTest, AStartWhosePullBringsNothingNewWritesAndUploadsNothing) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  keepFileWith(Json::array({cloudRecord("我的一", 1), cloudRecord("我的二", 2)}));
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("旧的", 3)})));
  ASSERT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"我的一", "我的二", "旧的"}));
  ASSERT_EQ(backedUpNames(), (std::vector<std::string>{"我的一", "我的二", "旧的"}));
  // What the load screen's opening does.
  VMTouchUserDataManager::sharedManager()->createEmptyDataAtKind("0");
  const auto withTheBlank = plat::files::read(path);

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    world.restartProcess();
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"空白数据", "我的一", "我的二", "旧的"}));
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 1);
    EXPECT_EQ(plat::files::read(path), withTheBlank);
    EXPECT_EQ(VMYunConfigManager::sharedManager()->pushCount(), 0);
  }
}

// A file that holds the join already, in bytes the store did not write, is
// only marked as joined: rewritten, it would change for nothing.
TEST_F(VMYunConfigBackupTest, AJoinTheFileHoldsAlreadyIsNotWrittenAgain) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  keepFileWith(Json::array({cloudRecord("本地", 1)}));
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云一", 2)})));
  const auto joined = userLayoutsAtStart();
  ASSERT_EQ(recordNames(joined), (std::vector<std::string>{"本地", "云一"}));

  // The same value in other bytes (spaced as no writer of ours does): a write
  // of the list would show.
  std::string sameList = "[ ";
  for (const auto& r : joined) sameList += (sameList.size() > 2 ? ", " : "") + r.dump();
  sameList += " ]";
  ASSERT_TRUE(plat::files::writeAtomically(path, sameList));
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    world.restartProcess();
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"本地", "云一"}));
    EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 1);
    EXPECT_EQ(plat::files::read(path), sameList);
    EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
  }
}

// A file found damaged again at a later start is a list begun anew: the
// pull brings back every layout the backup holds, and where the file could
// not be set aside (every name for a kept copy in use), the joined list is
// kept in memory and uploaded, the one copy that can take it.
TEST_F(VMYunConfigBackupTest, AFileDamagedAgainGoesAsideAndThePullBringsBackEveryLayoutOfTheBackup) {
  struct Case {
    const char* what;
    bool asideTaken;  // every name for a kept copy is in use
  };
  const Case cases[] = {{"kept aside", false}, {"no name left to keep it aside", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
    const auto named = [&](const std::string& suffix) { return std::filesystem::path(path.string() + suffix); };
    servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云端", 1)})));

    saveHeldAfterTheFileDidNotRead(each, "第一");
    servers.setFault(Route::ObjectStore, Fault::None);
    each.restartProcess();
    ASSERT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一", "云端"}));
    saveAs(each, "第二");
    ASSERT_EQ(lastPush(), "2");

    // A later start finds the file damaged again, and the pull answers.
    const std::string damaged = "[{\"info\": ";
    ASSERT_TRUE(plat::files::writeAtomically(path, damaged));
    for (int copy = 2; c.asideTaken && copy <= 100; ++copy)
      ASSERT_TRUE(plat::files::writeAtomically(named(".bad-" + std::to_string(copy)), "earlier"));
    each.restartProcess();
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第二", "第一", "云端"}));
    if (c.asideTaken) {
      // Never written over: a save is refused as not written, and the list
      // may still go up.
      EXPECT_EQ(plat::files::read(path), damaged);
      EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
    } else {
      EXPECT_EQ(plat::files::read(named(".bad-2")), damaged);
      EXPECT_EQ(fileNames(), (std::vector<std::string>{"第二", "第一", "云端"}));
      saveAs(each, "第三");
      EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第三", "第二", "第一", "云端"}));
    }
  }
}

// While pushes are held the player's saves are in the file alone, and the
// file may break again: four starts, the first and third with the file
// unreadable and the pull failing. The pull that ends each hold keeps the
// layouts saved under it beside the backup's and pushes them together, so
// that after every step each layout saved so far is on the file, its
// ".prev" or the backup, and at the end every one is in the list.
TEST_F(VMYunConfigBackupTest, LayoutsSavedWhilePushesAreHeldAreJoinedToTheBackupAndNoneIsEverOnNoCopy) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  std::vector<Json> saved{cloudRecord("云端", 1)};
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({saved[0]})));

  saveHeldAfterTheFileDidNotRead(world, "第一", 2);
  saved.push_back(cloudRecord("第一", 2));
  EXPECT_EQ(savedOnNoCopy(saved), std::vector<std::string>{}) << "start 1: the file unreadable, 第一 held";

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一", "云端"}));
  EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第一", "云端"})) << "the join is pushed";
  EXPECT_EQ(lastPush(), "2");
  EXPECT_EQ(savedOnNoCopy(saved), std::vector<std::string>{}) << "start 2: the pull answers";

  world.restartProcess();
  saveHeldAfterTheFileDidNotRead(world, "第三", 4);
  saved.push_back(cloudRecord("第三", 4));
  EXPECT_TRUE(plat::files::exists(path.string() + ".bad-2"));
  EXPECT_EQ(savedOnNoCopy(saved), std::vector<std::string>{}) << "start 3: the file unreadable again, 第三 held";

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第三", "第一", "云端"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第三", "第一", "云端"}));
  EXPECT_EQ(lastPush(), "2");
  EXPECT_EQ(savedOnNoCopy(saved), std::vector<std::string>{}) << "start 4: the pull answers again";
}

// A layout saved under the hold may take the name of one of the backup's:
// both are kept, the player's under a name that tells it apart, and the
// layout the player used last stays the one in use.
TEST_F(VMYunConfigBackupTest, ALayoutSavedUnderTheHoldWithTheNameOfOneOfTheBackupsIsKeptBesideItUnderAMarkedName) {
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("我的", 1)})));
  saveHeldAfterTheFileDidNotRead(world, "我的", 2);
  ASSERT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord()["0"], "name"), "我的");

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  Json mine = cloudRecord("我的(本机)", 2);
  const Json expected = Json::array({mine, cloudRecord("我的", 1)});
  EXPECT_EQ(userLayoutsAtStart(), expected);
  const Json stored = *plat::readJson(*servers.storedObject(objectKey()), "test").value;
  EXPECT_EQ(stored["data"]["812*375"], expected);
  // The usage record follows the rename, on the disk too.
  const auto store = VMTouchDataManager::sharedManager();
  EXPECT_EQ(plat::stringFor(store->dataRecord()["0"], "name"), "我的(本机)");
  const auto usage = plat::files::read(store->usageFilePath());
  ASSERT_TRUE(usage);
  EXPECT_EQ(plat::stringFor((*plat::readJson(*usage, "test").value)["0"], "name"), "我的(本机)");
}

// The upload of a join may fail like any other: it is logged as every failed
// upload is, the list keeps the join, and the next change takes it up.
TEST_F(VMYunConfigBackupTest, AJoinWhoseUploadFailsIsLoggedAndTheNextChangeUploadsIt) {
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云端", 1)})));
  saveHeldAfterTheFileDidNotRead(world, "第一", 2);

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  plat::LogCapture log;
  VMTouchDataManager::sharedManager();
  // Queued after the load, which pulls; before the push of the join, which
  // the load queues.
  plat::globalQueue().async([&] { servers.setFault(Route::ObjectStore, Fault::Status500); });
  world.runUntilIdle();
  EXPECT_EQ(recordNames(VMTouchUserDataManager::sharedManager()->userDatas()),
            (std::vector<std::string>{"第一", "云端"}));
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPushCode(), 3);
  EXPECT_TRUE(log.contains(
      "VMYunConfigManager: the user layouts were not uploaded: 上传失败:the storage service answered HTTP 500"));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"云端"}));
  EXPECT_EQ(lastPush(), "1");

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一", "云端"}));
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "放弃拉取");
  saveAs(world, "第二", 3);
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第二", "第一", "云端"}));
}

// The backup object is this device's, but the store may answer for another
// copy of it (servers run without the store they kept): a layout saved
// against one copy is missing from the other. Every pull joins, and the join
// goes up, so a second pull never takes the first one's layout out.
TEST_F(VMYunConfigBackupTest, ALayoutTheBackupLacksIsJoinedAtEveryPullAndNoLaterPullLosesIt) {
  userLayoutsAtStart();
  saveAs(world, "云端", 1);
  const auto daysElsewhere = [&](const std::string& name, int x) {
    sim::MakerServers elsewhere{fixtures};
    world.restartProcess();
    pointAt(world, elsewhere);
    userLayoutsAtStart();
    saveAs(world, name, x);
    ASSERT_TRUE(elsewhere.storedObject(objectKey()));
    world.restartProcess();
    writeSettings(world, Json::object());
  };
  daysElsewhere("第一", 2);
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一", "云端"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第一", "云端"}));
  daysElsewhere("第三", 3);
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第三", "第一", "云端"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第三", "第一", "云端"}));
}

// A purge of the caches takes the user-layout file: the list begins anew,
// whatever the upload state says, and is joined with the backup before
// anything goes up. Only the layout whose one copy was the file is gone.
TEST_F(VMYunConfigBackupTest, AListBegunAgainAfterTheCachesWentIsJoinedBeforeAnythingGoesUp) {
  userLayoutsAtStart();
  saveAs(world, "A", 1);
  servers.setFault(Route::ObjectStore, Fault::Status500);
  saveAs(world, "B", 2);
  ASSERT_EQ(lastPush(), "1");
  servers.setFault(Route::ObjectStore, Fault::None);

  world.restartProcess();
  std::filesystem::remove_all(plat::paths::caches());
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"A"}));
  saveAs(world, "H1", 3);
  EXPECT_EQ(recordNames(VMTouchUserDataManager::sharedManager()->userDatas()), (std::vector<std::string>{"H1", "A"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"H1", "A"}));

  // While no pull answers, nothing goes up.
  world.restartProcess();
  std::filesystem::remove_all(plat::paths::caches());
  servers.setFault(Route::ObjectStore, Fault::Status500);
  EXPECT_EQ(recordNames(userLayoutsAtStart()), std::vector<std::string>{});
  servers.setFault(Route::ObjectStore, Fault::None);
  saveAs(world, "H2", 4);
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"H1", "A"}));
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"H2", "H1", "A"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"H2", "H1", "A"}));
}

// A file that did not read, a pull that failed, a layout saved meanwhile: the
// start whose pull finds no backup at all ends the wait, and uploads the
// layout, so that the file breaking again does not take its one copy.
TEST_F(VMYunConfigBackupTest, AWaitEndedByNoBackupUploadsTheLayoutsSavedMeanwhile) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  saveHeldAfterTheFileDidNotRead(world, "第一", 2);
  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一"}));
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "下载失败:the storage service answered HTTP 404");
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第一"}));

  world.restartProcess();
  ASSERT_TRUE(plat::files::writeAtomically(path, "[{"));
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"第一"}));
  EXPECT_TRUE(plat::files::exists(path.string() + ".bad-2"));
}

// The store marks the file it wrote on a joined list; other bytes in its
// place (a copy put back, a list emptied by hand) are a list begun anew,
// joined with the backup before anything goes up, even after a failed upload.
TEST_F(VMYunConfigBackupTest, AFileChangedBehindTheStoreIsJoinedWithTheBackupBeforeAnythingGoesUp) {
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {{"emptied to an empty list", "[]"},
                        {"an older list put back", Json::array({cloudRecord("旧的", 5)}).dump(2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("我的", 1)})));
    servers.setFault(Route::ObjectStore, Fault::None);
    ASSERT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"我的"}));
    servers.setFault(Route::ObjectStore, Fault::Status500);
    saveAs(each, "第二", 2);
    ASSERT_EQ(lastPush(), "1");
    servers.setFault(Route::ObjectStore, Fault::None);

    ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), c.file));
    each.restartProcess();
    userLayoutsAtStart();
    saveAs(each, "第三", 3);
    const auto names = recordNames(VMTouchUserDataManager::sharedManager()->userDatas());
    EXPECT_NE(std::find(names.begin(), names.end(), "我的"), names.end());
    EXPECT_EQ(backedUpNames(), names);
  }
}

// A pull joins whatever the upload state says: "2" (the last upload went up),
// or none at all (the cloud was off when the layouts were saved, or the
// defaults were set aside). After a failed upload ("1") the list that met the
// backup holds all of it the player kept, and the pull is refused; either
// way no layout leaves the list.
TEST_F(VMYunConfigBackupTest, APullJoinsABackupTheListHasNotMetWhateverTheUploadStateSays) {
  struct Case {
    const char* what;
    std::optional<std::string> state;
    bool metTheBackup;  // the mark names the backup's object
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {"the last upload went up", "2", false, {"本地", "云端"}},
      {"no upload state", std::nullopt, false, {"本地", "云端"}},
      {"the last upload failed", "1", false, {"本地", "云端"}},
      // What this device left behind: the player deleted 云端 since.
      {"the last upload failed, over a backup the list met", "1", true, {"本地"}},
      {"the backup the list met, after the last upload went up", "2", true, {"本地"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    const std::string backup = cloudBackupOf(Json::array({cloudRecord("云端", 2)}));
    joinedFileWith(
        Json::array({cloudRecord("本地", 1)}),
        c.metTheBackup ? std::vector<std::string>{plat::crypto::sha256Hex(backup)} : std::vector<std::string>{});
    servers.storeObject(objectKey(), backup);
    auto defaults = plat::UserDefaults::standard();
    if (c.state)
      defaults->setObject("VMYunLastPushST", *c.state);
    else
      defaults->removeObjectForKey("VMYunLastPushST");
    ASSERT_TRUE(defaults->synchronize());
    EXPECT_EQ(recordNames(userLayoutsAtStart()), c.list);
    EXPECT_EQ(fileNames(), c.list);
    // The start uploads what the backup lacks.
    EXPECT_EQ(backedUpNames(), c.list);
    EXPECT_EQ(lastPush(), "2");
  }
}

// An earlier version kept the file a pull replaced as ".prev". A pull only
// joins now: it writes over no other file, and an earlier copy stays as it
// was.
TEST_F(VMYunConfigBackupTest, APullWritesOnlyTheListAndLeavesAnEarlierPreviousCopyAsItWas) {
  const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  const std::string older = Json::array({cloudRecord("更早", 9)}).dump(2);
  ASSERT_TRUE(plat::files::writeAtomically(path.string() + ".prev", older));
  keepFileWith(Json::array({cloudRecord("本地", 1)}));
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云端", 2)})));
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"本地", "云端"}));
  EXPECT_EQ(plat::files::read(path.string() + ".prev"), older);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"VM_userDatas7_com.velmora.demo", "VM_userDatas7_com.velmora.demo.prev",
                                             "VM_yunJoined_com.velmora.demo"}));
}

// A put answered 200 with a page or junk never reached the store: counted
// as uploaded, the next start would pull the older backup over the file, and
// a second such answer would put the first change out of ".prev" as well.
TEST_F(VMYunConfigBackupTest, APutAnsweredWithAPageOrJunkFailsAndTheStartsAfterKeepEveryChange) {
  struct Case {
    const char* what;
    Fault fault;
    const char* identifier;  // one object key per case: the servers keep what is uploaded
  };
  const Case cases[] = {{"a page", Fault::HtmlPage, "1E2D3C4B-5A69-4788-9766-554433221103"},
                        {"junk", Fault::Garbage, "1E2D3C4B-5A69-4788-9766-554433221104"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each, c.identifier);
    servers.setFault(Route::ObjectStore, Fault::None);
    userLayoutsAtStart();
    saveAs(each, "第一");
    ASSERT_EQ(lastPush(), "2");
    auto backup = servers.storedObject(objectKey(c.identifier));
    std::vector<std::string> saved = {"第一"};
    for (const char* name : {"第二", "第三"}) {
      SCOPED_TRACE(name);
      servers.setFault(Route::ObjectStore, c.fault);
      saveAs(each, name);
      saved.insert(saved.begin(), name);
      auto cloud = VMYunConfigManager::sharedManager();
      EXPECT_EQ(cloud->lastPushCode(), 3);
      EXPECT_EQ(cloud->lastPushMessage(), "上传失败:the storage service did not confirm the upload");
      EXPECT_EQ(lastPush(), "1");
      EXPECT_EQ(servers.storedObject(objectKey(c.identifier)), backup);

      // The store answers again, with the older backup, which is what this
      // device left behind: nothing of it is taken, and the start uploads
      // what it lacks.
      servers.setFault(Route::ObjectStore, Fault::None);
      each.restartProcess();
      EXPECT_EQ(recordNames(userLayoutsAtStart()), saved);
      EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "放弃拉取");
      EXPECT_EQ(backedUpNames(c.identifier), saved);
      backup = servers.storedObject(objectKey(c.identifier));
    }
    saveAs(each, "第四");
    EXPECT_EQ(lastPush(), "2");
    const auto object = servers.storedObject(objectKey(c.identifier));
    ASSERT_TRUE(object);
    EXPECT_EQ(recordNames((*plat::readJson(*object, "test").value)["data"]["812*375"]),
              (std::vector<std::string>{"第四", "第三", "第二", "第一"}));
  }
}

TEST_F(VMYunConfigBackupTest, AfterAFailedPushTheNextStartTakesNothingOfTheBackupThisDeviceLeftBehind) {
  userLayoutsAtStart();
  saveAs(world, "本地", 1);
  saveAs(world, "另一", 2);
  servers.setFault(Route::ObjectStore, Fault::Status500);
  ASSERT_TRUE(VMTouchDataManager::sharedManager()->removeUserDataAtIndex(1));
  world.runUntilIdle();
  auto cloud = VMYunConfigManager::sharedManager();
  EXPECT_EQ(cloud->lastPushCode(), 3);
  EXPECT_EQ(cloud->lastPushMessage(), "上传失败:the storage service answered HTTP 500");
  EXPECT_EQ(lastPush(), "1");
  ASSERT_EQ(backedUpNames(), (std::vector<std::string>{"另一", "本地"}));

  servers.setFault(Route::ObjectStore, Fault::None);
  world.restartProcess();
  EXPECT_EQ(recordNames(userLayoutsAtStart()), std::vector<std::string>{"另一"});
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 3);
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "放弃拉取");
  // What the backup lacks goes up at the start: here, that 本地 is gone.
  EXPECT_EQ(lastPush(), "2");
  EXPECT_EQ(backedUpNames(), std::vector<std::string>{"另一"});
}

TEST_F(VMYunConfigBackupTest, WithoutAnIdentifierPullsAnswerTwoAndPushesUploadNothingAndTheNextStartPullsAllTheSame) {
  for (const char* identifier : {plat::AdvertisingIdentifierManager::kZeros, "1E2D3C4B-5A69-4788-9766-55443322110",
                                 "1E2D3C4B-5A69-4788-9766-5544332211000"}) {
    SCOPED_TRACE(identifier);
    plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(identifier);
    auto cloud = VMYunConfigManager::sharedManager();
    cloud->pullToYun();
    EXPECT_EQ(cloud->lastPullCode(), 2);
    EXPECT_EQ(cloud->lastPullMessage(), "获取广告标志符失败");
  }
  plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(kAdid);
  plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(false);
  VMYunConfigManager::sharedManager()->pushToYun(Json::array({cloudRecord("我的", 2)}));
  EXPECT_EQ(servers.issuedCredentials(), 0);
  EXPECT_EQ(lastPush(), "1");
  world.restartProcess();
  plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(true);
  VMYunConfigManager::sharedManager()->pullToYun();
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullCode(), 3);
  EXPECT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "下载失败:the storage service answered HTTP 404");
  EXPECT_TRUE(VMYunConfigManager::sharedManager()->lastPullAnswered());
}

TEST_F(VMYunConfigBackupTest, ARefusedOrFailedCredentialRequestTransfersNothingAndSaysWhy) {
  struct Case {
    const char* what;
    Json settings;
    Fault fault;
    std::string message;
  };
  const int closed = LoopbackServer::closedPort();
  const Case cases[] = {
      {"a wrong signing key", {{"signKey", "wrongkey0000"}}, Fault::None, "签名错误"},
      {"a wrong API key", {{"apiKey", "zzzzzzz"}}, Fault::None, "签名错误"},
      {"an error page", Json::object(), Fault::HtmlPage, ""},
      {"a server error", Json::object(), Fault::Status500, "HTTP 500"},
      {"no server", {{"apiPort", closed}}, Fault::None, "Could not connect to the server."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    writeSettings(world, c.settings);
    servers.setFault(Route::Credentials, c.fault);
    keepFileWith(Json::array({cloudRecord("本地", 1)}));
    EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"本地"}));
    auto cloud = VMYunConfigManager::sharedManager();
    EXPECT_EQ(cloud->lastCode(), 3);
    EXPECT_EQ(cloud->lastMessage(), c.message);
    EXPECT_EQ(cloud->lastPullCode(), 0);  // unchanged
    cloud->pushToYun(Json::array({cloudRecord("我的", 2)}));
    EXPECT_EQ(cloud->lastPushCode(), 0);
    EXPECT_FALSE(servers.storedObject(objectKey()));
    // The failed push wrote "1"; the next case starts as if it never had.
    plat::UserDefaults::standard()->removeObjectForKey("VMYunLastPushST");
    plat::UserDefaults::standard()->synchronize();
  }
  EXPECT_EQ(servers.issuedCredentials(), 0);
}

TEST_F(VMYunConfigBackupTest, AMissingBrokenOrForeignBackupTakesNoLayoutOutOfTheList) {
  struct Case {
    const char* what;
    std::optional<std::string> object;
    std::int32_t code;
    std::string message;
    Json yunDatas;
  };
  const Json small = Json::array({cloudRecord("小屏", 1)});
  const Case cases[] = {
      {"no backup yet", std::nullopt, 3, "下载失败:the storage service answered HTTP 404", Json::array()},
      {"not JSON", std::string("\xff\xfe garbage", 10), 1, "下载成功", Json::array()},
      // This device's all the same: joined as one of this screen's.
      {"another screen size", Json{{"data", {{"667*375", small}}}}.dump(), 1, "下载成功", small},
      {"an empty list", Json{{"data", {{"812*375", Json::array()}}}}.dump(), 1, "下载成功", Json::array()},
      // The records are joined; the rest is left out, and replaced by the next upload.
      {"not only records", Json{{"data", {{"812*375", {cloudRecord("云", 1), 5}}}}}.dump(), 1, "下载成功",
       Json::array({cloudRecord("云", 1)})},
      {"nested beyond the reader's limit", std::string(600, '[') + std::string(600, ']'), 1, "下载成功", Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    if (c.object) servers.storeObject(objectKey(), *c.object);
    keepFileWith(Json::array({cloudRecord("本地", 1)}));
    Json expected = Json::array({cloudRecord("本地", 1)});
    for (const auto& r : c.yunDatas) expected.push_back(r);
    EXPECT_EQ(userLayoutsAtStart(), expected);
    auto cloud = VMYunConfigManager::sharedManager();
    EXPECT_EQ(cloud->lastPullCode(), c.code);
    EXPECT_EQ(cloud->lastPullMessage(), c.message);
    EXPECT_EQ(cloud->yunDatas(), c.yunDatas);
  }
}

TEST_F(VMYunConfigBackupTest, OnlyBlankAndAutoSaveRecordsUploadNothing) {
  auto cloud = VMYunConfigManager::sharedManager();
  cloud->pushToYun(
      Json::array({cloudRecord("空白数据", 1), cloudRecord("鼠标-自动存档", 2), cloudRecord("手柄-自动存档", 3)}));
  EXPECT_EQ(servers.issuedCredentials(), 0);
  EXPECT_EQ(lastPush(), "1");
  EXPECT_FALSE(servers.storedObject(objectKey()));
}

TEST_F(VMYunConfigBackupTest, WithoutTheSettingsTheBackupIsOffAndSaysSo) {
  ASSERT_TRUE(plat::Settings::shared()->write(Json::object()));
  plat::LogCapture log;
  auto cloud = VMYunConfigManager::sharedManager();
  cloud->pushToYun(Json::array({cloudRecord("我的", 2)}));
  cloud->pullToYun();
  EXPECT_EQ(cloud->lastPullCode(), 0);
  EXPECT_FALSE(lastPush());
  EXPECT_TRUE(log.contains("the cloud backup is off; not set: apiHost apiKey signKey"));
  EXPECT_EQ(servers.issuedCredentials(), 0);
}

TEST_F(VMYunConfigBackupTest, PushesFromSeveralThreadsAreAllCountedAndSayTheBackupIsOffOnce) {
  ASSERT_TRUE(plat::Settings::shared()->write(Json::object()));
  plat::LogCapture log;
  auto cloud = VMYunConfigManager::sharedManager();
  const Json list = Json::array({cloudRecord("我的", 2)});
  constexpr int kThreads = 3, kPushes = 500;
  std::vector<std::thread> pushers;
  for (int t = 0; t < kThreads; ++t)
    pushers.emplace_back([&] {
      for (int i = 0; i < kPushes; ++i) cloud->pushToYun(list);
    });
  for (auto& pusher : pushers) pusher.join();
  EXPECT_EQ(cloud->pushCount(), kThreads * kPushes);
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const std::string& line) { return line.find("the cloud backup is off") != std::string::npos; }),
      1);
}

// The player's own upload: both blocks on the main queue, in order, with what
// became of it; the backup holds the layouts exactly when it says so.
TEST_F(VMYunConfigBackupTest, TheUploadOfTheUserLayoutsTellsItsProgressAndOutcomeOnTheMainQueue) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool uploaded;
    std::string message;
  };
  auto& srv = servers;
  // The success last: the object stays in the servers' store.
  const Case cases[] = {
      {"the storage fails", [&srv] { srv.setFault(Route::ObjectStore, Fault::Status500); }, false,
       "上传失败:the storage service answered HTTP 500"},
      {"ad tracking is limited",
       [] { plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(false); }, false,
       "获取广告标志符失败"},
      {"no server is set", [] { ASSERT_TRUE(plat::Settings::shared()->write(Json::object())); }, false, "云存储未开启"},
      {"the backup takes them", [] {}, true, "上传成功"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::World each;
    onTheDevice(each);
    servers.setFault(Route::ObjectStore, Fault::None);
    userLayoutsAtStart();
    VMTouchUserDataManager::sharedManager()->addUserData(cloudRecord("我的", 7));
    c.arrange();
    std::vector<std::string> heard;
    VMTouchDataManager::sharedManager()->uploadUserData(
        [&heard](double progress) {
          heard.push_back(std::string(onMainQueue() ? "main " : "other ") + std::to_string(progress));
        },
        [&heard](bool uploaded, const std::string& message) {
          heard.push_back(std::string(onMainQueue() ? "main " : "other ") + (uploaded ? "yes " : "no ") + message);
        });
    EXPECT_TRUE(heard.empty()) << "nothing is told before the main queue runs";
    each.runUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string>{"main 0.000000", "main 1.000000",
                                               std::string("main ") + (c.uploaded ? "yes " : "no ") + c.message}));
    EXPECT_EQ(servers.storedObject(objectKey()).has_value(), c.uploaded);
  }
}

// A push whose snapshot was taken before the list met the backup lacks the
// backup's layouts: uploaded after the join, it would put the backup back to
// the list as it was before, and the join's own push after it would come too
// late for a process that ends between the two.
TEST_F(VMYunConfigBackupTest, ASnapshotTakenBeforeTheJoinIsNeverUploadedOverTheBackup) {
  servers.storeObject(objectKey(), cloudBackupOf(Json::array({cloudRecord("云端", 1)})));
  ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
  auto store = VMTouchDataManager::sharedManager();
  auto cloud = VMYunConfigManager::sharedManager();
  // An edit before the load has joined: the list is the file's alone.
  VMTouchUserDataManager::sharedManager()->addUserData(cloudRecord("第一", 2));
  const Json beforeTheJoin = VMTouchUserDataManager::sharedManager()->userDatas();
  const std::int64_t change = cloud->noteUserDatasChange();
  world.runUntilIdle();
  ASSERT_EQ(backedUpNames(), (std::vector<std::string>{"第一", "云端"}));

  const auto outcome = cloud->pushToYun(beforeTheJoin, change);
  EXPECT_FALSE(outcome.uploaded);
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第一", "云端"}));
}

// A backup that holds an empty list tells as much as one that holds layouts:
// the list whose file did not read has nothing to join, and its saves go up.
TEST_F(VMYunConfigBackupTest, ABackupHoldingNoLayoutsEndsTheWaitOfAListWhoseFileDidNotRead) {
  servers.storeObject(objectKey(), cloudBackupOf(Json::array()));
  ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
  userLayoutsAtStart();
  EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
  saveAs(world, "第一");
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第一"}));
  EXPECT_EQ(lastPush(), "2");
}

// The records of the list, as "name x" of their key 4, in their order.
std::vector<std::string> namesAndPlaces(const Json& list) {
  std::vector<std::string> out;
  for (const auto& r : list)
    out.push_back(plat::stringFor(r["info"], "name") + " " +
                  std::to_string(plat::integerFor(r["data"]["keysConfig"]["4"]["normal"], "x")));
  return out;
}

// A store that forgot the object answers 404 at one start; the kept store
// that comes back holds a backup the list has never met since the caches
// went, and it is joined before anything goes up over it.
TEST_F(VMYunConfigBackupTest, AKeptBackupBackAfterAStoreThatForgotIsJoinedBeforeTheNextUpload) {
  userLayoutsAtStart();
  saveAs(world, "云端", 1);
  world.restartProcess();
  userLayoutsAtStart();
  servers.setFault(Route::ObjectStore, Fault::Status500);
  saveAs(world, "第一", 2);
  ASSERT_EQ(lastPush(), "1");
  servers.setFault(Route::ObjectStore, Fault::None);

  world.restartProcess();
  std::filesystem::remove_all(plat::paths::caches());
  {
    sim::MakerServers forgot{fixtures};
    pointAt(world, forgot);
    userLayoutsAtStart();
    ASSERT_EQ(VMYunConfigManager::sharedManager()->lastPullMessage(), "下载失败:the storage service answered HTTP 404");
    world.restartProcess();
  }
  writeSettings(world, Json::object());
  EXPECT_EQ(recordNames(userLayoutsAtStart()), (std::vector<std::string>{"云端"}));
  saveAs(world, "第三", 3);
  EXPECT_EQ(recordNames(VMTouchUserDataManager::sharedManager()->userDatas()),
            (std::vector<std::string>{"第三", "云端"}));
  EXPECT_EQ(backedUpNames(), (std::vector<std::string>{"第三", "云端"}));
}

// A layout covered while the backup is off (its settings missing) is the
// player's newest: the start with the backup on keeps it under its name, as
// many such days as there are, and the backup takes it.
TEST_F(VMYunConfigBackupTest, ALayoutCoveredWhileTheBackupIsOffKeepsItsNameAndGoesUpOnceItIsOn) {
  userLayoutsAtStart();
  saveAs(world, "云端", 150);
  ASSERT_EQ(backedUpNames(), (std::vector<std::string>{"云端"}));
  for (int x : {300, 450}) {
    SCOPED_TRACE(x);
    world.restartProcess();
    writeSettings(world, {{"apiHost", nullptr}, {"apiPort", nullptr}, {"apiKey", nullptr}, {"signKey", nullptr}});
    userLayoutsAtStart();
    auto store = VMTouchDataManager::sharedManager();
    store->updateCurrentData(cloudRecord("当前", x));
    ASSERT_TRUE(store->coverUserDataAtIndex(0));
    world.runUntilIdle();

    world.restartProcess();
    writeSettings(world, Json::object());
    EXPECT_EQ(namesAndPlaces(userLayoutsAtStart()), (std::vector<std::string>{"云端 " + std::to_string(x)}));
    EXPECT_EQ(namesAndPlaces(*VMYunConfigManager::recordsOfBackup(*servers.storedObject(objectKey()))),
              (std::vector<std::string>{"云端 " + std::to_string(x)}));
  }
}

// The process may end between any two writes of a change (killed in the
// background): the next start keeps what the user-layout file holds, takes
// back no layout the file lost by the change and keeps a covered layout's
// name, and the backup takes what the file holds.
TEST_F(VMYunConfigBackupTest, AProcessEndedBetweenTheWritesOfAChangeLeavesTheNextStartWithWhatTheFileHolds) {
  struct Case {
    const char* what;
    std::function<void(VMTouchDataManager&)> change;
  };
  const Case cases[] = {
      {"乙 deleted", [](VMTouchDataManager& store) { ASSERT_TRUE(store.removeUserDataAtIndex(0)); }},
      {"甲 covered",
       [](VMTouchDataManager& store) {
         store.updateCurrentData(cloudRecord("当前", 9));
         ASSERT_TRUE(store.coverUserDataAtIndex(1));
       }},
  };
  int device = 0;
  for (const auto& c : cases) {
    for (std::size_t writes = 0;; ++writes) {
      SCOPED_TRACE(std::string(c.what) + ", the process ended before write " + std::to_string(writes));
      const std::string identifier = "1E2D3C4B-5A69-4788-9766-5544332212" + std::to_string(10 + device++);
      plat::World each;
      onTheDevice(each, identifier);
      userLayoutsAtStart();
      saveAs(each, "甲", 1);
      saveAs(each, "乙", 2);
      ASSERT_EQ(lastPush(), "2");
      auto store = VMTouchDataManager::sharedManager();
      plat::files::endTheProcessBeforeWrite(writes);
      bool ended = false;
      try {
        c.change(*store);
      } catch (const plat::files::ProcessEnded&) {
        ended = true;
      }
      plat::files::endTheProcessBeforeWrite(std::nullopt);
      const auto path = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
      const Json file = *plat::readJson(*plat::files::read(path), "test").value;
      store.reset();
      each.restartProcess();  // its push never ran

      EXPECT_EQ(namesAndPlaces(userLayoutsAtStart()), namesAndPlaces(file));
      const auto object = servers.storedObject(objectKey(identifier));
      EXPECT_EQ(namesAndPlaces(*VMYunConfigManager::recordsOfBackup(*object)), namesAndPlaces(file));
      if (!ended) break;
    }
  }
}

// An object the store answers whole is what the backup holds, though no
// layout of it reads (a hand edit, another client): the records of it that
// read are joined, the rest is logged, and the next upload replaces it,
// rather than every upload waiting for ever.
TEST_F(VMYunConfigBackupTest, AStoredObjectThatDoesNotReadAsLayoutsIsReplacedByTheNextUpload) {
  struct Case {
    const char* what;
    std::string object;
    std::vector<std::string> joined;
  };
  const Case cases[] = {
      {"a text where the list is", Json{{"data", {{"812*375", "garbage"}}}}.dump(), {}},
      {"a number beside a layout", Json{{"data", {{"812*375", {cloudRecord("云", 1), 5}}}}}.dump(), {"云"}},
      {"no data", Json{{"info", {{"bundleId", "com.velmora.demo"}}}}.dump(), {}},
      {"a list where the object goes", "[1, 2]", {}},
  };
  int device = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string identifier = "1E2D3C4B-5A69-4788-9766-5544332213" + std::to_string(10 + device++);
    plat::World each;
    onTheDevice(each, identifier);
    servers.storeObject(objectKey(identifier), c.object);
    ASSERT_TRUE(plat::files::writeAtomically(VMTouchUserDataManager::sharedManager()->userDatasFilePath(), "[{"));
    plat::LogCapture log;
    EXPECT_EQ(recordNames(userLayoutsAtStart()), c.joined);
    EXPECT_FALSE(VMYunConfigManager::sharedManager()->pushesHeld());
    saveAs(each, "第一");
    std::vector<std::string> uploaded{"第一"};
    uploaded.insert(uploaded.end(), c.joined.begin(), c.joined.end());
    const auto object = servers.storedObject(objectKey(identifier));
    EXPECT_EQ(recordNames(*VMYunConfigManager::recordsOfBackup(*object)), uploaded);
    if (c.object.find("info") == std::string::npos) {
      EXPECT_TRUE(log.contains("no layout record")) << "the values left out are told";
    }
  }
}
