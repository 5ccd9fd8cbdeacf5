#include "VMHelper/layouts/VMMFIItemManager.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "support/BundleFixture.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

// Short lists: a face button, a second one without a default key, a d-pad
// direction and the two slow rows.
fixture::Files assignmentBundle() {
  const auto plist = [](const Json& value) { return plat::plist::serialize(value); };
  const Json speeds = {{"指针速度", 1.5}, {"转向速度", 2.0}};
  Json nvexMfi = {{"0", 4}, {"4", 0}, {"13", 8}};  // "1" and "14" missing
  nvexMfi.update(speeds);
  Json nvexGs = {{"0", 4}, {"1", 5}, {"4", 0}, {"19", 8}, {"20", 9}};
  nvexGs.update(speeds);
  Json q1 = {{"0", 64}, {"1", -1}, {"4", -1}, {"13", -1}, {"14", -1}, {"19", -1}, {"20", -1}};
  q1.update(Json{{"指针速度", "0.5"}, {"转向速度", "0.75"}});
  Json brio = {{"0", 134}, {"1", "-1"}, {"4", "-1"}, {"13", "-1"}, {"14", "-1"}, {"19", "-1"}, {"20", "-1"}};
  brio.update(speeds);
  return {
      {"actionidShowList_mfi.plist", plist(Json{"0", "1", "4", "13", "14"})},
      {"actionidShowList.plist", plist(Json{"0", "1", "4", "19", "20"})},
      {"actionid_name_mfi.plist",
       plist(Json{{"0", "A键"}, {"1", "B键"}, {"4", "方向上"}, {"13", "慢速键"}, {"14", "慢速锁定键"}})},
      {"actionid_name.plist",
       plist(Json{{"0", "A键"}, {"1", "B键"}, {"4", "方向上"}, {"19", "慢速键"}, {"20", "慢速锁定键"}})},
      {"keyid_name.plist",
       plist(Json{{"0", "上"}, {"4", "A"}, {"5", "B"}, {"8", "L1"}, {"9", "L2"}, {"64", "空格(Q1)"}, {"134", "空格"}})},
      {"default_actionid_keyid_nvex_mfi.plist", plist(nvexMfi)},
      {"default_actionid_keyid_nvex.plist", plist(nvexGs)},
      {"default_actionid_keyid_q1_mfi.plist", plist(q1)},
      {"default_actionid_keyid_q1.plist", plist(q1)},
      {"default_actionid_keyid_brio_mfi.plist", plist(brio)},
      {"default_actionid_keyid_brio.plist", plist(brio)},
  };
}

// Controller names of the three families.
const char* const kStickPad = "Velmora VexLE";  // "0"
const char* const kKeypad = "Velmora Q1";       // "1"
const char* const kKeyboard = "VM Lark1";       // "2"

using Row = std::tuple<std::int32_t, std::string, std::int32_t, std::string>;  // action, name, key, key name

std::vector<Row> rowsOf(const VMMFIItemManager& manager) {
  std::vector<Row> rows;
  for (const auto& row : manager.dataArray())
    rows.emplace_back(row->actionid(), row->name(), row->keyid(), row->keyName());
  return rows;
}

class NativeListener : public VMDataManagerDelegate {
 public:
  void nativeDataDidSend() override { ++sent; }
  int sent = 0;
};

}  // namespace

class VMMFIItemManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    const auto folder = world.sandbox() / "tmp/injected";
    fixture::makeFolder(folder / "touchSettingBundle.bundle", assignmentBundle());
    ASSERT_TRUE(plat::Settings::shared()->write({{"resourcesPath", folder.string()}}));
  }
  std::shared_ptr<VMMFIItemManager> loaded(const char* controller, VMGameKind mode) {
    VMTouchManager::sharedManager()->setGameKind(mode);
    pads.connect(controller);
    auto manager = VMMFIItemManager::sharedManager();
    manager->loadData();
    return manager;
  }
  ControllersInRange pads{world};
  static Json savedFile() {
    const auto saved = plat::plist::read(VMMFIItemManager::sharedManager()->savePath());
    return saved ? *saved : Json();
  }
};

