#include "VMHelper/layouts/VMTouchDataManager.h"

#include <filesystem>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "support/BundleFixture.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

Json storeRecord(const std::string& name, const std::string& type, const std::string& kind, int x = 0) {
  return {{"info", {{"name", name}, {"type", type}, {"kind", kind}}},
          {"data", {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"x", x}}}}}}}}}};
}

// The game's default layouts as the resource bundle ships them: one of kind
// "0" for 812x375 and one that the mouse section makes kind "1".
std::string defaultsText() {
  Json mouse = storeRecord("键鼠", "0", "", 5);
  mouse["info"].erase("kind");
  mouse["data"]["mouseConfig"] = {{"mouseXY", {{"normalMouse", {{"x", 1}}}}}};
  Json pad = storeRecord("手柄", "0", "0", 6);
  pad["info"].erase("type");
  const Json body = {{"data", {{"812*375", {pad, mouse}}, {"667*375", {storeRecord("小屏", "0", "0")}}}}};
  return "3\nignored\n" + body.dump() + "\n";
}

std::vector<std::string> names(const Json& list) {
  std::vector<std::string> out;
  if (list.is_array())
    for (const auto& r : list) out.push_back(r["info"]["name"].get<std::string>());
  return out;
}

}  // namespace

class VMTouchDataManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    const auto folder = world.sandbox() / "tmp/injected";
    fixture::makeFolder(folder / "touchSettingBundle.bundle",
                        {{"com.velmora.demo/ios.dat.com.velmora.demo", defaultsText()}});
    ASSERT_TRUE(plat::Settings::shared()->write({{"resourcesPath", folder.string()}}));
  }

  std::shared_ptr<VMTouchDataManager> loadedStore() {
    auto store = VMTouchDataManager::sharedManager();
    world.runUntilIdle();
    EXPECT_EQ(store->touchDataDownloadST(), 2);
    return store;
  }
  void connect(const std::string& name) { ASSERT_FALSE(pads.connect(name).empty()) << name; }
  ControllersInRange pads{world};
  Json usageFile() {
    const auto text = plat::files::read(VMTouchDataManager::sharedManager()->usageFilePath());
    return text ? *plat::readJson(*text, "test").value : Json();
  }
};

TEST_F(VMTouchDataManagerTest, TheDefaultsOfThisScreenSizeAreLoadedWithTheirTypeAndKindFilledIn) {
  auto store = loadedStore();
  ASSERT_EQ(names(store->defDatas()), (std::vector<std::string>{"手柄", "键鼠"}));
  EXPECT_EQ(store->defDatas()[0]["info"], (Json{{"name", "手柄"}, {"kind", "0"}, {"type", "0"}}));
  EXPECT_EQ(store->defDatas()[1]["info"]["kind"], "1");
  EXPECT_EQ(names(store->defaultDatasAt("1")), (std::vector<std::string>{"键鼠"}));
  EXPECT_TRUE(store->defaultDatasAt("2").is_null());
}

TEST_F(VMTouchDataManagerTest, TheCurrentLayoutWaitsForAControllerOnTheVirtualClock) {
  auto store = loadedStore();
  int called = 0;
  store->loadCurrentData([&] { ++called; });
  world.advance(30.0);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(store->currentDataDict().is_null());

  connect("VM Brio 1f2e");
  world.advance(1.0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(store->touchDataLoadST(), 2);
  EXPECT_EQ(store->currentDataDict()["info"]["name"], "键鼠");
  EXPECT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), "1");
  EXPECT_EQ(usageFile(), (Json{{"lastKind", "1"}, {"1", {{"name", "键鼠"}, {"type", "0"}}}}));
}

