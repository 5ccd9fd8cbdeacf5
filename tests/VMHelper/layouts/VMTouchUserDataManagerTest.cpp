#include "VMHelper/layouts/VMTouchUserDataManager.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

Json userLayout(const std::string& name, const std::string& kind, int x) {
  return {{"info", {{"name", name}, {"type", "1"}, {"kind", kind}}},
          {"data", {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"x", x}}}}}}}}}};
}

// A layout whose gesture key replays six fingers of `stepsPerFinger` steps
// each, as the gesture recorder writes them.
Json longGestureLayout(std::size_t stepsPerFinger) {
  Json track = Json::array();
  for (std::size_t i = 0; i < stepsPerFinger; ++i)
    track.push_back({{"x", 100.5 + static_cast<double>(i % 600)},
                     {"y", 187.25},
                     {"type", i == 0 ? 0 : 1},
                     {"wait", i == 0 ? 0.0 : 0.00833333}});
  Json touches = Json::array();
  for (int finger = 0; finger < 6; ++finger) touches.push_back(track);
  Json gesture = {{"x", 400}, {"y", 200}, {"detail", ""}, {"speed", 1}};
  gesture["touches"] = std::move(touches);
  Json layout = userLayout("", "0", 1);
  layout["data"]["keysConfig"]["5"] = {{"keyType", "touchRecord"}, {"touchRecord", std::move(gesture)}};
  return layout;
}

std::vector<std::string> namesOf(const Json& list) {
  std::vector<std::string> names;
  for (const auto& r : list)
    names.push_back(r["info"]["name"].get<std::string>() + "/" + r["info"]["kind"].get<std::string>());
  return names;
}

}  // namespace

class VMTouchUserDataManagerTest : public WorldTest {
 protected:
  std::shared_ptr<VMTouchUserDataManager> store = VMTouchUserDataManager::sharedManager();

  // What a new start of the game reads from the file.
  Json fileList() {
    const auto text = plat::files::read(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
    if (!text) return nullptr;
    auto reading = plat::readJson(*text, "test");
    return reading.value ? *reading.value : Json();
  }
  void expectFileHoldsTheList() { EXPECT_EQ(fileList(), store->userDatas()); }
};

TEST_F(VMTouchUserDataManagerTest, TheFileIsInCachesUnderTheGamesName) {
  EXPECT_EQ(store->userDatasFilePath(), world.sandbox() / "Library/Caches/VM_userDatas7_com.velmora.demo");
}

TEST_F(VMTouchUserDataManagerTest, EveryEditWritesAFileThatReadsBackAsTheList) {
  store->loadUserDatas();
  const Json saved = store->saveData(userLayout("ignored", "2", 7), "我的配置");
  EXPECT_EQ(saved, userLayout("我的配置", "2", 7));
  expectFileHoldsTheList();

  store->addUserData(userLayout("a", "0", 1));
  const Json covered = store->coverData(userLayout("whatever", "0", 99), 1);
  EXPECT_EQ(covered, userLayout("我的配置", "0", 99));  // the old name, the new data and kind, at the front
  EXPECT_EQ(namesOf(store->userDatas()), (std::vector<std::string>{"我的配置/0", "a/0"}));
  expectFileHoldsTheList();

  store->autoSaveDataAtKind("0", userLayout("", "0", 2)["data"]);
  store->autoSaveDataAtKind("0", userLayout("", "0", 3)["data"]);
  store->autoSaveDataAtKind("1", userLayout("", "1", 4)["data"]);
  store->createEmptyDataAtKind("0");
  store->createEmptyDataAtKind("0");
  EXPECT_EQ(namesOf(store->userDatas()),
            (std::vector<std::string>{"空白数据/0", "自动存档/1", "自动存档/0", "我的配置/0", "a/0"}));
  EXPECT_EQ(store->userDatas()[0]["data"], Json::object());
  EXPECT_EQ(store->userDatas()[2]["data"]["keysConfig"]["4"]["normal"]["x"], 3);
  expectFileHoldsTheList();

  store->removeUserDataAtIndex(4);
  store->removeOneUserDataAtName("自动存档", "1");
  EXPECT_EQ(namesOf(store->userDatas()), (std::vector<std::string>{"空白数据/0", "自动存档/0", "我的配置/0"}));
  expectFileHoldsTheList();

  world.restartProcess();
  auto next = VMTouchUserDataManager::sharedManager();
  next->loadUserDatas();
  EXPECT_EQ(namesOf(next->userDatas()), (std::vector<std::string>{"空白数据/0", "自动存档/0", "我的配置/0"}));
}

TEST_F(VMTouchUserDataManagerTest, IndexesOutsideTheListChangeNothing) {
  store->addUserData(userLayout("a", "0", 1));
  const auto before = plat::files::read(store->userDatasFilePath());
  for (std::int64_t index : {-1, 1, 2, 1000}) {
    SCOPED_TRACE(index);
    store->removeUserDataAtIndex(index);
    EXPECT_TRUE(store->coverData(userLayout("b", "0", 2), index).is_null());
    EXPECT_EQ(namesOf(store->userDatas()), (std::vector<std::string>{"a/0"}));
    EXPECT_EQ(plat::files::read(store->userDatasFilePath()), before);
  }
}

TEST_F(VMTouchUserDataManagerTest, AFileThatDoesNotReadIsKeptAsideAndNeverOverwrittenByAnEmptyList) {
  const std::vector<std::string> bad{"[{\"info\": ", "{\"info\": {}}", "[1, 2]", "[[[[", "\xff\xfe"};
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    const auto path = store->userDatasFilePath();
    auto aside = path;
    aside += ".bad";
    plat::files::remove(aside);
    ASSERT_TRUE(plat::files::writeAtomically(path, text));
    store->loadUserDatas();
    EXPECT_EQ(store->userDatas(), Json::array());
    EXPECT_FALSE(plat::files::exists(path));
    EXPECT_EQ(plat::files::read(aside), text);
    store->addUserData(userLayout("new", "0", 1));
    EXPECT_EQ(plat::files::read(aside), text);
    expectFileHoldsTheList();
    plat::files::remove(path);
  }
}