TEST_F(VMMFIItemManagerTest, TheFamilysDefaultsGiveTheRowsInListOrderAndAMissingEntryIsNoKey) {
  auto manager = VMMFIItemManager::sharedManager();
  manager->loadData();  // no controller: nothing
  EXPECT_TRUE(manager->dataArray().empty());

  manager = loaded(kStickPad, VMGameKind::MFI);
  EXPECT_EQ(manager->chip(), "0");
  // "1" and "14" are not in the defaults: no key, never key 0 (the d-pad's up).
  EXPECT_EQ(rowsOf(*manager), (std::vector<Row>{{0, "A键", 4, "A"},
                                                {1, "B键", -1, "未设置"},
                                                {4, "方向上", 0, "上"},
                                                {13, "慢速键", 8, "L1"},
                                                {14, "慢速锁定键", -1, "未设置"}}));
  EXPECT_FLOAT_EQ(manager->pointSpeed()->speed(), 1.5f);
  EXPECT_FLOAT_EQ(manager->turnSpeed()->speed(), 2.0f);
  EXPECT_EQ(manager->pointSpeed()->name(), "指针速度");
  EXPECT_EQ(manager->savePath(), plat::paths::documents() / ("VM_MFIData_0_" + world.bundleIdentifier() + ".plist"));
  // Loading writes nothing.
  EXPECT_FALSE(plat::files::exists(manager->savePath()));

  VMTouchManager::sharedManager()->setGameKind(VMGameKind::Touches);
  manager->loadData();  // touch mode loads no rows and keeps the last ones
  EXPECT_EQ(manager->dataArray().size(), 5u);
}

TEST_F(VMMFIItemManagerTest, TheLayoutHasKeysWithoutTheSlowRowsAndTheFamilysSticksOrDpadAndMouse) {
  auto manager = loaded(kStickPad, VMGameKind::MFI);
  const Json slowFactor = 0.01;
  EXPECT_EQ(*manager->getSendData(), (Json{{"keysConfig",
                                            {{"4", {{"keyType", "mfi"}, {"mfi", {{"mfikey", "0"}}}}},
                                             {"0", {{"keyType", "mfi"}, {"mfi", {{"mfikey", "4"}}}}}}},
                                           {"joySticksConfig",
                                            {{"0",
                                              {{"joyStickType", "mfi"},
                                               {"mfi",
                                                {{"stickId", "0"},
                                                 {"slowModeKeyId", "8"},
                                                 {"lockSlowModeKeyId", "-1"},
                                                 {"slowFactor", slowFactor},
                                                 {"v", 2.0}}}}},
                                             {"1",
                                              {{"joyStickType", "mfi"},
                                               {"mfi",
                                                {{"stickId", "1"},
                                                 {"slowModeKeyId", "8"},
                                                 {"lockSlowModeKeyId", "-1"},
                                                 {"slowFactor", slowFactor},
                                                 {"v", 2.0}}}}}}},
                                           {"mouseConfig", Json::object()},
                                           {"dpadsConfig", Json::array()}}));

  // The keypad family in GS mode: its W, S, A, D keys drive the d-pad.
  pads.switchOff(kStickPad);
  manager = loaded(kKeypad, VMGameKind::GSGamePad);
  const float point = 0.5f;
  const float turn = 0.75f;
  EXPECT_EQ(*manager->getSendData(),
            (Json{{"keysConfig", {{"64", {{"keyType", "gs"}, {"gs", {{"gskey", "0"}}}}}}},
                  {"joySticksConfig", Json::object()},
                  {"mouseConfig",
                   {{"mouseXY",
                     {{"normalMouse", {{"v", point}, {"clickKeyId", 25}}},
                      {"specialMouse", {{"specialMode", "gs"}, {"gs", {{"v", turn}, {"stickId", "1"}}}}},
                      {"switchModeKey", 27}}}}},
                  {"dpadsConfig",
                   {{{"dpadType", "gs"},
                     {"gs",
                      {{"stickId", "0"},
                       {"up", 51},
                       {"down", 52},
                       {"left", 53},
                       {"right", 54},
                       {"slowModeKeyId", "-1"},
                       {"lockSlowModeKeyId", "-1"},
                       {"slowFactor", slowFactor}}}}}}}));

  // Keyboards use the keyboard's W, S, A, D.
  pads.switchOff(kKeypad);
  manager = loaded(kKeyboard, VMGameKind::MFI);
  const Json dpad = (*manager->getSendData())["dpadsConfig"][0]["mfi"];
  EXPECT_EQ((std::vector<Json>{dpad["up"], dpad["down"], dpad["left"], dpad["right"]}),
            (std::vector<Json>{94, 108, 107, 109}));

  VMTouchManager::sharedManager()->setGameKind(VMGameKind::Touches);
  EXPECT_FALSE(manager->getSendData().has_value());
  VMTouchManager::sharedManager()->setGameKind(VMGameKind::MFI);
  manager->setDataArray({});
  EXPECT_EQ(*manager->getSendData(), Json::object());
}