// A usage record that does not read is moved beside the copies kept from
// earlier failures, never written over: the player's file stays recoverable.
TEST_F(VMTouchDataManagerTest, AUsageRecordThatDoesNotReadIsKeptAsideBesideEarlierCopiesAndANewOneWritten) {
  const auto path = plat::paths::caches() / ("VM_usage2_" + VMTouchManager::sharedManager()->bundleID());
  auto beside = [&](const char* suffix) {
    auto p = path;
    p += suffix;
    return p;
  };
  const std::string broken = R"({"lastKind": "1", "1": {"name": )";
  ASSERT_TRUE(plat::files::writeAtomically(beside(".bad"), "an earlier copy"));
  ASSERT_TRUE(plat::files::writeAtomically(path, broken));

  auto store = loadedStore();
  EXPECT_TRUE(store->dataRecord().is_null());
  EXPECT_EQ(plat::files::read(beside(".bad-2")), broken);
  EXPECT_EQ(plat::files::read(beside(".bad")), "an earlier copy");

  store->loadCurrentData([] {});
  connect("VM Brio 1f2e");
  world.advance(1.0);
  EXPECT_EQ(usageFile(), (Json{{"lastKind", "1"}, {"1", {{"name", "键鼠"}, {"type", "0"}}}}));
  EXPECT_EQ(plat::files::read(beside(".bad-2")), broken);
}

TEST_F(VMTouchDataManagerTest, AChosenKindWithoutAControllerOfThatKindGivesWayToTheFirstController) {
  VMTouchManager::sharedManager()->setUserSelectedKind("2");
  auto store = loadedStore();
  connect("Velmora VexLE");
  store->loadCurrentData({});
  world.advance(1.0);
  EXPECT_EQ(store->currentDataDict()["info"]["name"], "手柄");
  EXPECT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), "0");
}

TEST_F(VMTouchDataManagerTest, TheCurrentLayoutIsTheLastUsedThenAUserOneThenADefaultThenANewBlankOne) {
  auto store = loadedStore();
  auto users = VMTouchUserDataManager::sharedManager();
  users->addUserData(storeRecord("我的", "1", "0"));
  users->addUserData(storeRecord("较新", "1", "0"));

  store->loadCurrentDataAtKind("0", {});
  world.runUntilIdle();
  EXPECT_EQ(store->currentDataDict()["info"]["name"], "较新");  // the first user layout of the kind

  store->updateCurrentData(store->findDataAtName("我的", "1", "0"));
  store->loadCurrentDataAtKind("0", {});
  world.runUntilIdle();
  EXPECT_EQ(store->currentDataDict()["info"]["name"], "我的");  // the last used

  store->removeUserDataAtIndex(1);  // the last used is gone
  store->removeUserDataAtIndex(0);
  store->loadCurrentDataAtKind("0", {});
  world.runUntilIdle();
  EXPECT_EQ(store->currentDataDict()["info"]["name"], "手柄");  // the default

  store->loadCurrentDataAtKind("4", {});
  world.runUntilIdle();
  EXPECT_EQ(store->currentDataDict(),
            (Json{{"info", {{"name", "空白数据"}, {"type", "1"}, {"kind", "4"}}}, {"data", Json::object()}}));
}

TEST_F(VMTouchDataManagerTest, SaveAsRefusesANameUsedForTheSameKindOnlyAndEachChangeIsPushed) {
  auto store = loadedStore();
  store->updateCurrentData(store->defDatas()[0]);
  const auto pushes = [] {
    plat::World::current().runUntilIdle();
    return VMYunConfigManager::sharedManager()->pushCount();
  };
  EXPECT_EQ(store->saveAs("我的"), VMTouchDataManager::SaveAsResult::Saved);
  EXPECT_EQ(pushes(), 1);
  EXPECT_EQ(store->currentDataDict(), storeRecord("我的", "1", "0", 6));
  EXPECT_EQ(store->saveAs("我的"), VMTouchDataManager::SaveAsResult::NameTaken);
  EXPECT_EQ(pushes(), 1);
  EXPECT_EQ(store->allUserDatas().size(), 1u);

  store->updateCurrentData(store->defDatas()[1]);
  EXPECT_EQ(store->saveAs("我的"), VMTouchDataManager::SaveAsResult::Saved);  // the same name for kind "1"
  EXPECT_EQ(names(store->allUserDatas()), (std::vector<std::string>{"我的", "我的"}));

  store->coverUserDataAtIndex(5);  // outside: nothing, no push
  store->removeUserDataAtIndex(-1);
  EXPECT_EQ(pushes(), 2);
  VMTouchItemManager::sharedManager()->dataChangeToTouchItem(store->currentDataDict());
  store->autoSaveData();
  EXPECT_EQ(store->currentDataDict()["info"], (Json{{"name", "自动存档"}, {"type", "1"}, {"kind", "1"}}));
  EXPECT_TRUE(store->isEqualCurrentInfo(store->currentDataDict()["info"]));
  EXPECT_FALSE(store->isEqualCurrentInfo(store->allUserDatas()[1]["info"]));
  EXPECT_EQ(pushes(), 3);
}

