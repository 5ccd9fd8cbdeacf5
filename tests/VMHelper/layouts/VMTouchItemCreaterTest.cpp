// Learn-by-press as the player meets it: editor-time events, with or without
// the layout's own items in the registry, and what the editor is told to
// select or place.
#include "VMHelper/layouts/VMTouchItemCreater.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMKeyPressItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/World.h"
#include "platform/ui/Screen.h"
#include "sim/HostGame.h"
#include "support/ControllersInRange.h"
#include "support/EditorInGame.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

// Items of the layout the editor shows in the rows that have one: a press
// key on 4, a plain key on 108 (a direction of the mouse d-pad), the mouse
// d-pad, the left stick, a combination key on 40, the mouse view control, a
// swipe on the wheel's up notch and the touchpad as view control.
const char* const kLearnLayout = R"({
  "keysConfig": {
    "4": {"keyType": "pressClick", "pressClick": {"x": 1, "y": 2, "detail": ""}},
    "108": {"keyType": "normal", "normal": {"down": [{"touchType": "down", "x": 3, "y": 4}]}}
  },
  "joySticksConfig": {"0": {"joyStickType": "normal", "normal": {"x": 100, "y": 200, "r": 60}}},
  "dpadsConfig": [{"dpadType": "normal", "normal": {"up": 94, "down": 108, "left": 107, "right": 109}}],
  "mouseConfig": {
    "mouseXY": {"specialMouse": {"specialMode": "fps", "fps": {"x": 400, "y": 180}}},
    "scrollUp": {"keyType": "swipeMode", "swipeMode": {"start_x": 1, "start_y": 2, "angle": 90}}
  },
  "combinedKeysConfig": [{"type": "normal", "normal": {"x": 5, "y": 6, "keys": ["15", "40"]}}],
  "touchpadConfig": {"mode": "fps", "fps": {"x": 420, "y": 190}}
})";

// A pad d-pad on the pad's own four direction keys.
const char* const kPadDpadLayout =
    R"({"dpadsConfig": [{"dpadType": "normal", "normal": {"up": 0, "down": 1, "left": 2, "right": 3}}]})";

// One step: "key ID down|up", "mouse", "wheel up|down|N", "point", "offset",
// "stick" or "close" (the editor closes), "xN" after it repeats it N times.
std::vector<std::shared_ptr<VMEvent>> eventsOf(const std::string& step) {
  std::istringstream words(step);
  std::string name;
  words >> name;
  std::shared_ptr<VMEvent> event;
  if (name == "key") {
    std::int64_t id = 0;
    std::string state;
    words >> id >> state;
    auto key = std::make_shared<VMKeyEvent>();
    key->setKeyType(id);
    key->setPressed(state == "down");
    event = key;
  } else if (name == "mouse") {
    event = std::make_shared<VMMouseEvent>();
  } else if (name == "wheel") {
    std::string direction;
    words >> direction;
    auto wheel = std::make_shared<VMMouseWheelEvent>();
    wheel->setScrolldirection(direction == "up"     ? VMScrollDirection::Up
                              : direction == "down" ? VMScrollDirection::Down
                                                    : static_cast<VMScrollDirection>(std::stoll(direction)));
    event = wheel;
  } else if (name == "point") {
    event = std::make_shared<VMTouchpadPointEvent>();
  } else if (name == "offset") {
    event = std::make_shared<VMTouchpadOffsetEvent>();
  } else if (name == "stick") {
    event = std::make_shared<VMStickEvent>();
  }
  std::string times;
  int count = 1;
  if (words >> times && times.size() > 1 && times[0] == 'x') count = std::stoi(times.substr(1));
  return std::vector<std::shared_ptr<VMEvent>>(static_cast<std::size_t>(count), event);
}

}  // namespace

class VMTouchItemCreaterTest : public WorldTest {
 protected:
  void SetUp() override {
    VMTouchDataManager::sharedManager()->setDataRecord({{"lastKind", "0"}});  // function key 15
    VMTouchManager::sharedManager()->setTouchViewLoadST(VMEditorLoadState::Loaded);
  }

