// The items of the sticks, the d-pad, the mouse, the wheel and the touchpad.
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTPadMouseItem.h"
#include "platform/foundation/World.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

template <class T>
std::shared_ptr<T> sectionItemOf(const char* entry, const std::optional<std::string>& key) {
  return itemWithData<T>(Json::parse(entry), key);
}

}  // namespace

class VMStickItemsTest : public WorldTest {};

TEST_F(VMStickItemsTest, AbsentFactorsKeepTheStickDefaultsButReadAsZeroOnTheDpad) {
  auto stick = sectionItemOf<VMJoyStickNormalItem>(R"({"normal": {"slowFactor": 0.25}})", "0");
  EXPECT_EQ(stick->slowFactor(), 0.25);
  EXPECT_EQ(stick->runFactor(), 1.0);
  EXPECT_EQ(sectionItemOf<VMJoyStickNormalItem>(R"({"normal": {}})", "0")->slowFactor(), 0.1);
  EXPECT_EQ(stick->slowSetp1(), "-1");

  auto dpad = sectionItemOf<VMDpadNormalItem>(R"({"normal": {"slowFactor": 0.25}})", std::nullopt);
  EXPECT_EQ(dpad->slowFactor(), 0.25f);
  EXPECT_EQ(dpad->runFactor(), 0);
}

TEST_F(VMStickItemsTest, StickEntriesShowAsTheLeftStickOnlyUnderZero) {
  struct Row {
    std::shared_ptr<VMDragItem> item;
    const char* image;
    const char* name;
  };
  const std::vector<Row> rows = {
      {sectionItemOf<VMJoyStickNormalItem>(R"({"normal": {}})", "0"), "joystickleft", "左摇杆"},
      {sectionItemOf<VMJoyStickNormalItem>(R"({"normal": {}})", "1"), "joystickright", "右摇杆"},
      // The air mouse's stick reads as the right stick.
      {sectionItemOf<VMJoyStickNormalItem>(R"({"normal": {}})", "2"), "joystickright", "右摇杆"},
      {sectionItemOf<VMJoyStickFpsItem>(R"({"fps": {}})", "0"), "joystickfpsleft", "左摇杆"},
      {sectionItemOf<VMJoyStickFpsItem>(R"({"fps": {}})", "1"), "joystickfpsright", "右摇杆"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.item->image(), row.image) << row.item->className() << " " << row.item->touchIDText();
    EXPECT_EQ(row.item->name(), row.name) << row.item->className() << " " << row.item->touchIDText();
  }
  auto view = sectionItemOf<VMJoyStickFpsItem>(R"({"fps": {}})", "1");
  EXPECT_EQ(view->joystickV(), 1.0);
  EXPECT_EQ(view->aimKey(), "-1");
  EXPECT_EQ(view->stickMode(), "0");
}

TEST_F(VMStickItemsTest, ADpadIsNamedByItsUpKey) {
  auto keyboard = sectionItemOf<VMDpadNormalItem>(R"({"normal": {"up": 94, "down": 108, "left": 107, "right": 109}})",
                                                  std::nullopt);
  EXPECT_EQ(keyboard->touchID(), "2");
  EXPECT_EQ(keyboard->image(), "btndpadmouse");
  EXPECT_EQ(keyboard->dpadKeys(), Json::array({"94", "108", "107", "109"}));
  auto pad = sectionItemOf<VMDpadNormalItem>(R"({"normal": {"up": 0}})", std::nullopt);
  EXPECT_EQ(pad->touchID(), "0");
  EXPECT_EQ(pad->image(), "btndpad");
}

TEST_F(VMStickItemsTest, ADpadShortOfADirectionIsNotWritten) {
  auto dpad = itemWithTouchID<VMDpadNormalItem>("0", 10, 20);
  EXPECT_EQ(dpad->layoutEntry({})["normal"]["right"], 3);
  dpad->dpadKeys().erase(3);
  EXPECT_TRUE(dpad->layoutEntry({}).is_null());
  dpad->dpadKeys() = Json::array({"1", "2", "3", "4", "5"});
  EXPECT_TRUE(dpad->layoutEntry({}).is_null());
}