// The user-layout file cannot be written (a folder stands in its place):
// the layout is not kept, not made current and not pushed.
TEST_F(VMTouchDataManagerTest, ASaveAsThatCannotBeWrittenChangesNothingAndPushesNothing) {
  auto store = loadedStore();
  store->updateCurrentData(store->defDatas()[0]);
  const Json current = store->currentDataDict();
  std::filesystem::create_directories(VMTouchUserDataManager::sharedManager()->userDatasFilePath() / "in-the-way");
  EXPECT_EQ(store->saveAs("我的"), VMTouchDataManager::SaveAsResult::NotWritten);
  plat::World::current().runUntilIdle();
  EXPECT_EQ(VMYunConfigManager::sharedManager()->pushCount(), 0);
  EXPECT_EQ(store->currentDataDict(), current);
  EXPECT_EQ(store->allUserDatas().size(), 0u);
}

TEST_F(VMTouchDataManagerTest, AutoSaveStoresTheEditedItemsAndNothingBeforeTheEditorReadALayout) {
  auto store = loadedStore();
  store->updateCurrentData(store->defDatas()[0]);
  const Json before = store->currentDataDict();
  {
    plat::LogCapture log;
    store->autoSaveData();
    EXPECT_TRUE(log.contains("no editor layout to auto-save"));
  }
  EXPECT_EQ(store->currentDataDict(), before);
  EXPECT_EQ(store->allUserDatas().size(), 0u);

  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(
      Json::parse(R"({"data": {"keysConfig": {"4": {"keyType": "pressClick", "pressClick": {"x": 6, "y": 7}}}}})"));
  auto key = registry->touchItemAtConfigType("keysConfig", "4");
  ASSERT_NE(key, nullptr);
  key->setX(77);  // dragged in the editor
  store->autoSaveData();
  const Json saved = store->currentDataDict();
  EXPECT_EQ(saved["info"], (Json{{"name", "自动存档"}, {"type", "1"}, {"kind", "0"}}));
  EXPECT_EQ(saved["data"], registry->touchItemChangeToData());
  EXPECT_EQ(saved["data"]["keysConfig"]["4"]["pressClick"]["x"], 77.0);
  EXPECT_EQ(store->allUserDatas().size(), 1u);
}

TEST_F(VMTouchDataManagerTest, ARestartKeepsUserLayoutsAndTheUsageRecordAndTheLastUsedIsCurrentAgain) {
  auto store = loadedStore();
  store->updateCurrentData(store->defDatas()[0]);
  ASSERT_EQ(store->saveAs("第一"), VMTouchDataManager::SaveAsResult::Saved);
  store->updateCurrentData(store->defDatas()[0]);
  ASSERT_EQ(store->saveAs("第二"), VMTouchDataManager::SaveAsResult::Saved);
  store->updateCurrentData(store->findDataAtName("第一", "1", "0"));
  const Json usage = usageFile();

  world.restartProcess();
  auto next = loadedStore();
  EXPECT_EQ(next->dataRecord(), usage);
  EXPECT_EQ(names(next->allUserDatas()), (std::vector<std::string>{"第二", "第一"}));
  connect("Velmora VexLE");
  next->loadCurrentData({});
  world.advance(1.0);
  EXPECT_EQ(next->currentDataDict()["info"]["name"], "第一");
}