  // What the editor is told, one text per "keyEvent": the item's class, its
  // key and whether the registry held it ("selected") or it is new
  // ("created").
  std::vector<std::string> learn(const char* layout, const std::vector<std::string>& steps) {
    auto registry = VMTouchItemManager::sharedManager();
    if (layout) registry->dataChangeToTouchItem(Json{{"data", Json::parse(layout)}});
    auto creater = std::make_shared<VMTouchItemCreater>();
    std::vector<std::string> told;
    auto token = plat::NotificationCenter::defaultCenter()->addObserver(
        VMTouchItemCreater::kKeyEvent, nullptr, [&](const plat::Notification& n) {
          auto item = n.object.object<VMDragItem>();
          const auto& items = registry->allTouchItem();
          const bool held = std::find(items.begin(), items.end(), item) != items.end();
          told.push_back(item->className() + " " + item->touchIDText() + (held ? " selected" : " created"));
        });
    for (const std::string& step : steps) {
      if (step == "close") {
        VMTouchManager::sharedManager()->setTouchViewLoadST(VMEditorLoadState::Closed);
        continue;
      }
      for (const auto& event : eventsOf(step)) creater->createWithEvent(event);
    }
    return told;
  }
};

TEST_F(VMTouchItemCreaterTest, EachEditorTimeEventSelectsTheItemItDrivesOrCreatesOne) {
  using Told = std::vector<std::string>;
  struct Row {
    const char* what;
    const char* layout;  // null: no items
    std::vector<std::string> steps;
    Told told;
  };
  const Row rows[] = {
      {"a new key", nullptr, {"key 4 down"}, {"VMKeyNormalItem 4 created"}},
      {"a key of the layout, of any kind", kLearnLayout, {"key 4 down"}, {"VMKeyPressItem 4 selected"}},
      {"a release", nullptr, {"key 4 up"}, {}},
      {"a d-pad direction over a key item on it", kLearnLayout, {"key 108 down"}, {"VMDpadNormalItem 2 selected"}},
      {"a pad d-pad direction", kPadDpadLayout, {"key 1 down"}, {"VMDpadNormalItem 0 selected"}},
      {"a left-stick direction", nullptr, {"key 17 down"}, {"VMJoyStickNormalItem 0 created"}},
      {"the layout's left stick", kLearnLayout, {"key 19 down"}, {"VMJoyStickNormalItem 0 selected"}},
      {"a right-stick direction", nullptr, {"key 21 down"}, {"VMJoyStickFpsItem 1 created"}},
      {"an air-mouse direction", nullptr, {"key 44 down"}, {"VMJoyStickNormalItem 2 created"}},
      {"next to the stick keys",
       nullptr,
       {"key 24 down", "key 45 down"},
       {"VMKeyNormalItem 24 created", "VMKeyNormalItem 45 created"}},
      {"only the function key", nullptr, {"key 15 down", "key 15 up", "key 15 down"}, {}},
      {"a chord of the layout keeps the function key held, a new one ends it",
       kLearnLayout,
       {"key 15 down", "key 40 down", "key 41 down", "key 50 down"},
       {"VMCombineKeyNormalItem 40 selected", "VMCombineKeyNormalItem 41 created", "VMKeyNormalItem 50 created"}},
      {"the function key released",
       kLearnLayout,
       {"key 15 down", "key 15 up", "key 40 down"},
       {"VMKeyNormalItem 40 created"}},
      {"two function-key presses without a release", nullptr, {"key 15 down", "key 15 down", "key 40 down"}, {}},
      {"25 mouse movements", nullptr, {"mouse x25"}, {}},
      {"the 26th mouse movement", kLearnLayout, {"mouse x26"}, {"VMMouseFPSItem mouseXY selected"}},
      {"a new mouse view control", nullptr, {"mouse x26"}, {"VMMouseFPSItem mouseXY created"}},
      {"a key press starts the count again",
       nullptr,
       {"mouse x20", "key 4 down", "mouse x25"},
       {"VMKeyNormalItem 4 created"}},
      {"10 touchpad events", nullptr, {"point x5", "offset x5"}, {}},
      {"the 11th touchpad event", kLearnLayout, {"point x10", "offset"}, {"VMTPadMouseItem touchPad selected"}},
      {"mouse and touchpad share the count", nullptr, {"mouse x20", "point"}, {"VMTPadStickItem touchPad created"}},
      {"a swipe on the up notch", kLearnLayout, {"wheel up"}, {"VMMouseScrollModeItem scrollUp selected"}},
      {"a new down notch", kLearnLayout, {"wheel down"}, {"VMMouseScrollItem scrollDown created"}},
      {"a notch of no direction", nullptr, {"wheel 2"}, {}},
      {"a stick deflection", nullptr, {"stick x3"}, {}},
      {"with the editor closed", nullptr, {"close", "key 4 down", "mouse x30", "wheel up"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world.restartProcess();
    SetUp();
    EXPECT_EQ(learn(row.layout, row.steps), row.told);
  }
}

TEST_F(VMTouchItemCreaterTest, ANewChordHoldsTheFunctionKeyMarkerAndTheKeyAndIsNamedAfterTheKey) {
  auto creater = std::make_shared<VMTouchItemCreater>();
  std::shared_ptr<VMDragItem> told;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      VMTouchItemCreater::kKeyEvent, nullptr,
      [&](const plat::Notification& n) { told = n.object.object<VMDragItem>(); });
  for (auto [key, down] : {std::pair{15, true}, std::pair{40, true}}) {
    auto event = std::make_shared<VMKeyEvent>();
    event->setKeyType(key);
    event->setPressed(down);
    event->setDeviceId("dev");
    creater->createWithEvent(event);
  }
  auto chord = std::dynamic_pointer_cast<VMCombineKeyNormalItem>(told);
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(chord->cbKeys(), Json::array({"15", "40"}));
  EXPECT_EQ(chord->name(), VMDragItem::titleAtIndex(40));
  EXPECT_EQ(chord->deviceID(), "dev");
  EXPECT_TRUE(creater->comArray().empty());
}

TEST_F(VMTouchItemCreaterTest, AnItemFitsTheLastUsedKindByItsControllerOrElseByWhetherAMouseDrivesIt) {
  struct Row {
    const char* lastKind;
    const char* toolBarKind;  // the d-pad the tool bar asks for
    const char* told;         // "" for nothing
  };
  const Row rows[] = {
      {"0", "0", "0"}, {"3", "5", "0"}, {"1", "1", "2"},
      {"2", "2", "2"}, {"1", "0", ""},  // a pad d-pad on a mouse layout
      {"0", "1", ""},                   // a mouse d-pad on a pad layout
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.lastKind) + " " + row.toolBarKind);
    world.restartProcess();
    VMTouchDataManager::sharedManager()->setDataRecord({{"lastKind", row.lastKind}});
    std::vector<std::string> told;
    int switches = 0;
    auto keyEvents = plat::NotificationCenter::defaultCenter()->addObserver(
        VMTouchItemCreater::kKeyEvent, nullptr,
        [&](const plat::Notification& n) { told.push_back(n.object.object<VMDragItem>()->touchIDText()); });
    auto changes = plat::NotificationCenter::defaultCenter()->addObserver(
        VMTouchItemCreater::kChangeDevice, nullptr, [&](const plat::Notification&) { ++switches; });
    VMTouchItemCreater::sharedManager()->createDpadItemAndSendNotification(row.toolBarKind);
    EXPECT_EQ(told, *row.told ? std::vector<std::string>{row.told} : std::vector<std::string>{});
    EXPECT_EQ(switches, 0);
  }

  // A controller of another kind asks the editor to switch, and its item
  // keeps that controller.
  world.restartProcess();
  VMTouchDataManager::sharedManager()->setDataRecord({{"lastKind", "0"}});
  ControllersInRange pads(world);
  const std::string mouse = pads.connect("VM Brio 1f2e");
  auto item = std::make_shared<VMKeyPressItem>();
  item->initItem("4");
  item->setDeviceID(mouse);
  std::vector<std::string> kinds;
  auto changes = plat::NotificationCenter::defaultCenter()->addObserver(
      VMTouchItemCreater::kChangeDevice, nullptr,
      [&](const plat::Notification& n) { kinds.push_back(*n.object.get<std::string>()); });
  EXPECT_FALSE(VMTouchItemCreater::sharedManager()->isMatchingWithCurrentType(*item));
  EXPECT_EQ(kinds, std::vector<std::string>{"1"});
  EXPECT_EQ(item->deviceID(), mouse);
}

