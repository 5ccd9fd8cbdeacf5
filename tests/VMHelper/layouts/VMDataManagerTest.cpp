#include "VMHelper/layouts/VMDataManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/BundleFixture.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

// A kind-"0" user layout whose combination entry uses the stored function key 15.
const Json kUserLayout = {{"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
                          {"data",
                           {{"keysConfig", {{"4", {{"keyType", "normal"}}}}},
                            {"combinedKeysConfig", {{{"type", "normal"}, {"normal", {{"keys", {"15", "4"}}}}}}}}}};

class HandOverListener : public VMDataManagerDelegate {
 public:
  void touchDataDidSend(const Json& record) override { sent.push_back(record); }
  std::vector<Json> sent;
};

struct HandOverCall {
  Json record;
  VMGameKind mode;
};

}  // namespace

class VMDataManagerTest : public WorldTest {
 protected:
  std::shared_ptr<HandOverListener> listener = std::make_shared<HandOverListener>();
  std::vector<HandOverCall> handed;

  void SetUp() override {
    VMTouchUserDataManager::sharedManager()->addUserData(kUserLayout);
    VMTouchManager::sharedManager()->setCombKey(132);
    auto handOver = VMDataManager::sharedManager();
    handOver->setDelegate(listener);
    handOver->setUpdateConfigData([this](const Json& record, VMGameKind mode) {
      handed.push_back(HandOverCall{record, mode});
    });
  }
  void connectPad() { pads.connect("Velmora VexLE"); }
  ControllersInRange pads{world};
};

TEST_F(VMDataManagerTest, NothingIsHandedOverUntilAControllerConnectsThenTheRewrittenCopyGoesToTheRuntime) {
  auto handOver = VMDataManager::sharedManager();
  handOver->sendData();
  world.advance(10.0);
  EXPECT_EQ(handOver->touchDataLoadST(), 1);
  EXPECT_EQ(handOver->nativeDataLoadST(), VMDataManager::kNoNativeData);
  EXPECT_TRUE(handed.empty());

  connectPad();
  world.advance(1.0);
  EXPECT_EQ(handOver->touchDataLoadST(), 2);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].mode, VMGameKind::Touches);
  EXPECT_EQ(handed[0].record["data"]["combinedKeysConfig"],
            (Json{{{"type", "setting"}, {"setting", {{"funKey", 132}}}},
                  {{"type", "normal"}, {"normal", {{"keys", {"132", "4"}}}}}}));
  // The editor shell hears of the record as the store keeps it.
  EXPECT_EQ(listener->sent, std::vector<Json>{kUserLayout});
}

TEST_F(VMDataManagerTest, AModeChangedDuringTheWaitDecidesNothingButTheModeAtTheStartDoes) {
  auto settings = VMTouchManager::sharedManager();
  settings->setGameKind(VMGameKind::MFI);
  VMDataManager::sharedManager()->loadTouchData();
  settings->setGameKind(VMGameKind::Touches);
  connectPad();
  world.advance(1.0);
  EXPECT_TRUE(handed.empty());  // begun in a native mode

  VMDataManager::sharedManager()->loadTouchData();
  settings->setGameKind(VMGameKind::MFI);
  world.advance(1.0);
  EXPECT_TRUE(handed.empty());  // begun in touches, but the mode at the hand-over has no assignment yet
  settings->setGameKind(VMGameKind::Touches);
  VMDataManager::sharedManager()->sendTouchLoop();
  ASSERT_EQ(handed.size(), 1u);
}

class VMDataManagerMobaTest : public ::testing::Test {
 protected:
  static plat::WorldOptions mobaGame() {
    plat::WorldOptions options;
    options.bundleIdentifier = "com.tencent.smoba";
    return options;
  }
  plat::World world{mobaGame()};
};

TEST_F(VMDataManagerMobaTest, TheMobaGameGetsTheDefaultSkillLineForPadsOnlyAndTheNoticeIsRemembered) {
  auto store = VMTouchDataManager::sharedManager();
  const Json bare = {{"info", {{"name", "x"}, {"type", "1"}, {"kind", "1"}}}, {"data", Json::object()}};
  store->updateCurrentData(bare);  // last kind "1": no default line
  EXPECT_EQ(store->changeComKey(bare)["data"]["globalConfig"], Json::object());
  EXPECT_FALSE(plat::UserDefaults::standard()->boolForKey(VMTouchDataManager::kUsedSkillLineKey));

  Json pad = bare;
  pad["info"]["kind"] = "0";
  store->updateCurrentData(pad);
  const Json line = store->changeComKey(pad)["data"]["globalConfig"]["wzryLines"];
  const std::string funKey = std::to_string(VMTouchManager::sharedManager()->getCombKey());
  EXPECT_EQ(line["enable"], 1);
  EXPECT_EQ(line["keys"], (Json{funKey, "4"}));
  EXPECT_EQ(line["style"], 0);
  EXPECT_DOUBLE_EQ(line["r"].get<double>(), 345.0 * std::sqrt(812.0 * 812 + 375 * 375) / 765.1888655750291);
  EXPECT_EQ(line["size"], 15.0);
  EXPECT_TRUE(plat::UserDefaults::standard()->boolForKey(VMTouchDataManager::kUsedSkillLineKey));

  // A layout's own line is kept as it is.
  Json own = pad;
  own["data"]["globalConfig"] = {{"wzryLines", {{"enable", 0}}}};
  EXPECT_EQ(store->changeComKey(own)["data"]["globalConfig"], own["data"]["globalConfig"]);
}