TEST_F(VMTouchDataManagerTest, TheRewriteForTheFunctionKeyPutsThePlayersSettingFirstAloneAndLeavesItsInputAlone) {
  VMTouchManager::sharedManager()->setCombKey(132);
  auto store = loadedStore();
  const Json in = {
      {"info", {{"name", "x"}, {"type", "1"}, {"kind", "0"}}},
      {"data",
       {{"keysConfig", {{"132", {{"keyType", "normal"}}}, {"4", {{"keyType", "normal"}}}}},
        {"combinedKeysConfig",
         {
             {{"type", "setting"}, {"setting", {{"funKey", "8"}}}},        // the layout's own: passed on by no one
             {{"type", "normal"}, {"normal", {{"keys", {"15", "20"}}}}},   // 15 becomes the function key
             {{"type", "normal"}, {"normal", {{"keys", {"15", "132"}}}}},  // second key is the function key: dropped
             {{"type", "normal"}, {"normal", {{"keys", {"4", "15", "15"}}}}},  // only the first 15
             {{"type", "serial"}, {"serial", {{"x", 1}}}},                     // no keys: an empty list
             {{"type", "setting"}, {"setting", {{"funKey", 132}}}},            // even naming the player's key
         }},
        {"globalConfig", {{"wzryLines", {{"enable", 1}}}}}}}};
  const Json before = in;
  const Json out = store->changeComKey(in);
  EXPECT_EQ(in, before);
  const Json expected = {{"info", {{"name", "x"}, {"type", "1"}, {"kind", "0"}}},
                         {"data",
                          {{"keysConfig", {{"4", {{"keyType", "normal"}}}}},
                           {"combinedKeysConfig",
                            {
                                {{"type", "setting"}, {"setting", {{"funKey", 132}}}},
                                {{"type", "normal"}, {"normal", {{"keys", {"132", "20"}}}}},
                                {{"type", "normal"}, {"normal", {{"keys", {"4", "132", "15"}}}}},
                                {{"type", "serial"}, {"serial", {{"x", 1}, {"keys", Json::array()}}}},
                            }},
                           {"globalConfig", Json::object()}}}};  // not the MOBA game
  EXPECT_EQ(out, expected);
}

// The runtime's record is the stored one member for member, in its order:
// the rewritten sections take their places, the missing ones follow the rest.
TEST_F(VMTouchDataManagerTest, TheRewriteKeepsEveryMemberInItsPlaceAndAddsTheMissingSectionsLast) {
  VMTouchManager::sharedManager()->setCombKey(132);
  auto store = loadedStore();
  const Json setting = {{"type", "setting"}, {"setting", {{"funKey", 132}}}};
  struct Case {
    const char* what;
    Json in;
    Json out;
  };
  const Case cases[] = {
      {"no combinations, no global settings, members after the data",
       Json::parse(R"({"data": {"mouseConfig": {}, "keysConfig": {"132": 1, "5": 2}, "dpadsConfig": []},
                       "info": {"name": "x"}, "extra": [1]})"),
       Json{{"data",
             {{"mouseConfig", Json::object()},
              {"keysConfig", {{"5", 2}}},
              {"dpadsConfig", Json::array()},
              {"combinedKeysConfig", {setting}},
              {"globalConfig", Json::object()}}},
            {"info", {{"name", "x"}}},
            {"extra", {1}}}},
      {"sections of other shapes in their places",
       Json::parse(R"({"info": {}, "data": {"globalConfig": 7, "keysConfig": "none", "combinedKeysConfig": {}}})"),
       Json{{"info", Json::object()},
            {"data", {{"globalConfig", Json::object()}, {"keysConfig", "none"}, {"combinedKeysConfig", {setting}}}}}},
      {"no data", Json{{"info", {{"name", "x"}}}},
       Json{{"info", {{"name", "x"}}},
            {"data", {{"combinedKeysConfig", {setting}}, {"globalConfig", Json::object()}}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(store->changeComKey(c.in).dump(), c.out.dump()) << c.what;
}

TEST_F(VMTouchDataManagerTest, TheNextDeviceKindCyclesThroughTheFirstFourAndNeedsALastKind) {
  auto store = loadedStore();
  int called = 0;
  store->changeCurrentData([&] { ++called; });
  world.runUntilIdle();
  EXPECT_EQ(called, 0);  // no usage record yet

  struct Step {
    const char* last;
    const char* next;
  };
  for (const Step& s : {Step{"0", "1"}, Step{"1", "2"}, Step{"2", "3"}, Step{"3", "0"}, Step{"5", "0"}}) {
    SCOPED_TRACE(s.last);
    store->updateCurrentData(storeRecord("x", "1", s.last));
    store->changeCurrentData([&] { ++called; });
    world.runUntilIdle();
    EXPECT_EQ(store->dataRecord()["lastKind"], s.next);
  }
  EXPECT_EQ(called, 5);
}