TEST_F(VMMFIItemManagerTest, APressedKeyMovesToTheSelectedRowAndIsSavedAsTexts) {
  struct Case {
    const char* what;
    std::int32_t index;
    std::int32_t key;
    std::vector<std::int32_t> keysAfter;  // by row
    std::vector<bool> changedAfter;
  };
  const Case cases[] = {
      // "方向上" (key 0) takes A's key 4: A loses it.
      {"takes a key another row holds", 2, 4, {-1, -1, 4, 8, -1}, {true, false, true, false, false}},
      {"its own key again clears the row", 3, 8, {4, -1, 0, -1, -1}, {false, false, false, true, false}},
      {"a free key", 1, 5, {4, 5, 0, 8, -1}, {false, true, false, false, false}},
      {"a row past the end", 5, 5, {4, -1, 0, 8, -1}, {false, false, false, false, false}},
      {"a negative row", -1, 5, {4, -1, 0, 8, -1}, {false, false, false, false, false}},
      {"no key a controller has", 1, 177, {4, -1, 0, 8, -1}, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::files::remove(VMMFIItemManager::sharedManager()->savePath());
    auto manager = loaded(kStickPad, VMGameKind::MFI);
    manager->setSelectedIndex(c.index);
    manager->setSelected(true);
    manager->changeCurrentItemKeyValue(c.key);
    std::vector<std::int32_t> keys;
    std::vector<bool> changed;
    for (const auto& row : manager->dataArray()) {
      keys.push_back(row->keyid());
      changed.push_back(row->isChange());
      EXPECT_EQ(row->keyName(), manager->titleAtIndex(row->keyid()));
    }
    EXPECT_EQ(keys, c.keysAfter);
    EXPECT_EQ(changed, c.changedAfter);
    const bool anyChange = c.changedAfter != std::vector<bool>(5, false);
    if (!anyChange) {
      EXPECT_FALSE(plat::files::exists(manager->savePath()));
      continue;
    }
    Json expected = Json::object();
    for (std::size_t i = 0; i < keys.size(); ++i)
      expected[std::to_string(manager->dataArray()[i]->actionid())] = std::to_string(keys[i]);
    expected["指针速度"] = "1.500000";
    expected["转向速度"] = "2.000000";
    EXPECT_EQ(savedFile(), expected);
  }
  EXPECT_EQ(VMMFIItemManager::sharedManager()->titleAtIndex(-1), "未设置");
  EXPECT_EQ(VMMFIItemManager::sharedManager()->titleAtIndex(6), "未设置");  // no name in the list
}

TEST_F(VMMFIItemManagerTest, TheSavedFileOutlivesTheProcessAndServesBothModes) {
  auto manager = loaded(kStickPad, VMGameKind::GSGamePad);
  manager->setSelectedIndex(1);           // "B键", key 5
  manager->changeCurrentItemKeyValue(9);  // the slow-lock row's key
  manager->pointSpeed()->setSpeed(3.25f);
  manager->saveData();

  world.restartProcess();
  manager = loaded(kStickPad, VMGameKind::MFI);
  // Action ids of both lists keep their keys; the MFi slow rows 13 and 14 are
  // not in the GS file and have none.
  EXPECT_EQ(rowsOf(*manager), (std::vector<Row>{{0, "A键", 4, "A"},
                                                {1, "B键", 9, "L2"},
                                                {4, "方向上", 0, "上"},
                                                {13, "慢速键", -1, "未设置"},
                                                {14, "慢速锁定键", -1, "未设置"}}));
  EXPECT_FLOAT_EQ(manager->pointSpeed()->speed(), 3.25f);
  EXPECT_FALSE(manager->pointSpeed()->isChange());

  // Reset takes the defaults back and saves them over the file.
  manager->resetData();
  EXPECT_EQ(manager->dataArray()[1]->keyid(), -1);
  EXPECT_EQ(manager->dataArray()[3]->keyid(), 8);
  EXPECT_EQ(savedFile()["13"], "8");
  EXPECT_EQ(savedFile()["1"], "-1");
}

TEST_F(VMMFIItemManagerTest, AFileThatDoesNotReadIsKeptAsideAndEntriesThatAreNoKeysHaveNone) {
  const auto path = plat::paths::documents() / ("VM_MFIData_0_" + world.bundleIdentifier() + ".plist");
  plat::files::writeAtomically(path, "<plist><dict><key>0</key>");
  {
    plat::LogCapture log;
    const auto manager = loaded(kStickPad, VMGameKind::MFI);
    EXPECT_EQ(manager->dataArray()[0]->keyid(), 4);  // the defaults
    EXPECT_TRUE(log.contains("the defaults are used"));
  }
  auto aside = path;
  aside += ".bad";
  EXPECT_EQ(plat::files::read(aside), "<plist><dict><key>0</key>");
  EXPECT_FALSE(plat::files::exists(path));

  // Entries another program wrote: only decimal key ids of a controller count.
  ASSERT_TRUE(plat::plist::write(path, Json{{"0", "abc"}, {"1", "500"}, {"4", "7"}, {"13", 5}, {"14", ""}}));
  const auto manager = loaded(kStickPad, VMGameKind::MFI);
  std::vector<std::int32_t> keys;
  for (const auto& row : manager->dataArray()) keys.push_back(row->keyid());
  EXPECT_EQ(keys, (std::vector<std::int32_t>{-1, -1, 7, 5, -1}));
  EXPECT_FLOAT_EQ(manager->turnSpeed()->speed(), 0.0f);
}

TEST_F(VMMFIItemManagerTest, TheHandOverSendsTheAssignmentInNativeModeOnlyOnceThereAreRows) {
  auto listener = std::make_shared<NativeListener>();
  std::vector<std::pair<Json, VMGameKind>> handed;
  auto handOver = VMDataManager::sharedManager();
  handOver->setDelegate(listener);
  handOver->setUpdateConfigData([&](const Json& record, VMGameKind mode) { handed.emplace_back(record, mode); });
  VMTouchManager::sharedManager()->setGameKind(VMGameKind::GSGamePad);

  handOver->loadNTData();  // no controller, no rows
  EXPECT_EQ(handOver->nativeDataLoadST(), VMDataManager::kNoNativeData);
  handOver->sendTouchLoop();
  EXPECT_TRUE(handed.empty());

  loaded(kStickPad, VMGameKind::GSGamePad);
  handOver->loadNTData();
  EXPECT_EQ(handOver->nativeDataLoadST(), 2);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].second, VMGameKind::GSGamePad);
  EXPECT_EQ(handed[0].first, (Json{{"data", *VMMFIItemManager::sharedManager()->getSendData()}}));
  EXPECT_EQ(handed[0].first["data"]["keysConfig"]["5"]["gs"]["gskey"], "1");
  EXPECT_EQ(listener->sent, 1);

  // Loaded in touch mode: the rows are kept, nothing native goes over.
  VMTouchManager::sharedManager()->setGameKind(VMGameKind::Touches);
  handOver->loadNTData();
  EXPECT_EQ(handOver->nativeDataLoadST(), 2);
  EXPECT_EQ(handed.size(), 1u);
}