TEST_F(VMStickItemsTest, AMouseEntryWithoutViewParametersSitsAtZeroWithoutRadius) {
  auto item = sectionItemOf<VMMouseFPSItem>(R"({"normalMouse": {"v": 2}})", "mouseXY");
  EXPECT_EQ(item->x(), 0);
  EXPECT_EQ(item->mouseR(), 0);
  EXPECT_EQ(item->r(), 0);
  EXPECT_EQ(item->switchModeKey(), "27");
  EXPECT_EQ(item->switchMode2Key(), "-1");
}

TEST_F(VMStickItemsTest, TheMouseWheelScrollsTheViewOnlyWithADirection) {
  struct Row {
    const char* scrollMode;
    bool canScroll;
    const char* direction;
    int speed;
  };
  for (const Row& row : std::vector<Row>{{R"({})", false, "v", 20},
                                         {R"({"direction": "h", "speed": 0})", true, "h", 1},
                                         {R"({"direction": "h", "speed": 7.9})", true, "h", 7}}) {
    const Json entry = {
        {"specialMouse", {{"specialMode", "fps"}, {"fps", {{"scrollMode", Json::parse(row.scrollMode)}}}}}};
    auto item = itemWithData<VMMouseFPSItem>(entry, "mouseXY");
    EXPECT_EQ(item->canScroll(), row.canScroll) << row.scrollMode;
    EXPECT_EQ(item->direction(), row.direction) << row.scrollMode;
    EXPECT_EQ(item->speed(), row.speed) << row.scrollMode;
  }
  auto item = newItem<VMMouseFPSItem>();
  item->setCanScroll(false);
  EXPECT_EQ(item->layoutEntry({})["specialMouse"]["fps"]["scrollMode"], Json::object());
}

TEST_F(VMStickItemsTest, OnlyTheBoundedMouseShowsItsCircle) {
  for (auto [mode, circle] : std::vector<std::pair<const char*, int>>{{"0", 1}, {"1", 0}, {"2", 0}}) {
    const Json entry = {{"specialMouse", {{"specialMode", "fps"}, {"fps", {{"mode", mode}, {"r", 90}}}}}};
    auto item = itemWithData<VMMouseFPSItem>(entry, "mouseXY");
    EXPECT_EQ(item->showDottedCircle(), circle) << mode;
    EXPECT_EQ(item->dottedCircleR(), 90) << mode;
  }
}

TEST_F(VMStickItemsTest, ViewControlsWriteTheFireKeyOfTheirDevice) {
  auto padFire = itemWithTouchID<VMKeyFireItem>("5", 600, 250);
  auto stick = newItem<VMJoyStickFpsItem>();
  EXPECT_EQ(stick->layoutEntry({padFire, nullptr})["fps"]["fireKeyId"], "5");
  EXPECT_EQ(stick->layoutEntry({padFire, nullptr})["fps"]["fire_r"], 60);
  const Json without = stick->layoutEntry({nullptr, padFire})["fps"];
  EXPECT_EQ(without["fireKeyId"], "-1");
  EXPECT_EQ(without["fire_x"], 0);
  EXPECT_EQ(without["fire_y"], 0);
  EXPECT_EQ(without["fire_r"], 0);
  EXPECT_EQ(newItem<VMMouseFPSItem>()->layoutEntry({padFire, nullptr})["specialMouse"]["fps"]["fireKeyId"], "-1");
  EXPECT_EQ(newItem<VMTPadMouseItem>()->layoutEntry({padFire, nullptr})["fps"]["fireKeyId"], "5");
}

TEST_F(VMStickItemsTest, ViewControlsKeepTheRetouchDelayOfTheGame) {
  plat::WorldOptions options;
  options.bundleIdentifier = "com.tencent.tmgp.pubgm";
  plat::World game(options);
  const Json entry = Json::parse(R"({"fps": {"retouchDelayTime": 5}})");
  EXPECT_EQ(itemWithData<VMJoyStickFpsItem>(entry, "1")->retouchDelayTime(), 30);
  EXPECT_EQ(itemWithData<VMTPadMouseItem>(entry, "")->retouchDelayTime(), 30);
  EXPECT_EQ(newItem<VMMouseFPSItem>()->retouchDelayTime(), 30);
}

