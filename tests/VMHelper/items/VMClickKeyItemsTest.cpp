// The click-key items: plain, two-point, serial, press, reset and divided clicks.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/items/VMKeyMultiClickItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeyTwoPointItem.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

template <class T>
std::shared_ptr<T> clickItemOf(const char* entry, const std::string& key = "4") {
  return itemWithData<T>(Json::parse(entry), key);
}

std::string pointsOf(const Json& points) {
  std::string text;
  for (const Json& p : points) text += "(" + plat::describe(p["x"]) + "," + plat::describe(p["y"]) + ")";
  return text;
}

}  // namespace

class VMClickKeyItemsTest : public WorldTest {
 protected:
  void SetUp() override { plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{812, 375})); }
};

TEST_F(VMClickKeyItemsTest, APlainClickEntryGivesItsFirstPointAndTextSettings) {
  auto item = clickItemOf<VMKeyNormalItem>(
      R"({"keyType": "normal", "normal": {"down": [{"x": 100, "y": 200}], "up": [{"x": 100, "y": 200}],
          "backpackMode": 2}})");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->x(), 100);
  EXPECT_EQ(item->y(), 200);
  EXPECT_EQ(item->packMode(), "2");
  EXPECT_EQ(item->retouchFps(), "0");
  EXPECT_EQ(item->touchID(), "4");
  EXPECT_EQ(item->name(), "A");
  EXPECT_EQ(item->detail(), "");
}

TEST_F(VMClickKeyItemsTest, APlainClickWhoseDownListIsEmptyMakesNoItemAndSaysWhy) {
  plat::LogCapture log;
  EXPECT_EQ(clickItemOf<VMKeyNormalItem>(R"({"keyType": "normal", "normal": {"down": []}})"), nullptr);
  EXPECT_TRUE(log.contains("key 4 makes no item: \"down\" holds no point"));
  // Without any "down" the item sits at (0, 0), as every absent number reads.
  auto absent = clickItemOf<VMKeyNormalItem>(R"({"keyType": "normal", "normal": {}})");
  ASSERT_TRUE(absent);
  EXPECT_EQ(absent->x(), 0);
}

TEST_F(VMClickKeyItemsTest, AbsentParametersOverrideTheKindDefaults) {
  // A new serial click waits 100 ms, a new divided one 0; read without
  // "interval" both wait 0, and "interval" 250 reads back as 250.
  EXPECT_EQ(newItem<VMKeyMultiClickItem>()->mutClickInterval(), 100);
  EXPECT_EQ(newItem<VMKeyDivideMultiClickItem>()->mutClickInterval(), 0);
  EXPECT_EQ(clickItemOf<VMKeyMultiClickItem>(R"({"multiClick": {}})")->mutClickInterval(), 0);
  EXPECT_EQ(clickItemOf<VMKeyDivideMultiClickItem>(R"({"divideMultiClick": {"interval": 250}})")->mutClickInterval(),
            250);
}

TEST_F(VMClickKeyItemsTest, TheTwoPointKeyResetsTheStickByDefaultOnlyInTheMobaGame) {
  auto here = itemWithTouchID<VMKeyTwoPointItem>("7", 50, 60);
  EXPECT_EQ(here->upX(), 50);
  EXPECT_EQ(here->upY(), 60);
  EXPECT_EQ(here->joystickReset(), 0);

  plat::WorldOptions options;
  options.bundleIdentifier = "com.tencent.smoba";
  plat::World moba(options);
  EXPECT_EQ(itemWithTouchID<VMKeyTwoPointItem>("7", 50, 60)->joystickReset(), 1);
  // Read from an entry, the entry decides, also there.
  EXPECT_EQ(clickItemOf<VMKeyTwoPointItem>(R"({"twoPoint": {"down_x": 50}})")->joystickReset(), 0);
}

TEST_F(VMClickKeyItemsTest, ADividedClickStartsWithItsPointAndTheScreenCentre) {
  auto item = itemWithTouchID<VMKeyDivideClickItem>("8", 300, 200);
  EXPECT_EQ(pointsOf(item->allPoints()), "(300,200)(406,187.5)");
  item->addOnePoint();
  EXPECT_EQ(pointsOf(item->allPoints()), "(300,200)(406,187.5)(406,187.5)");
  EXPECT_EQ(item->x(), 300);

  item->setXYIndex(10, 20, 1);
  EXPECT_EQ(pointsOf(item->allPoints()), "(300,200)(10,20)(406,187.5)");
  EXPECT_EQ(item->x(), 300);
  item->setXYIndex(30, 40, 0);
  EXPECT_EQ(item->x(), 30);
  EXPECT_EQ(item->y(), 40);
}

TEST_F(VMClickKeyItemsTest, PointOperationsOutsideTheListChangeNothing) {
  // Both divided kinds, from a layout whose list is shorter than the
  // editor's buttons would believe.
  auto click = clickItemOf<VMKeyDivideClickItem>(R"({"divideClick": {"points": [{"x": 5, "y": 6}]}})");
  auto serial = clickItemOf<VMKeyDivideMultiClickItem>(R"({"divideMultiClick": {"points": [{"x": 5, "y": 6}]}})");
  for (const auto& [points, moveTo] : std::vector<std::pair<Json*, std::function<void(float, float, int)>>>{
           {&click->allPoints(), [&](float x, float y, int i) { click->setXYIndex(x, y, i); }},
           {&serial->allPoints(), [&](float x, float y, int i) { serial->setXYIndex(x, y, i); }}}) {
    for (int index : {1, 7, -1}) moveTo(1, 1, index);
    EXPECT_EQ(pointsOf(*points), "(5,6)");
  }
  EXPECT_EQ(click->x(), 5);
  EXPECT_EQ(serial->y(), 6);

  click->removeOnePoint();
  click->removeOnePoint();
  serial->removeOnePoint();
  serial->removeOnePoint();
  EXPECT_TRUE(click->allPoints().empty());
  EXPECT_TRUE(serial->allPoints().empty());
  click->setXYIndex(1, 1, 0);
  EXPECT_TRUE(click->allPoints().empty());
  EXPECT_EQ(click->x(), 5);
}

TEST_F(VMClickKeyItemsTest, ItemsMadeForAKeyAloneHaveNoPositionAndNoPoints) {
  VMKeyDivideClickItem item;
  item.initItem("9");
  EXPECT_EQ(item.x(), 0);
  EXPECT_EQ(item.touchID(), "9");
  EXPECT_TRUE(item.allPoints().empty());
}