// The rows are the first controller's, by family and by name: a pad of the
// same family under another name is told apart (the player is told whose
// rows these are), and a controller after the first changes nothing.
TEST_F(VMMFIItemManagerTest, TheRowsHeldAreTheFirstControllersByFamilyAndName) {
  auto manager = VMMFIItemManager::sharedManager();
  EXPECT_TRUE(manager->holdsTheFirstController()) << "no controller: no other rows to take";

  manager = loaded(kStickPad, VMGameKind::MFI);
  EXPECT_TRUE(manager->holdsTheFirstController());
  pads.connect("VM Nvex2");  // family "0" as well, second
  EXPECT_TRUE(manager->holdsTheFirstController()) << "the second controller is not whom the rows are for";

  pads.switchOff(kStickPad);
  ASSERT_EQ(manager->chip(), "0");
  EXPECT_FALSE(manager->holdsTheFirstController()) << "same family, another controller's name";
  manager->loadData();
  EXPECT_TRUE(manager->holdsTheFirstController());

  pads.connect(kKeyboard);
  pads.switchOff("VM Nvex2");
  EXPECT_FALSE(manager->holdsTheFirstController()) << "another family";
  manager->loadData();
  EXPECT_EQ(manager->chip(), "2");
  EXPECT_TRUE(manager->holdsTheFirstController());
}