TEST_F(VMTouchItemCreaterTest, MouseItemsAreTheMouseSectionKeysAbove23ChordsOnThemAndTheMouseDpad) {
  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(Json{{"data", Json::parse(R"({
    "keysConfig": {"23": {"keyType": "pressClick", "pressClick": {}}, "24": {"keyType": "pressClick", "pressClick": {}}},
    "dpadsConfig": [{"dpadType": "normal", "normal": {"up": 0, "down": 1, "left": 2, "right": 3}},
                    {"dpadType": "normal", "normal": {"up": 94, "down": 108, "left": 107, "right": 109}}],
    "mouseConfig": {"scrollDown": {"keyType": "click", "click": {}}},
    "combinedKeysConfig": [{"type": "twoPoint", "twoPoint": {"keys": ["15", "23"]}},
                           {"type": "multiClick", "multiClick": {"keys": ["15", "24"]}}],
    "touchpadConfig": {"mode": "normal", "normal": {}}})")}});
  std::vector<std::string> mouse;
  for (const auto& object : registry->allTouchItem())
    if (auto item = std::dynamic_pointer_cast<VMDragItem>(object); item && VMTouchItemCreater::isMouseItem(*item))
      mouse.push_back(item->configType() + " " + item->touchIDText());
  EXPECT_EQ(mouse, (std::vector<std::string>{"keysConfig 24", "dpadsConfig 2", "mouseConfig scrollDown",
                                             "combinedKeysConfig 24"}));
}

// A chord learned in the editor over the game, on both phone sizes: Select,
// the pad's function key, held while B is pressed, where B already taps a
// point of its own.
class VMTouchItemCreaterInGameTest : public EditorInGameTest, public ::testing::WithParamInterface<plat::Size> {
 protected:
  void SetUp() override {
    EditorInGameTest::SetUp();
    screen = GetParam();
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  }
  plat::Point placed(double x, double y) const {
    const plat::Json point = placedOn({{"x", x}, {"y", y}}, screen);
    return {point["x"].get<double>(), point["y"].get<double>()};
  }
  void key(std::int64_t id, bool down) {
    ASSERT_TRUE(pad->key(id, down));
    world.advance(0.05);
  }
  // The touches the game sees while the pad's keys go down ("+15") and up
  // ("-15") in that order, and whether a finger is left down after them.
  std::pair<std::vector<sim::DeliveredTouch>, std::size_t> touchesOf(const std::vector<std::string>& steps) {
    game.clearEvents();
    for (const auto& step : steps) key(std::stoll(step.substr(1)), step[0] == '+');
    world.advance(0.5);
    std::vector<sim::DeliveredTouch> touches;
    for (const auto& event : game.events())
      for (const auto& touch : event.touches) touches.push_back(touch);
    return {touches, game.touchesDownCount()};
  }

  plat::Size screen;
};

TEST_P(VMTouchItemCreaterInGameTest, ALearnedChordTapsOnlyWithTheFunctionKeyHeldWhicheverGoesUpFirstAndNextRun) {
  const plat::Point own = placed(300, 200);
  launchWith({{"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
              {"data",
               {{"keysConfig",
                 {{"5",
                   {{"keyType", "normal"},
                    {"normal", {{"down", {{{"x", own.x}, {"y", own.y}}}}, {"backpackMode", "0"}}}}}}}}}});
  openEditor();
  key(15, true);
  key(5, true);
  key(5, false);
  key(15, false);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_EQ(editor()->pendingButton()->touchItem()->configType(), "combinedKeysConfig");
  world.advance(0.3);
  // Away from the tool bar's handle, which takes a dropped button away.
  const plat::Point chord = placed(450, 300);
  const int finger = fingers.down(editor()->pendingButton()->center());
  world.advance(0.05);
  fingers.move(finger, chord);
  world.advance(0.05);
  fingers.up(finger);
  world.advance(0.5);
  ASSERT_EQ(editor()->pendingButton(), nullptr);
  fingers.tap(centreOnScreen(*toolBarButtonShowing("barclose")));
  world.advance(1.0);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
  world.advance(1.0);

  using sim::DeliveredTouch;
  const auto tapAt = [](plat::Point p) {
    return std::vector<DeliveredTouch>{{1, p.x, p.y, plat::TouchPhase::Began}, {1, p.x, p.y, plat::TouchPhase::Ended}};
  };
  const std::vector<DeliveredTouch> none;
  const struct {
    std::vector<std::string> steps;
    std::vector<DeliveredTouch> seen;
  } cases[] = {
      {{"+5", "-5"}, tapAt(own)},
      {{"+15", "+5", "-5", "-15"}, tapAt(chord)},
      {{"+15", "+5", "-15", "-5"}, tapAt(chord)},
      {{"+5", "+15", "-5", "-15"}, tapAt(own)},
      {{"+15", "-15"}, none},
  };
  for (const auto& c : cases) {
    std::string steps;
    for (const auto& step : c.steps) steps += step + " ";
    EXPECT_EQ(touchesOf(c.steps), std::make_pair(c.seen, std::size_t{0})) << steps;
  }

  // The next run of the game, with the same sandbox and no editing.
  world.restartProcess();
  launchWith(nullptr);
  EXPECT_EQ(touchesOf({"+15", "+5", "-5", "-15"}), std::make_pair(tapAt(chord), std::size_t{0}));
}

INSTANTIATE_TEST_SUITE_P(Phones, VMTouchItemCreaterInGameTest, ::testing::Values(kDrawnFor, kSmallest),
                         [](const auto& c) { return onScreenName("Phone", c.param, '_'); });
