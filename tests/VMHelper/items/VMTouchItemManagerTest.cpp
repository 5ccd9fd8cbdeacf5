#include "VMHelper/items/VMTouchItemManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/items/VMCombineKeyTwoPointItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeySmobaMapItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTIDetail.h"
#include "VMHelper/items/VMTPadMouseItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/World.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

std::shared_ptr<VMKeyFireItem> fireOn(const std::string& key) { return itemWithTouchID<VMKeyFireItem>(key, 1, 2); }

// A kind list as one line: each candidate's class, with the controller it
// steers with where it has one, "*" marking the current item.
std::string describeList(const VMTIDetail& detail) {
  if (!detail.items()) return "none";
  std::string line;
  for (const auto& candidate : *detail.items()) {
    if (!line.empty()) line += " ";
    line += candidate->className();
    if (auto moba = std::dynamic_pointer_cast<VMKeyMobaItem>(candidate)) line += ":" + moba->controller().value_or("-");
    if (auto map = std::dynamic_pointer_cast<VMKeySmobaMapItem>(candidate))
      line += ":" + map->mapController().value_or("-");
    if (auto view = std::dynamic_pointer_cast<VMKeyFPSViewItem>(candidate))
      line += ":" + view->fpsViewController().value_or("-");
    if (candidate == detail.item()) line += "*";
  }
  return line;
}

void useDeviceKind(const std::optional<std::string>& kind) {
  VMTouchDataManager::sharedManager()->setDataRecord(kind ? Json{{"lastKind", *kind}} : Json());
}

}  // namespace

class VMTouchItemManagerTest : public WorldTest {
 protected:
  std::shared_ptr<VMTouchItemManager> registry = VMTouchItemManager::sharedManager();
};

TEST_F(VMTouchItemManagerTest, FireKeysGoToTheViewControlOfTheirDevice) {
  EXPECT_EQ(registry->findFireItems(), std::nullopt);
  EXPECT_EQ(registry->joyStickFireItem(), nullptr);
  EXPECT_EQ(registry->mouseFireItem(), nullptr);

  auto onMouse = fireOn("25");
  auto onPad = fireOn("5");
  registry->allTouchItem() = {itemWithTouchID<VMKeyNormalItem>("6", 0, 0), onMouse, onPad};
  EXPECT_EQ(registry->findFireItems(), (std::vector<std::shared_ptr<VMDragItem>>{onMouse, onPad}));
  EXPECT_EQ(registry->joyStickFireItem(), onPad);
  EXPECT_EQ(registry->mouseFireItem(), onMouse);
  EXPECT_EQ(registry->fireKeys().stick, onPad);
}

TEST_F(VMTouchItemManagerTest, LookupsMatchSectionKeyAndKindExactly) {
  auto plain = itemWithTouchID<VMKeyNormalItem>("4", 0, 0);
  auto divided = itemWithTouchID<VMKeyDivideClickItem>("4", 0, 0);
  auto combined = itemWithTouchID<VMCombineKeyTwoPointItem>("4", 0, 0);
  auto line = std::make_shared<VMMagicLineItem>();
  line->init();
  registry->allTouchItem() = {line, combined, plain, divided};

  EXPECT_EQ(registry->touchItemAtConfigType("keysConfig", "4"), plain);
  EXPECT_EQ(registry->touchItemAtConfigType("keysConfig", "4", "divideClick"), divided);
  EXPECT_EQ(registry->touchItemAtConfigType("keysConfig", "4", "twoPoint"), nullptr);
  EXPECT_EQ(registry->touchItemAtConfigType("combinedKeysConfig", "4"), combined);
  EXPECT_EQ(registry->touchItemAtConfigType("keysConfig", "04"), nullptr);
  // The skill line has no key: it is found by nothing.
  EXPECT_EQ(registry->touchItemAtConfigType("globalConfig", ""), nullptr);

  EXPECT_EQ(registry->KeyItemAtDpadKeyArray(Json::array({"94", "4", "2", "3"})),
            (std::vector<std::shared_ptr<VMDragItem>>{plain, divided}));
  EXPECT_TRUE(registry->KeyItemAtDpadKeyArray(Json::array({"94"})).empty());
}