TEST_F(VMTouchUserDataManagerTest, EachBadFileIsKeptBesideTheEarlierOnesAndOneThatCannotMoveIsNeverWrittenOver) {
  const auto path = store->userDatasFilePath();
  const auto named = [&](const std::string& suffix) {
    auto aside = path;
    aside += suffix;
    return aside;
  };
  ASSERT_TRUE(plat::files::writeAtomically(named(".bad"), "earlier"));
  ASSERT_TRUE(plat::files::writeAtomically(path, "[1]"));
  store->loadUserDatas();
  EXPECT_EQ(plat::files::read(named(".bad")), "earlier");
  EXPECT_EQ(plat::files::read(named(".bad-2")), "[1]");

  // With every name for a kept copy taken, the file stays where it is, and
  // no edit of this run replaces it.
  for (int copy = 3; copy <= 100; ++copy)
    ASSERT_TRUE(plat::files::writeAtomically(named(".bad-" + std::to_string(copy)), "earlier"));
  ASSERT_TRUE(plat::files::writeAtomically(path, "[2]"));
  store->loadUserDatas();
  EXPECT_EQ(store->userDatas(), Json::array());
  store->addUserData(userLayout("new", "0", 1));
  EXPECT_EQ(plat::files::read(path), "[2]");
}

TEST_F(VMTouchUserDataManagerTest, AFileWhoseSizeReadsButWhoseBytesDoNotIsKeptAside) {
  // The process's own memory file has a size, but reading it from its start fails.
  const auto path = store->userDatasFilePath();
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::create_symlink("/proc/self/mem", path);
  ASSERT_TRUE(plat::files::size(path).has_value());
  store->loadUserDatas();
  store->addUserData(userLayout("new", "0", 1));
  auto aside = path;
  aside += ".bad";
  EXPECT_TRUE(std::filesystem::is_symlink(aside));
  expectFileHoldsTheList();
}

TEST_F(VMTouchUserDataManagerTest, AMissingFileOrAnEmptyListIsAnEmptyStoreAndNothingIsKeptAside) {
  store->loadUserDatas();
  EXPECT_EQ(store->userDatas(), Json::array());
  ASSERT_TRUE(plat::files::writeAtomically(store->userDatasFilePath(), "[]"));
  store->loadUserDatas();
  EXPECT_EQ(store->userDatas(), Json::array());
  auto aside = store->userDatasFilePath();
  aside += ".bad";
  EXPECT_FALSE(plat::files::exists(aside));
}

TEST_F(VMTouchUserDataManagerTest, AnEditBeforeTheListIsLoadedStartsFromTheFileAndALaterLoadKeepsIt) {
  store->addUserData(userLayout("old", "0", 1));
  world.restartProcess();
  auto next = VMTouchUserDataManager::sharedManager();
  auto read = next->readUserDatas();  // the store's load, still under way
  EXPECT_FALSE(read.backup);
  next->saveData(userLayout("", "0", 2), "new");
  (void)next->adoptUserDatas(std::move(read));
  EXPECT_EQ(namesOf(next->userDatas()), (std::vector<std::string>{"new/0", "old/0"}));
  EXPECT_EQ(fileList(), next->userDatas());
}