class VMMFIItemManagerShippedTest : public WorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::Settings::shared()->write(
        {{"resourcesPath", (std::filesystem::path(VM_TESTS_DIR) / ".." / "resources").string()}}));
  }
};

TEST_F(VMMFIItemManagerShippedTest, EveryFamilyHasNamedRowsWithOneActionPerKeyAndBothSlowRows) {
  for (const char* controller : {kStickPad, kKeypad, kKeyboard}) {
    for (const VMGameKind mode : {VMGameKind::MFI, VMGameKind::GSGamePad}) {
      SCOPED_TRACE(std::string(controller) + (mode == VMGameKind::MFI ? " mfi" : " gs"));
      VMTouchManager::sharedManager()->setGameKind(mode);
      ControllersInRange pads(world);
      pads.connect(controller);
      auto manager = VMMFIItemManager::sharedManager();
      manager->loadData();
      const std::size_t actions = mode == VMGameKind::MFI ? 15 : 21;
      ASSERT_EQ(manager->dataArray().size(), actions);
      std::set<std::int32_t> keys;
      std::set<std::int32_t> ids;
      for (const auto& row : manager->dataArray()) {
        EXPECT_FALSE(row->name().empty()) << row->actionid();
        ids.insert(row->actionid());
        if (row->keyid() == -1) continue;
        EXPECT_TRUE(keys.insert(row->keyid()).second) << "key " << row->keyid() << " twice";
        EXPECT_NE(row->keyName(), "未设置") << "key " << row->keyid();
      }
      EXPECT_EQ(ids.size(), actions);
      EXPECT_EQ(*ids.rbegin(), static_cast<std::int32_t>(actions - 1));
      EXPECT_GT(manager->pointSpeed()->speed(), 0.0f);
      EXPECT_GT(manager->turnSpeed()->speed(), 0.0f);
      // No default key also drives the layout's own d-pad or mouse buttons.
      const Json layout = *manager->getSendData();
      std::set<std::string> fixedKeys = {"25", "27"};
      for (const auto& dpad : layout["dpadsConfig"])
        for (const auto& [type, parameters] : dpad.items())
          if (parameters.is_object())
            for (const char* way : {"up", "down", "left", "right"})
              fixedKeys.insert(std::to_string(parameters[way].get<int>()));
      if (layout["dpadsConfig"].empty()) fixedKeys.clear();  // sticks only: no d-pad or mouse keys
      for (const auto& [key, entry] : layout["keysConfig"].items()) {
        EXPECT_FALSE(fixedKeys.contains(key)) << key;
      }
      pads.switchOff(controller);
    }
  }
}