TEST_F(VMTouchItemManagerTest, RemovingAnItemTheRegistryDoesNotHoldChangesNothing) {
  auto held = itemWithTouchID<VMKeyNormalItem>("4", 0, 0);
  registry->allTouchItem() = {held};
  registry->removeTouchItem(itemWithTouchID<VMKeyNormalItem>("4", 0, 0));
  EXPECT_EQ(registry->allTouchItem().size(), 1u);
  registry->removeTouchItem(held);
  EXPECT_TRUE(registry->allTouchItem().empty());
}

TEST_F(VMTouchItemManagerTest, TheKindListOfAKeyOnEachDeviceKind) {
  // The steering kinds start on the device kind's controller; the divided
  // click is never offered.
  const std::string keyKinds =
      "VMKeyNormalItem* VMKeyPressItem VMKeyTwoPointItem VMKeyMultiClickItem VMKeyDivideMultiClickItem "
      "VMKeyTouchRecordItem VMKeySwipeItem VMKeyMobaItem:%c VMKeyFireItem VMKeySmobaMapItem:%c "
      "VMKeyFPSViewItem:%c VMTouchResetItem";
  auto withController = [&](char c) {
    std::string line = keyKinds;
    for (auto at = line.find("%c"); at != std::string::npos; at = line.find("%c")) line.replace(at, 2, 1, c);
    return line;
  };
  const std::vector<std::pair<std::optional<std::string>, char>> rows = {
      {std::nullopt, '2'}, {"0", '1'}, {"1", '2'}, {"2", '2'}, {"3", '3'}, {"4", '1'}, {"5", '1'}};
  for (const auto& [kind, controller] : rows) {
    useDeviceKind(kind);
    auto item = itemWithTouchID<VMKeyNormalItem>("4", 120.5f, 80);
    VMTIDetail detail;
    detail.initWithTouchItem(item);
    EXPECT_EQ(describeList(detail), withController(controller)) << kind.value_or("none");
    for (const auto& candidate : *detail.items()) {
      EXPECT_EQ(candidate->touchID(), "4") << candidate->className();
      EXPECT_EQ(candidate->x(), 120.5) << candidate->className();
      EXPECT_EQ(candidate->y(), 80) << candidate->className();
    }
  }
}

TEST_F(VMTouchItemManagerTest, TheKindListOfAKeyLeavesOutTheFireKeyInTheGameWithItsOwnFire) {
  plat::WorldOptions options;
  options.bundleIdentifier = "com.tencent.tmgp.pubgm";
  plat::World game(options);
  VMTIDetail detail;
  detail.initWithTouchItem(itemWithTouchID<VMKeyNormalItem>("4", 0, 0));
  ASSERT_TRUE(detail.items());
  EXPECT_EQ(detail.items()->size(), 11u);
  EXPECT_EQ(describeList(detail).find("VMKeyFireItem"), std::string::npos);
}

TEST_F(VMTouchItemManagerTest, TheKindListOfEverySectionPutsTheItemInItsOwnKindsPlace) {
  const std::vector<std::pair<std::shared_ptr<VMDragItem>, std::string>> rows = {
      {itemWithTouchID<VMJoyStickNormalItem>("0", 1, 2), "VMJoyStickNormalItem* VMJoyStickFpsItem"},
      {itemWithTouchID<VMDpadNormalItem>("0", 1, 2), "VMDpadNormalItem*"},
      {newItem<VMMouseFPSItem>(), "VMMouseFPSItem*"},
      {itemWithTouchID<VMMouseScrollModeItem>("scrollDown", 1, 2), "VMMouseScrollItem VMMouseScrollModeItem*"},
      {itemWithTouchID<VMCombineKeyTwoPointItem>("40", 1, 2),
       "VMCombineKeyNormalItem VMCombineKeyMultiClickItem VMCombineKeyTwoPointItem*"},
      {itemWithTouchID<VMTPadMouseItem>("", 1, 2), "VMTPadStickItem VMTPadMouseItem*"},
  };
  for (const auto& [item, list] : rows) {
    VMTIDetail detail;
    detail.initWithTouchItem(item);
    EXPECT_EQ(describeList(detail), list) << item->className();
    EXPECT_EQ(detail.item(), item);
  }
  // A mouse item off the view control and the wheel offers no list.
  auto stray = newItem<VMMouseFPSItem>();
  stray->setTouchID("mouseLeft");
  VMTIDetail detail;
  detail.initWithTouchItem(stray);
  EXPECT_EQ(describeList(detail), "none");
}