TEST_F(VMStickItemsTest, WheelItemsAreNamedByTheirNotch) {
  struct Row {
    std::shared_ptr<VMDragItem> item;
    const char* touchID;
    const char* name;
  };
  const Json click = Json::parse(R"({"keyType": "click", "click": {"x": 1}})");
  const Json swipe = Json::parse(R"({"keyType": "swipeMode", "swipeMode": {"speed": -3}})");
  const std::vector<Row> rows = {
      {itemWithData<VMMouseScrollItem>(click, "scrollUp"), "scrollUp", "滚轮上"},
      {itemWithData<VMMouseScrollModeItem>(swipe, "scrollDown"), "scrollDown", "滚轮下"},
      {itemWithTouchID<VMMouseScrollItem>("mouseXY", 1, 2), "scrollUp", "滚轮上"},
      {itemWithTouchID<VMMouseScrollModeItem>("scrollDown", 1, 2), "scrollDown", "滚轮下"},
      // No parameter object: only the plain item, without a notch.
      {itemWithData<VMMouseScrollItem>(Json::parse(R"({"keyType": "click", "click": 3})"), "scrollUp"), "-", "?"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.item->touchID().value_or("-"), row.touchID) << row.item->className();
    EXPECT_EQ(row.item->name(), row.name) << row.item->className();
  }
  EXPECT_EQ(itemWithData<VMMouseScrollModeItem>(swipe, "scrollDown")->speed(), 1);
}

TEST_F(VMStickItemsTest, LearnByPressMakesEachStickDpadAndNotchByName) {
  auto made = [](auto item, auto init) {
    (item.get()->*init)();
    return std::static_pointer_cast<VMDragItem>(item);
  };
  auto dpadFor = [](const char* key) {
    auto dpad = std::make_shared<VMDpadNormalItem>();
    dpad->initWithTouchID(std::string(key));
    return dpad;
  };
  struct Row {
    std::shared_ptr<VMDragItem> item;
    const char* identity;
  };
  const std::vector<Row> rows = {
      {made(std::make_shared<VMJoyStickNormalItem>(), &VMJoyStickNormalItem::initLeftJoy), "0 joystickleft 左摇杆"},
      {made(std::make_shared<VMJoyStickNormalItem>(), &VMJoyStickNormalItem::initRightJoy), "1 joystickright 右摇杆"},
      {made(std::make_shared<VMJoyStickNormalItem>(), &VMJoyStickNormalItem::initFeiShuJoy), "2 joystickleft 飞鼠摇杆"},
      {made(std::make_shared<VMJoyStickFpsItem>(), &VMJoyStickFpsItem::initLeftJoy), "0 joystickfpsleft 左摇杆"},
      {made(std::make_shared<VMJoyStickFpsItem>(), &VMJoyStickFpsItem::initRightJoy), "1 joystickfpsright 右摇杆"},
      {made(std::make_shared<VMJoyStickFpsItem>(), &VMJoyStickFpsItem::initFeiShuJoy), "2 joystickfpsleft 飞鼠摇杆"},
      {made(std::make_shared<VMMouseScrollItem>(), &VMMouseScrollItem::initScrollUpItem), "scrollUp keynormal 滚轮上"},
      {made(std::make_shared<VMMouseScrollModeItem>(), &VMMouseScrollModeItem::initScrollDownItem),
       "scrollDown keyswipe 滚轮下"},
      {dpadFor("0"), "0 btndpad 十字键"},
      {dpadFor("94"), "2 btndpadmouse 十字键"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.item->touchIDText() + " " + row.item->image() + " " + row.item->name(), row.identity)
        << row.item->className();
  EXPECT_EQ(dpadFor("0")->dpadKeys(), VMDpadNormalItem::dpadJoystickKeyValues());
  EXPECT_EQ(dpadFor("94")->dpadKeys(), Json::array({"94", "108", "107", "109"}));
  EXPECT_EQ(VMDpadNormalItem::dpadMouseKeyValues3(), Json::array({"51", "52", "53", "54"}));
}
