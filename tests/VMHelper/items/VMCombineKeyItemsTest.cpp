// The combination keys and the skill line.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMCombineKeyMultiClickItem.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMCombineKeyTwoPointItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/World.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

Json combinationEntry(const char* type, const Json& keys) {
  Json p = {{"x", 5}, {"y", 6}};
  if (!keys.is_null()) p["keys"] = keys;
  return Json{{"type", type}, {type, p}};
}

// Reads an entry with the class its "type" names.
std::shared_ptr<VMDragItem> combinationItemOf(const Json& entry) {
  const std::string type = entry["type"];
  if (type == "twoPoint") return itemWithData<VMCombineKeyTwoPointItem>(entry, std::nullopt);
  if (type == "multiClick") return itemWithData<VMCombineKeyMultiClickItem>(entry, std::nullopt);
  return itemWithData<VMCombineKeyNormalItem>(entry, std::nullopt);
}

void setLastKind(const char* kind) { VMTouchDataManager::sharedManager()->setDataRecord(Json{{"lastKind", kind}}); }

}  // namespace

class VMCombineKeyItemsTest : public WorldTest {};

TEST_F(VMCombineKeyItemsTest, TheChordNamesTheItemsKey) {
  const std::vector<std::pair<Json, std::optional<std::string>>> rows = {
      {Json::array({"15", "80"}), "80"},
      {Json::array({"15", "15"}), "15"},
      {Json::array({"80", "15"}), "80"},
      {Json::array({"15", 40}), "40"},
      // A chord of one key is that key's; one of none, or no "keys", an item
      // waiting for its key.
      {Json::array({"80"}), "80"},
      {Json::array({"15"}), "15"},
      {Json::array(), std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const char* type : {"normal", "twoPoint", "multiClick"})
    for (const auto& [keys, key] : rows) {
      auto item = combinationItemOf(combinationEntry(type, keys));
      ASSERT_TRUE(item) << type << keys.dump();
      EXPECT_EQ(item->touchID(), key) << type << keys.dump();
      EXPECT_EQ(item->name(), key ? VMDragItem::title(std::string_view(*key)) : "?") << type << keys.dump();
    }
}

TEST_F(VMCombineKeyItemsTest, AnotherKindInPlaceTakesTheMarkerChord) {
  VMTouchManager::sharedManager()->setCombKey(132);
  for (auto item : std::vector<std::shared_ptr<VMDragItem>>{itemWithTouchID<VMCombineKeyNormalItem>("40", 1, 2),
                                                            itemWithTouchID<VMCombineKeyTwoPointItem>("40", 1, 2),
                                                            itemWithTouchID<VMCombineKeyMultiClickItem>("40", 1, 2)}) {
    const Json entry = item->layoutEntry({});
    EXPECT_EQ(entry[item->keyType()]["keys"], Json::array({"15", "40"})) << item->className();
    EXPECT_EQ(item->touchID(), "40");
  }
  EXPECT_EQ(itemWithTouchID<VMCombineKeyTwoPointItem>("40", 1, 2)->upY(), 2);
}

TEST_F(VMCombineKeyItemsTest, ATwoPointChordReadsItsStickResetAsWrittenInTheMobaGame) {
  plat::WorldOptions options;
  options.bundleIdentifier = "com.tencent.smoba";
  plat::World moba(options);
  EXPECT_EQ(newItem<VMCombineKeyTwoPointItem>()->joystickReset(), 1);
  auto read =
      itemWithData<VMCombineKeyTwoPointItem>(combinationEntry("twoPoint", Json::array({"15", "40"})), std::nullopt);
  EXPECT_EQ(read->joystickReset(), 0);
  EXPECT_EQ(read->upPointImage(), "comkeytwopoint");
}

TEST_F(VMCombineKeyItemsTest, ANewSkillLineScalesWithTheScreenDiagonal) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{667, 375}));
  VMMagicLineItem line;
  line.init();
  EXPECT_DOUBLE_EQ(line.r(), 345.0);
  EXPECT_EQ(line.size(), 15.0);
  EXPECT_EQ(line.keyValueB(), "4");
  EXPECT_EQ(line.keyValueA(), std::to_string(VMTouchManager::sharedManager()->getCombKey()));
  EXPECT_EQ(line.enable(), 0);
  EXPECT_EQ(line.hotKeyBName(), "A");
}

TEST_F(VMCombineKeyItemsTest, TheSkillLineShowsOnlyInTheMobaGameForStickDevices) {
  plat::WorldOptions options;
  options.bundleIdentifier = "com.tencent.smoba";
  plat::World moba(options);
  struct Row {
    const char* lastKind;
    const char* lines;
    std::int64_t enable;
  };
  const std::vector<Row> rows = {
      {"0", R"({"r": 300})", 1},  // no "enable": on
      {"3", R"({"enable": 1})", 1},
      {"0", R"({"enable": 0})", 0},
      {"1", R"({"enable": 1})", 0},
      {"2", R"({"enable": 1})", 0},
      {"4", R"({"enable": 1})", 0},
      {"5", R"({"enable": 1})", 0},
      {"0", "null", 1},  // no entry: on for the stick devices
      {"4", "null", 0},
  };
  for (const Row& row : rows) {
    setLastKind(row.lastKind);
    VMMagicLineItem line;
    line.initWithData(Json::parse(row.lines));
    EXPECT_EQ(line.enable(), row.enable) << row.lastKind << " " << row.lines;
  }
}

TEST_F(VMCombineKeyItemsTest, ASkillLineKeepsItsDefaultHotKeysUnlessTheEntryNamesTwo) {
  const std::string funKey = std::to_string(VMTouchManager::sharedManager()->getCombKey());
  for (const char* keys : {R"(["7"])", R"(["7", "8", "9"])", R"("7")"}) {
    VMMagicLineItem line;
    line.initWithData(Json{{"keys", Json::parse(keys)}});
    EXPECT_EQ(line.keyValueA(), funKey) << keys;
    EXPECT_EQ(line.keyValueB(), "4") << keys;
    // Present but silent: every absent number reads as 0.
    EXPECT_EQ(line.r(), 0) << keys;
  }
  VMMagicLineItem two;
  two.initWithData(Json{{"keys", Json::array({"7", 8})}});
  EXPECT_EQ(two.keyValueA(), "7");
  EXPECT_EQ(two.keyValueB(), "8");
}