TEST_F(VMTouchUserDataManagerTest, AListTooLargeToBeReadBackIsNotWrittenAndTheFileKeepsItsLayouts) {
  struct Case {
    const char* what;
    Json layout;
  };
  // Minutes of six fingers drawn on the gesture recorder.
  Json longGesture = longGestureLayout(38'000);
  ASSERT_GT(longGesture.dump(2).size(), plat::limits::kMaxJsonBytes);
  // Values the reader would build by the million from a text of a few MB.
  Json manyValues = userLayout("", "0", 1);
  manyValues["data"]["notes"] = Json(std::vector<int>(plat::limits::kMaxJsonValues, 0));
  ASSERT_LT(Json::array({manyValues}).dump(2).size(), plat::limits::kMaxJsonBytes);
  const Case cases[] = {{"more bytes than the reader takes", std::move(longGesture)},
                        {"more values than the reader takes", std::move(manyValues)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    plat::files::remove(store->userDatasFilePath());
    store = VMTouchUserDataManager::sharedManager();
    store->loadUserDatas();
    ASSERT_FALSE(store->saveData(userLayout("", "0", 1), "old").is_null());

    EXPECT_TRUE(store->saveData(c.layout, "long").is_null()) << "the player is told it was not saved";
    EXPECT_EQ(namesOf(store->userDatas()), (std::vector<std::string>{"old/0"}));
    // The auto-save replaces the kind's last one: the file keeps that one
    // rather than neither.
    store->autoSaveDataAtKind("0", userLayout("", "0", 2)["data"]);
    store->autoSaveDataAtKind("0", c.layout["data"]);

    world.restartProcess();
    auto next = VMTouchUserDataManager::sharedManager();
    next->loadUserDatas();
    EXPECT_EQ(namesOf(next->userDatas()), (std::vector<std::string>{"自动存档/0", "old/0"}));
    EXPECT_EQ(next->userDatas()[0]["data"], userLayout("", "0", 2)["data"]);
    auto aside = next->userDatasFilePath();
    aside += ".bad";
    EXPECT_FALSE(plat::files::exists(aside));
  }
}

// What a pull that ends a hold on pushes leaves: every layout of the file,
// saved under the hold, and every one of the backup's, each once.
TEST_F(VMTouchUserDataManagerTest, AJoinOfHeldLayoutsKeepsEveryLayoutOfBothOnceAndMarksThePlayersWhereANameClashes) {
  using Renamed = VMTouchUserDataManager::Adoption::Renamed;
  struct Case {
    const char* what;
    Json own;
    Json backup;
    Json joined;
    std::vector<std::string> renamed;  // "kind:from>to"
  };
  const Case cases[] = {
      {"the file's first, then the backup's",
       Json::array({userLayout("甲", "0", 1)}),
       Json::array({userLayout("乙", "0", 2)}),
       Json::array({userLayout("甲", "0", 1), userLayout("乙", "0", 2)}),
       {}},
      {"a layout of the same value in both is one",
       Json::array({userLayout("甲", "0", 1), userLayout("乙", "0", 2)}),
       Json::array({userLayout("乙", "0", 2), userLayout("丙", "0", 3)}),
       Json::array({userLayout("甲", "0", 1), userLayout("乙", "0", 2), userLayout("丙", "0", 3)}),
       {}},
      {"the same name and kind with other data",
       Json::array({userLayout("甲", "0", 1)}),
       Json::array({userLayout("甲", "0", 2)}),
       Json::array({userLayout("甲(本机)", "0", 1), userLayout("甲", "0", 2)}),
       {"0:甲>甲(本机)"}},
      {"a marked name either list has is numbered",
       Json::array({userLayout("甲", "0", 1), userLayout("甲(本机2)", "0", 9)}),
       Json::array({userLayout("甲", "0", 2), userLayout("甲(本机)", "0", 3)}),
       Json::array({userLayout("甲(本机3)", "0", 1), userLayout("甲(本机2)", "0", 9), userLayout("甲", "0", 2),
                    userLayout("甲(本机)", "0", 3)}),
       {"0:甲>甲(本机3)"}},
      {"another kind is another name",
       Json::array({userLayout("甲", "1", 1)}),
       Json::array({userLayout("甲", "0", 2)}),
       Json::array({userLayout("甲", "1", 1), userLayout("甲", "0", 2)}),
       {}},
      {"the store's own layouts stay the file's, one per kind",
       Json::array({userLayout("自动存档", "0", 1), userLayout("空白数据", "0", 0)}),
       Json::array({userLayout("自动存档", "0", 2), userLayout("空白数据", "0", 5), userLayout("乙", "0", 3)}),
       Json::array({userLayout("自动存档", "0", 1), userLayout("空白数据", "0", 0), userLayout("乙", "0", 3)}),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Renamed> renamed;
    EXPECT_EQ(VMTouchUserDataManager::joinHeldLayouts(c.own, c.backup, &renamed), c.joined);
    std::vector<std::string> told;
    for (const auto& r : renamed) told.push_back(r.kind + ":" + r.from + ">" + r.to);
    EXPECT_EQ(told, c.renamed);
  }
}
