// The key panels worked by fingers as a player works them: every control of
// every key panel changed, the layout stored, and the stored values read back
// into a new panel that shows what the player left. The game is one where the
// FPS-point re-touch section can be used (it is covered elsewhere).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/panels/VMPanelRegistry.h"
#include "VMHelper/panels/VMPanelView.h"
#include "VMHelper/views/VMDrawView.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorInGame.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"

using plat::Json;
using plat::Point;

namespace {

// A stored value after the work: where the layout keeps it (a JSON pointer
// into the layout dictionary) and what it holds, as JSON text.
struct KeyPanelStored {
  const char* pointer;
  const char* value;
};

struct KeyPanelCase {
  const char* panel;
  const char* section;
  const char* key;    // the entry's key in a keyed section
  const char* entry;  // JSON text
  std::vector<PanelStep> work;
  std::vector<KeyPanelStored> stored;
};

// The case's layout, its positions placed on the screen the panel is worked on.
Json keyPanelLayout(const KeyPanelCase& c, plat::Size screen = kDrawnFor) {
  Json data = Json::object();
  const Json entry = Json::parse(c.entry);
  // A combination entry follows the chord's setting entry, which the editor
  // does not write back: the stored chord is the first entry.
  if (std::string(c.section) == "combinedKeysConfig")
    data[c.section] = Json::array({Json::parse(R"({"type": "setting", "setting": {"funKey": 15}})"), entry});
  else
    data[c.section][c.key] = entry;
  return {{"info", {{"name", "面板"}, {"type", "1"}, {"kind", "0"}}}, {"data", placedOn(data, screen)}};
}

// The positions are those of the phone the layouts are drawn for; on another
// screen the layout and the stored points are placed on it (placedOn).
const std::vector<KeyPanelCase>& keyPanelCases() {
  static const std::vector<KeyPanelCase> cases = {
      {"VMKeyNormalView",
       "keysConfig",
       "4",
       R"({"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}], "backpackMode": "0"}})",
       {pickSegment("packSegmentedControl", 3), pickSegment("retouchSegmentedControl", 1)},
       {{"/keysConfig/4/normal/backpackMode", "3"}, {"/keysConfig/4/normal/needRetouchFPSPoint", "1"}}},
      {"VMCombineKeyNormalView",
       "combinedKeysConfig",
       "",
       R"({"type": "normal", "normal": {"x": 500, "y": 250, "keys": ["15", "4"], "backpackMode": 0}})",
       {pickSegment("packSegmentedControl", 1), pickSegment("retouchSegmentedControl", 1)},
       {{"/combinedKeysConfig/0/normal/backpackMode", "1"}, {"/combinedKeysConfig/0/normal/needRetouchFPSPoint", "1"}}},
      {"VMKeyMultiClickView",
       "keysConfig",
       "5",
       R"({"keyType": "multiClick", "multiClick": {"x": 300, "y": 120, "interval": 100}})",
       {tapPlus("intervalSlider"), pickSegment("retouchSegment", 1)},
       {{"/keysConfig/5/multiClick/interval", "101"}, {"/keysConfig/5/multiClick/needRetouchFPSPoint", "1"}}},
      {"VMCombineKeyMultiClickView",
       "combinedKeysConfig",
       "",
       R"({"type": "multiClick", "multiClick": {"x": 150, "y": 300, "interval": 120, "keys": ["15", "5"]}})",
       {tapMinus("intervalSlider"), pickSegment("retouchSegment", 1)},
       {{"/combinedKeysConfig/0/multiClick/interval", "119"},
        {"/combinedKeysConfig/0/multiClick/needRetouchFPSPoint", "1"}}},
      {"VMKeyDivideClickView",
       "keysConfig",
       "6",
       R"({"keyType": "divideClick", "divideClick": {"backpackMode": "0",
           "points": [{"x": 80, "y": 300}, {"x": 160, "y": 300}, {"x": 240, "y": 300}]}})",
       {pickSegment("divideSegment", 3), pickSegment("packSegmentedControl", 2),
        pickSegment("retouchSegmentedControl", 1)},
       // Five points: the three kept, two new ones at the screen's centre.
       {{"/keysConfig/6/divideClick/points/2", R"({"x": 240, "y": 300})"},
        {"/keysConfig/6/divideClick/points/4", R"({"x": 406, "y": 187.5})"},
        {"/keysConfig/6/divideClick/backpackMode", "2"},
        {"/keysConfig/6/divideClick/needRetouchFPSPoint", "1"}}},
      {"VMKeyDivideMultiClickView",
       "keysConfig",
       "7",
       R"({"keyType": "divideMultiClick", "divideMultiClick": {"interval": 250,
           "points": [{"x": 100, "y": 300}, {"x": 150, "y": 300}, {"x": 200, "y": 300}]}})",
       {pickSegment("divideSegment", 0), tapPlus("intervalSlider")},
       {{"/keysConfig/7/divideMultiClick/points", R"([{"x": 100, "y": 300}, {"x": 150, "y": 300}])"},
        {"/keysConfig/7/divideMultiClick/interval", "251"}}},
      {"VMKeyTwoPointView",
       "keysConfig",
       "8",
       R"({"keyType": "twoPoint", "twoPoint": {"down_x": 700, "down_y": 230, "up_x": 760, "up_y": 290}})",
       {pickSegment("mouseSegment", 1), pickSegment("stickResetSegment", 1), pickSegment("retouchSegment", 1)},
       {{"/keysConfig/8/twoPoint/mousePointerSwitch", "1"},
        {"/keysConfig/8/twoPoint/stickReset", "1"},
        {"/keysConfig/8/twoPoint/needRetouchFPSPoint", "1"}}},
      {"VMCombineKeyTwoPointView",
       "combinedKeysConfig",
       "",
       R"({"type": "twoPoint", "twoPoint": {"down_x": 600, "down_y": 300, "up_x": 650, "up_y": 330, "keys": ["15", "8"],
           "stickReset": 1}})",
       {pickSegment("mouseSegment", 1), pickSegment("stickResetSegment", 0), pickSegment("retouchSegment", 1)},
       {{"/combinedKeysConfig/0/twoPoint/mousePointerSwitch", "1"},
        {"/combinedKeysConfig/0/twoPoint/stickReset", "0"},
        {"/combinedKeysConfig/0/twoPoint/needRetouchFPSPoint", "1"}}},
      {"VMKeySwipeView",
       "keysConfig",
       "9",
       R"({"keyType": "swipeMode", "swipeMode": {"start_x": 400, "start_y": 160, "angle": 90, "speed": 20,
           "length": 120}})",
       {pickSegment("directionSegment", 6), tapPlus("rSlider"), tapMinus("speedSlider")},
       {{"/keysConfig/9/swipeMode/angle", "270"},
        {"/keysConfig/9/swipeMode/length", "121"},
        {"/keysConfig/9/swipeMode/speed", "19"}}},
      {"VMMouseScrollModeView",
       "mouseConfig",
       "scrollUp",
       R"({"keyType": "swipeMode", "swipeMode": {"start_x": 400, "start_y": 300, "angle": 45, "speed": 30,
           "length": 120}})",
       {pickSegment("directionSegment", 4), tapMinus("rSlider"), tapPlus("speedSlider")},
       {{"/mouseConfig/scrollUp/swipeMode/angle", "180"},
        {"/mouseConfig/scrollUp/swipeMode/length", "119"},
        {"/mouseConfig/scrollUp/swipeMode/speed", "31"}}},
      {"VMKeyMobaView",
       "keysConfig",
       "10",
       R"({"keyType": "moba", "moba": {"x_touchDown": 500, "y_touchDown": 300, "r": 100, "controller": "1",
           "showR": 1}})",
       {tapPlus("rSlider"), flipSwitch("rVisibleSwitch"), pickSegment("controllerSegment", 2)},
       {{"/keysConfig/10/keyType", R"("moba2controller")"},
        {"/keysConfig/10/moba2controller/r", "101"},
        {"/keysConfig/10/moba2controller/showR", "0"},
        {"/keysConfig/10/moba2controller/host_controller", R"("0")"},
        {"/keysConfig/10/moba2controller/slave_controller", R"("1")"}}},
      {"VMKeyFPSViewView",
       "keysConfig",
       "11",
       R"({"keyType": "fpsView", "fpsView": {"x": 400, "y": 150, "v": 2, "controller": "1", "mode": "0", "r": 80}})",
       {pickSegment("controllerSegment", 0), tapPlus("vSlider"), pickSegment("modeSegment", 1), tapMinus("rSlider")},
       {{"/keysConfig/11/fpsView/controller", R"("0")"},
        {"/keysConfig/11/fpsView/v", "3"},
        {"/keysConfig/11/fpsView/mode", R"("1")"},
        {"/keysConfig/11/fpsView/r", "79"}}},
      {"VMKeySmobaMapView",
       "keysConfig",
       "12",
       R"({"keyType": "smobaMap", "smobaMap": {"x": 80, "y": 200, "v": 1, "controller": "1"}})",
       {pickSegment("controllerSegment", 0), tapPlus("vSlider")},
       {{"/keysConfig/12/smobaMap/controller", R"("0")"}, {"/keysConfig/12/smobaMap/v", "2"}}},
      {"VMKeyFireView",
       "keysConfig",
       "13",
       R"({"keyType": "fire", "fire": {"x": 600, "y": 250, "r": 60, "showR": 1}})",
       {tapPlus("rSlider"), flipSwitch("rVisibleSwitch")},
       {{"/keysConfig/13/fire/r", "61"}, {"/keysConfig/13/fire/showR", "0"}}},
  };
  return cases;
}

const KeyPanelCase& keyPanelCase(const std::string& panel) {
  const auto& cases = keyPanelCases();
  return *std::find_if(cases.begin(), cases.end(), [&](const KeyPanelCase& c) { return c.panel == panel; });
}

// The item of a panel's kind on a key, as the editor holds it.
std::shared_ptr<VMDragItem> keyPanelItemOf(const KeyPanelCase& c) {
  const std::string itemClass = std::string(c.panel).replace(std::string(c.panel).rfind("View"), 4, "Item");
  for (const auto& object : VMTouchItemManager::sharedManager()->allTouchItem())
    if (auto item = std::dynamic_pointer_cast<VMDragItem>(object); item && item->className() == itemClass) return item;
  return nullptr;
}

}  // namespace

// The game whose view can be lost after a click, with a pad connected and the
// editor open on the touch editor.
class VMKeyPanelsTest : public EditorInGameTest {
 protected:
  VMKeyPanelsTest() : EditorInGameTest(worldOfGame("com.netease.chiji")) {}

  static std::shared_ptr<VMDragItem> itemOf(const KeyPanelCase& c) { return keyPanelItemOf(c); }
  // Back: the touch editor stores the layout and rebuilds its items from it.
  void storeAndReadBack() { closeDetail(); }
  // The player's last layout was of this kind (the panels read it when they fill).
  static void setLastKind(const char* kind) {
    plat::Json record = VMTouchDataManager::sharedManager()->dataRecord();
    record["lastKind"] = kind;
    VMTouchDataManager::sharedManager()->setDataRecord(record);
  }

  // ---- Playing after the editor closed ----

  static void stick(std::int64_t id, float x, float y) {
    auto event = std::make_shared<VMStickEvent>();
    event->setStickType(id);
    event->setX(x);
    event->setY(y);
    event->setIsCenter(x == 0 && y == 0);
    deliver(event);
  }
  // Open again, as the player does after a first try in the game.
  void reopenEditor() {
    pressKeyboardSettingsKey();
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  }
  // Works the controls of the panel of a kind's item, stores the layout and closes the editor.
  void changeOnPanel(const char* panelClass, const std::vector<PanelStep>& steps) {
    reopenEditor();
    const auto item = firstItemWhere([&](const VMDragItem& candidate) {
      const auto* entry = VMPanelRegistry::entryForItem(candidate);
      return entry && std::string(entry->description.panelClass) == panelClass;
    });
    ASSERT_NE(openPanelOf(item), nullptr) << panelClass;
    for (const PanelStep& step : steps) perform(step);
    closeDetail();
    pressKeyboardSettingsKey();
  }
  // The touches the game saw from event `from` on: "PHASE X,Y" per touch, stationary ones left out.
  std::vector<std::string> seen(std::size_t from) const {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < game.events().size(); ++i)
      for (const auto& touch : game.events()[i].touches) {
        if (touch.phase == plat::TouchPhase::Stationary) continue;
        const char* phase = touch.phase == plat::TouchPhase::Began   ? "began"
                            : touch.phase == plat::TouchPhase::Moved ? "moved"
                                                                     : "ended";
        lines.push_back(plat::format("%@ %.0f,%.0f", {std::string(phase), touch.x, touch.y}));
      }
    return lines;
  }
  // The times (ms) of the touches that began from event `from` on.
  std::vector<double> beganTimes(std::size_t from) const {
    std::vector<double> times;
    for (std::size_t i = from; i < game.events().size(); ++i)
      for (const auto& touch : game.events()[i].touches)
        if (touch.phase == plat::TouchPhase::Began) times.push_back(game.events()[i].t);
    return times;
  }
  std::vector<std::string> lastOf(const std::vector<std::string>& lines, const char* phase) const {
    std::vector<std::string> found;
    for (const auto& line : lines)
      if (line.rfind(phase, 0) == 0) found.push_back(line);
    return found;
  }
};

// Each panel on a screen: the phone its layout is drawn for, or the smallest
// landscape phone, where the panel is 163 points narrower.
using KeyPanelOnScreen = std::tuple<KeyPanelCase, plat::Size>;

class VMKeyPanelsRoundTripTest : public VMKeyPanelsTest, public ::testing::WithParamInterface<KeyPanelOnScreen> {};

TEST_P(VMKeyPanelsRoundTripTest, EveryControlIsStoredWhereTheLayoutKeepsItAndReadBackAsShown) {
  const auto& [c, screen] = GetParam();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  openEditorWith(keyPanelLayout(c, screen));
  auto item = itemOf(c);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(openPanelOf(item), nullptr);
  EXPECT_EQ(panel->className(), c.panel);
  const std::vector<std::string> before = panelLooks(*panel);
  for (const PanelStep& step : c.work) perform(step);
  const std::vector<std::string> after = panelLooks(*panel);
  EXPECT_NE(after, before) << "the controls show the change";
  expectPanelFitsTheColumn();

  storeAndReadBack();
  const Json& stored = VMTouchDataManager::sharedManager()->currentDataDict()["data"];
  for (const KeyPanelStored& s : c.stored) {
    const Json::json_pointer at(s.pointer);
    ASSERT_TRUE(stored.contains(at)) << s.pointer << " in " << stored.dump();
    EXPECT_EQ(stored[at], placedOn(Json::parse(s.value), screen, at.back())) << s.pointer;
  }
  auto readBack = itemOf(c);
  ASSERT_NE(readBack, nullptr);
  EXPECT_NE(readBack, item) << "a new item, read from the stored layout";
  ASSERT_NE(openPanelOf(readBack), nullptr);
  EXPECT_EQ(panelLooks(*panel), after);
}

// One panel of each family as the player first sees it; the phone the
// layouts are drawn for unless the picture's name says which.
class VMKeyPanelsPictureTest : public VMKeyPanelsTest,
                               public ::testing::WithParamInterface<std::tuple<const char*, plat::Size>> {};

TEST_P(VMKeyPanelsPictureTest, ThePanelLooksAsItsReference) {
  const auto& [name, screen] = GetParam();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  openEditorWith(keyPanelLayout(keyPanelCase(name), screen));
  ASSERT_NE(openPanelOf(itemOf(keyPanelCase(name))), nullptr);
  const std::filesystem::path pictures = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/panels/pictures";
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), pictures / (onScreenName(name, screen) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    OnePerFamily, VMKeyPanelsPictureTest,
    ::testing::Values(std::tuple("VMKeyNormalView", kDrawnFor), std::tuple("VMKeyDivideClickView", kDrawnFor),
                      std::tuple("VMKeyTwoPointView", kDrawnFor), std::tuple("VMKeySwipeView", kDrawnFor),
                      std::tuple("VMKeyMobaView", kDrawnFor), std::tuple("VMKeyFPSViewView", kDrawnFor),
                      std::tuple("VMKeyFireView", kDrawnFor), std::tuple("VMKeyNormalView", kSmallest),
                      std::tuple("VMKeyMobaView", kSmallest)),
    [](const auto& c) { return onScreenName(std::get<0>(c.param), std::get<1>(c.param), '_'); });

// Every panel on both phones; on the smallest its layout is placed there.
INSTANTIATE_TEST_SUITE_P(EveryKeyPanel, VMKeyPanelsRoundTripTest,
                         ::testing::Combine(::testing::ValuesIn(keyPanelCases()),
                                            ::testing::Values(kDrawnFor, kSmallest)),
                         [](const auto& c) {
                           return onScreenName(std::get<0>(c.param).panel, std::get<1>(c.param), '_');
                         });

// In a game whose view no click loses, the FPS-point re-touch section lies
// under its cover: the cover's caption reads whole beside the greyed switch
// seen through it, on both phones.
class VMKeyPanelsCoveredReTouchTest : public EditorInGameTest,
                                      public ::testing::WithParamInterface<KeyPanelOnScreen> {};

TEST_P(VMKeyPanelsCoveredReTouchTest, TheCoversCaptionRunsIntoNoGreyedControl) {
  const auto& [c, screen] = GetParam();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  openEditorWith(keyPanelLayout(c, screen));
  ASSERT_FALSE(VMTouchManager::sharedManager()->isZJZ2() || VMTouchManager::sharedManager()->isCJZC());
  ASSERT_NE(openPanelOf(keyPanelItemOf(c)), nullptr);
  const auto cover = panel->outlet<plat::View>(VMPanelView::kRetouchCover);
  ASSERT_NE(cover, nullptr);
  ASSERT_FALSE(cover->isHidden());
  expectPanelFitsTheColumn(Covered::SeenGreyed);
}

namespace {
std::vector<KeyPanelCase> keyPanelReTouchCases() {
  std::vector<KeyPanelCase> found;
  for (const KeyPanelCase& c : keyPanelCases())
    if (const auto* entry = VMPanelRegistry::entryNamed(c.panel); entry && entry->description.retouch)
      found.push_back(c);
  return found;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryReTouchPanel, VMKeyPanelsCoveredReTouchTest,
                         ::testing::Combine(::testing::ValuesIn(keyPanelReTouchCases()),
                                            ::testing::Values(kDrawnFor, kSmallest)),
                         [](const auto& c) {
                           return onScreenName(std::get<0>(c.param).panel, std::get<1>(c.param), '_');
                         });

// A layout may bring a count or an angle that no segment stands for: the
// panel then selects none, and the item keeps what it has until the player
// picks a segment.
TEST_F(VMKeyPanelsTest, ACountOrAngleWithoutASegmentSelectsNoneAndStaysUntilASegmentIsPicked) {
  Json points = Json::array();
  for (int i = 0; i < 7; ++i) points.push_back({{"x", 50 + 10 * i}, {"y", 200}});
  const auto swipe = [](double x, double angle) {
    return Json{{"keyType", "swipeMode"},
                {"swipeMode", {{"start_x", x}, {"start_y", 330}, {"angle", angle}, {"speed", 20}, {"length", 50}}}};
  };
  Json keys = {{"6", {{"keyType", "divideClick"}, {"divideClick", {{"points", points}, {"backpackMode", "0"}}}}}};
  // Key id, stored angle and the segment it selects (-1: none).
  const struct {
    const char* key;
    double angle;
    long segment;
  } angles[] = {{"30", 100, 2}, {"31", 315, 7}, {"32", -45, -1}, {"33", -10, -1}, {"34", 360, -1}, {"35", 1e9, -1}};
  double x = 330;
  for (const auto& a : angles) keys[a.key] = swipe(x += 60, a.angle);
  const Json wheel = Json::parse(R"({"scrollDown": {"keyType": "swipeMode", "swipeMode": {"start_x": 700,
      "start_y": 200, "angle": -90, "speed": 1, "length": 9}}})");
  openEditorWith({{"info", {{"name", "面板"}, {"type", "1"}, {"kind", "0"}}},
                  {"data", {{"keysConfig", keys}, {"mouseConfig", wheel}}}});

  for (const auto& a : angles) {
    SCOPED_TRACE(a.angle);
    ASSERT_NE(openPanelOf(itemOnKey(a.key)), nullptr);
    EXPECT_EQ(panel->outlet<plat::SegmentedControl>("directionSegment")->selectedSegmentIndex(), a.segment);
  }
  ASSERT_NE(openPanelOf(itemOnKey("scrollDown")), nullptr);
  EXPECT_EQ(panel->outlet<plat::SegmentedControl>("directionSegment")->selectedSegmentIndex(), -1);

  ASSERT_NE(openPanelOf(itemOnKey("6")), nullptr);
  auto count = panel->outlet<plat::SegmentedControl>("divideSegment");
  EXPECT_EQ(count->selectedSegmentIndex(), -1) << "seven points: past the last segment";
  storeAndReadBack();
  EXPECT_EQ(
      VMTouchDataManager::sharedManager()->currentDataDict()["data"]["keysConfig"]["6"]["divideClick"]["points"].size(),
      7u)
      << "kept until the player picks a count";
  ASSERT_NE(openPanelOf(itemOnKey("6")), nullptr) << "read back";
  perform(pickSegment("divideSegment", 1));
  storeAndReadBack();
  EXPECT_EQ(VMTouchDataManager::sharedManager()->currentDataDict()["data"]["keysConfig"]["6"]["divideClick"]["points"],
            Json::array({points[0], points[1], points[2]}));
}

// ---- What the game receives before and after a change on a panel ----

namespace {
Json inPlayLayout(const char* keys) {
  return {{"info", {{"name", "面板"}, {"type", "1"}, {"kind", "0"}}}, {"data", {{"keysConfig", Json::parse(keys)}}}};
}
}  // namespace

TEST_F(VMKeyPanelsTest, ALongerClickIntervalSetOnThePanelSpacesTheSerialTapsInTheGame) {
  openEditorWith(
      inPlayLayout(R"({"5": {"keyType": "multiClick", "multiClick": {"x": 300, "y": 200, "interval": 100}}})"));
  pressKeyboardSettingsKey();
  const auto holdKey = [&] {
    const std::size_t from = game.events().size();
    key(5, true);
    world.advance(1.0);
    key(5, false);
    world.advance(0.5);
    return beganTimes(from);
  };
  const std::vector<double> before = holdKey();
  ASSERT_GE(before.size(), 3u);
  EXPECT_NEAR(before[2] - before[1], 100, 1);

  changeOnPanel("VMKeyMultiClickView", std::vector<PanelStep>(20, tapPlus("intervalSlider")));
  const std::vector<double> after = holdKey();
  ASSERT_GE(after.size(), 3u);
  EXPECT_NEAR(after[2] - after[1], 120, 1) << "twenty steps of plus";
  EXPECT_LT(after.size(), before.size());
}

// A layout that names its own function key (L1 here) while the player's is
// select, the pad's: the chords wait for select, as the store hands the
// layout over and again after the editor stored an edit of the chord, which
// writes no function key of its own; L1 keeps its own tap.
TEST_F(VMKeyPanelsTest, ALayoutsOwnFunctionKeyGivesWayToThePlayersBeforeAndAfterAnEditOfItsChord) {
  Json layout = inPlayLayout(R"({"4": {"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}]}},
                                 "8": {"keyType": "normal", "normal": {"down": [{"x": 100, "y": 100}]}}})");
  layout["data"]["combinedKeysConfig"] = {
      Json::parse(R"({"type": "setting", "setting": {"funKey": "8"}})"),
      Json::parse(R"({"type": "normal", "normal": {"x": 500, "y": 250, "keys": ["15", "4"]}})")};
  const auto withA = [&](std::int64_t held) {
    const std::size_t from = game.events().size();
    key(held, true);
    key(4, true);
    world.advance(0.1);
    key(4, false);
    key(held, false);
    world.advance(0.5);
    return lastOf(seen(from), "began");
  };
  const auto play = [&] {
    EXPECT_EQ(withA(15), std::vector<std::string>{"began 500,250"}) << "select + A is the chord";
    EXPECT_EQ(withA(8), (std::vector<std::string>{"began 100,100", "began 300,200"})) << "L1, then A, each its own";
  };
  launchWith(layout);
  ASSERT_EQ(VMTouchManager::sharedManager()->getCombKey(), 15);
  {
    SCOPED_TRACE("as the store hands it over");
    play();
  }
  changeOnPanel("VMCombineKeyNormalView", {pickSegment("retouchSegmentedControl", 1)});
  const Json stored = VMTouchDataManager::sharedManager()->currentDataDict()["data"];
  ASSERT_EQ(stored["combinedKeysConfig"].size(), 1u) << "the chord alone";
  EXPECT_EQ(stored["combinedKeysConfig"][0]["normal"]["needRetouchFPSPoint"], 1) << "the edit is stored";
  SCOPED_TRACE("after the editor stored it");
  play();
}

TEST_F(VMKeyPanelsTest, MorePointsChosenOnThePanelAreAllTappedInTheGame) {
  openEditorWith(inPlayLayout(
      R"({"6": {"keyType": "divideClick", "divideClick": {"points": [{"x": 80, "y": 300}, {"x": 160, "y": 300}]}}})"));
  pressKeyboardSettingsKey();
  const auto press = [&] {
    const std::size_t from = game.events().size();
    key(6, true);
    world.advance(0.2);
    key(6, false);
    world.advance(0.5);
    return beganPoints(from);
  };
  EXPECT_EQ(press(), (std::vector<Point>{{80, 300}, {160, 300}}));
  changeOnPanel("VMKeyDivideClickView", {pickSegment("divideSegment", 2)});
  EXPECT_EQ(press(), (std::vector<Point>{{80, 300}, {160, 300}, {406, 187}, {406, 187}}))
      << "two points added at the screen's centre (406, 187.5), touched at its whole numbers";
}

// A divided key's point half a point off a whole one, read into the editor,
// stored again after an edit and played: the layout keeps the half point;
// the divided click touches its whole numbers, the divided multi-click the
// point where it lies.
TEST_F(VMKeyPanelsTest, ADividedKeysHalfPointIsKeptByTheEditorAndTouchedAsItsKindReadsIt) {
  struct Case {
    const char* kind;
    std::int64_t key;
    const char* panel;
    PanelStep edit;
    std::vector<Point> points;   // apart from the other key's, so that a finger finds each button
    std::vector<Point> touched;  // where the game is touched
  };
  const Case cases[] = {
      {"divideClick",
       6,
       "VMKeyDivideClickView",
       pickSegment("packSegmentedControl", 1),
       {{80.5, 300}, {406, 187.5}},
       {{80, 300}, {406, 187}}},
      {"divideMultiClick",
       7,
       "VMKeyDivideMultiClickView",
       tapPlus("intervalSlider"),
       {{200, 80.5}, {606.5, 187.5}},
       {{200, 80.5}, {606.5, 187.5}}},
  };
  Json keys = Json::object();
  for (const Case& c : cases) {
    Json points = Json::array();
    for (const Point& point : c.points) points.push_back({{"x", point.x}, {"y", point.y}});
    keys[std::to_string(c.key)] = {{"keyType", c.kind}, {c.kind, {{"interval", 1000}, {"points", points}}}};
  }
  openEditorWith(inPlayLayout(keys.dump().c_str()));
  pressKeyboardSettingsKey();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    changeOnPanel(c.panel, {c.edit});
    const Json stored = VMTouchDataManager::sharedManager()->currentDataDict()["data"]["keysConfig"];
    EXPECT_EQ(stored[std::to_string(c.key)][c.kind]["points"][1]["y"], 187.5);
    const std::size_t from = game.events().size();
    key(c.key, true);
    world.advance(0.2);
    key(c.key, false);
    world.advance(0.5);
    EXPECT_EQ(beganPoints(from), c.touched);
  }
}

TEST_F(VMKeyPanelsTest, AnotherDirectionPickedOnThePanelTurnsTheSwipeInTheGame) {
  openEditorWith(inPlayLayout(R"({"9": {"keyType": "swipeMode", "swipeMode": {"start_x": 300, "start_y": 200,
      "angle": 90, "speed": 20, "length": 100}}})"));
  pressKeyboardSettingsKey();
  const auto swipe = [&] {
    const std::size_t from = game.events().size();
    key(9, true);
    world.advance(1.0);
    key(9, false);
    world.advance(0.5);
    const auto moves = lastOf(seen(from), "moved");
    return moves.empty() ? std::string() : moves.back();
  };
  EXPECT_EQ(swipe(), "moved 300,100") << "up";
  changeOnPanel("VMKeySwipeView", {pickSegment("directionSegment", 0)});
  EXPECT_EQ(swipe(), "moved 400,200") << "right";
}

TEST_F(VMKeyPanelsTest, ALargerSkillRadiusSetOnThePanelAimsTheSkillFurtherInTheGame) {
  openEditorWith(inPlayLayout(
      R"({"10": {"keyType": "moba", "moba": {"x_touchDown": 500, "y_touchDown": 250, "x_rotationCenter": 500, "y_rotationCenter": 250,
      "r": 100, "controller": "0", "showR": 1}}})"));
  pressKeyboardSettingsKey();
  const auto aimRight = [&] {
    const std::size_t from = game.events().size();
    key(10, true);
    stick(0, 1, 0);
    world.advance(1.0);
    const auto moves = lastOf(seen(from), "moved");
    stick(0, 0, 0);
    key(10, false);
    world.advance(0.5);
    return moves.empty() ? std::string() : moves.back();
  };
  EXPECT_EQ(aimRight(), "moved 600,250");
  changeOnPanel("VMKeyMobaView", std::vector<PanelStep>(10, tapPlus("rSlider")));
  EXPECT_EQ(aimRight(), "moved 610,250");
}

TEST_F(VMKeyPanelsTest, AFasterFreeLookSpeedSetOnThePanelTurnsTheViewFurtherInTheGame) {
  openEditorWith(inPlayLayout(R"({"11": {"keyType": "fpsView", "fpsView": {"x": 400, "y": 150, "v": 2,
      "controller": "1", "mode": "0", "r": 80}}})"));
  pressKeyboardSettingsKey();
  const auto lookRight = [&] {
    const std::size_t from = game.events().size();
    key(11, true);
    world.advance(0.3);
    stick(1, 1, 0);
    world.advance(0.2);
    const auto moves = lastOf(seen(from), "moved");
    stick(1, 0, 0);
    key(11, false);
    world.advance(0.5);
    return moves;
  };
  const auto before = lookRight();
  changeOnPanel("VMKeyFPSViewView", {tapPlus("vSlider"), tapPlus("vSlider")});
  const auto after = lookRight();
  // The view touch steps by the speed at every tick while the stick is held.
  ASSERT_GE(before.size(), 2u);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(before[0], "moved 402,150");
  EXPECT_EQ(after[0], "moved 404,150") << "speed 2 raised to 4";
  EXPECT_EQ(after.size(), before.size());
}

// The map key's finger pans by the speed at every tick while its stick is
// held over; the panel's input choice says which stick that is.
TEST_F(VMKeyPanelsTest, AFasterMapSpeedAndAnotherStickSetOnThePanelChangeHowTheMapPansInTheGame) {
  openEditorWith(inPlayLayout(R"({"12": {"keyType": "smobaMap", "smobaMap": {"x": 150, "y": 300, "v": 1,
      "controller": "1"}}})"));
  pressKeyboardSettingsKey();
  const auto panRight = [&](std::int64_t stickId) {
    const std::size_t from = game.events().size();
    key(12, true);
    stick(stickId, 1, 0);
    world.advance(0.1);
    stick(stickId, 0, 0);
    key(12, false);
    world.advance(0.5);
    return seen(from);
  };
  // Six ticks of 16 ms while the stick is over, each `step` points right.
  const auto panned = [](long step) {
    std::vector<std::string> lines = {"began 150,300"};
    for (long tick = 1; tick <= 6; ++tick) lines.push_back(plat::format("moved %ld,300", {150 + step * tick}));
    lines.push_back(plat::format("ended %ld,300", {150 + step * 6}));
    return lines;
  };
  EXPECT_EQ(panRight(1), panned(1));
  changeOnPanel("VMKeySmobaMapView", {tapPlus("vSlider"), tapPlus("vSlider")});
  EXPECT_EQ(panRight(1), panned(3)) << "speed 1 raised to 3";
  changeOnPanel("VMKeySmobaMapView", {pickSegment("controllerSegment", 0)});
  EXPECT_EQ(panRight(1), (std::vector<std::string>{"began 150,300", "ended 150,300"}))
      << "the right stick no longer pans";
  EXPECT_EQ(panRight(0), panned(3)) << "the left stick, picked on the panel, does";
}

// ---- The inputs offered by device kind ----

namespace {
struct ControllerOptionsCase {
  const char* kind;  // "lastKind" of the usage record; "" for none yet
  const char* entry;
  std::vector<std::string> titles;
  long selected;
};
}  // namespace

TEST_F(VMKeyPanelsTest, TheInputsFollowTheDeviceKindOfTheLastLayoutAndACodeWithoutAnOptionSelectsNone) {
  const char* moba =
      R"({"keyType": "moba", "moba": {"x_touchDown": 1, "y_touchDown": 2, "r": 90, "controller": "%@"}})";
  const char* twoInputs =
      R"({"keyType": "moba2controller", "moba2controller": {"x_touchDown": 1, "y_touchDown": 2, "r": 90,
          "host_controller": "0", "slave_controller": "%@"}})";
  const char* look = R"({"keyType": "fpsView", "fpsView": {"x": 1, "y": 2, "v": 1, "controller": "%@"}})";
  const char* map = R"({"keyType": "smobaMap", "smobaMap": {"x": 1, "y": 2, "v": 1, "controller": "%@"}})";
  const std::vector<std::string> sticks = {"左摇杆", "右摇杆"}, stickAndPad = {"左摇杆", "触摸板"}, mouse = {"鼠标"};
  const std::vector<std::string> sticksAndBoth = {"左摇杆", "右摇杆", "左摇杆+右摇杆"};
  const std::vector<std::string> padAndBoth = {"左摇杆", "触摸板", "左摇杆+触摸板"};
  const std::vector<std::pair<ControllerOptionsCase, const char*>> cases = {
      {{"0", twoInputs, sticksAndBoth, 2}, "1"},
      {{"5", moba, sticksAndBoth, 1}, "1"},
      {{"4", moba, sticksAndBoth, 0}, "0"},
      {{"1", moba, mouse, -1}, "1"},
      {{"2", moba, mouse, 0}, "2"},
      {{"3", twoInputs, padAndBoth, 2}, "3"},
      {{"", moba, {}, -1}, "1"},
      {{"0", look, sticks, 0}, "2"},
      {{"3", look, stickAndPad, 1}, "3"},
      {{"1", look, mouse, -1}, "3"},
      {{"2", map, mouse, 0}, "0"},
      {{"3", map, stickAndPad, 1}, "1"},
      {{"9", map, {}, -1}, "1"},
  };
  Json keys = Json::object();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Json entry = Json::parse(plat::format(cases[i].first.entry, {std::string(cases[i].second)}));
    // Each button at a place of its own, clear of the tool bar.
    Json& parameters = entry[entry["keyType"].get<std::string>()];
    const bool skill = parameters.contains("x_touchDown");
    parameters[skill ? "x_touchDown" : "x"] = 300 + 70 * static_cast<double>(i % 6);
    parameters[skill ? "y_touchDown" : "y"] = 160 + 70 * static_cast<double>(i / 6);
    keys[std::to_string(30 + i)] = entry;
  }
  openEditorWith({{"info", {{"name", "面板"}, {"type", "1"}, {"kind", "0"}}}, {"data", {{"keysConfig", keys}}}});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ControllerOptionsCase& c = cases[i].first;
    SCOPED_TRACE(plat::format("kind \"%@\", %@ code %@",
                              {std::string(c.kind), std::string(c.entry).substr(13, 8), std::string(cases[i].second)}));
    setLastKind(c.kind);
    ASSERT_NE(openPanelOf(itemOnKey(std::to_string(30 + i))), nullptr);
    auto segment = panel->outlet<plat::SegmentedControl>("controllerSegment");
    std::vector<std::string> titles;
    for (std::size_t s = 0; s < segment->numberOfSegments(); ++s) titles.push_back(segment->titleForSegmentAtIndex(s));
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(segment->selectedSegmentIndex(), c.selected);
    // Back to the pad's kind before the screen closes and stores the layout.
    setLastKind("0");
  }
}

TEST_F(VMKeyPanelsTest, TheTouchpadPadsCombinedSkillInputMakesATwoInputKeyAndASingleInputMakesItPlainAgain) {
  openEditorWith(inPlayLayout(R"({"10": {"keyType": "moba", "moba": {"x_touchDown": 500, "y_touchDown": 250,
      "r": 100, "controller": "0"}}})"));
  setLastKind("3");
  ASSERT_NE(openPanelOf(itemOf(keyPanelCases()[10])), nullptr);
  auto item = std::dynamic_pointer_cast<VMKeyMobaItem>(panel->touchItem());
  perform(pickSegment("controllerSegment", 2));  // 左摇杆+触摸板
  EXPECT_EQ(item->controller(), "5");
  EXPECT_EQ(item->keyType(), "moba2controller");
  EXPECT_EQ(item->host_controller(), "0");
  EXPECT_EQ(item->slave_controller(), "3");
  perform(pickSegment("controllerSegment", 1));  // 触摸板
  EXPECT_EQ(item->controller(), "3");
  EXPECT_EQ(item->keyType(), "moba");
  EXPECT_EQ(item->slave_controller(), "3") << "kept in the item";
  setLastKind("0");
  closeDetail();
  const Json& entry = VMTouchDataManager::sharedManager()->currentDataDict()["data"]["keysConfig"]["10"];
  EXPECT_EQ(entry["moba"]["controller"], "3");
  EXPECT_FALSE(entry["moba"].contains("slave_controller")) << "a one-input entry does not carry it";
}

TEST_F(VMKeyPanelsTest, TheFreeLookSpeedStepsInThousandthsForTheMouseAndStaysPutWithoutADeviceKind) {
  openEditorWith(inPlayLayout(R"({"11": {"keyType": "fpsView", "fpsView": {"x": 400, "y": 150, "v": 1,
      "controller": "2", "mode": "0", "r": 80}}})"));
  const auto speedAfterPlus = [&](const char* kind) {
    setLastKind(kind);
    openPanelOf(itemOf(keyPanelCases()[11]));
    auto slider = panel->outlet<plat::Slider>("vSlider");
    auto label = panel->outlet<plat::Label>("vValueLabel");
    std::string shown = plat::format("%@..%@ ", {slider->minimumValue(), slider->maximumValue()}) + label->text();
    perform(tapPlus("vSlider"));
    auto item = std::dynamic_pointer_cast<VMKeyFPSViewItem>(panel->touchItem());
    setLastKind("0");
    return shown + " -> " + label->text() + plat::format(" item %.3f", {item->fpsViewV()});
  };
  EXPECT_EQ(speedAfterPlus("1"), "0.001..2 1.000 -> 1.001 item 1.001");
  EXPECT_EQ(speedAfterPlus("0"), "1..20 1 -> 2 item 2.001") << "the item's speed as left by the mouse's plus";
  // No layout used yet: the nib's bounds, no label, and plus writes the
  // slider's unmoved value.
  EXPECT_EQ(speedAfterPlus(""), "1..20  ->  item 1.000");
}

// ---- Previews ----

TEST_F(VMKeyPanelsTest, HoldingTheSwipeLengthDrawsTheLineInTheItemsDirectionWhileTheHostTurnsTransparent) {
  openEditorWith(keyPanelLayout(keyPanelCases()[8]));  // the swipe key, up
  ASSERT_NE(openPanelOf(itemOf(keyPanelCases()[8])), nullptr);
  std::vector<bool> host;
  panel->setRChangedBlock([&](bool shown) { host.push_back(shown); });
  auto slider = panel->outlet<plat::Slider>("rSlider");
  bringIntoView(*slider);
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.05);
  fingers.move(finger, {thumb.x + 30, thumb.y});
  auto preview = panel->rIndicatorView();
  EXPECT_EQ(preview->shape(), VMRangeIndicatorView::AngledLine);
  EXPECT_NE(preview->superview(), nullptr);
  EXPECT_EQ(host, std::vector<bool>{false});
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr);
  EXPECT_EQ(host, (std::vector<bool>{false, true}));
  auto item = std::dynamic_pointer_cast<VMKeySwipeItem>(panel->touchItem());
  EXPECT_GT(item->len(), 120);
  EXPECT_EQ(item->dottedCircleR(), item->len());
}

// The line a swipe panel previews while its length slider is held leaves
// the item's point in the item's direction, the one stored or the one just
// picked (segment i is i × 45 degrees).
struct SwipePreview {
  const char* name;
  const char* panel;
  std::vector<PanelStep> picks;
  Point start;  // of the panel's case, 120 points long
  double degrees;
};

class VMSwipePreviewTest : public VMKeyPanelsTest, public ::testing::WithParamInterface<SwipePreview> {};

TEST_P(VMSwipePreviewTest, TheHeldLengthSliderDrawsTheLineInTheItemsDirection) {
  const SwipePreview& c = GetParam();
  openEditorWith(keyPanelLayout(keyPanelCase(c.panel)));
  ASSERT_NE(openPanelOf(itemOf(keyPanelCase(c.panel))), nullptr);
  for (const PanelStep& step : c.picks) perform(step);
  auto slider = panel->outlet<plat::Slider>("rSlider");
  bringIntoView(*slider);
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.2);
  auto preview = panel->rIndicatorView();
  ASSERT_NE(preview->drawView(), nullptr);
  ASSERT_EQ(preview->drawView()->paths().size(), 1u);
  const auto& line = preview->drawView()->paths()[0].elements();
  ASSERT_EQ(line.size(), 2u);
  const double turn = c.degrees * std::numbers::pi / 180;
  // Screen y grows downwards; the drawing's half turn is 3.14, a fraction of
  // a point off at this length.
  EXPECT_EQ(line[0].point, c.start);
  EXPECT_NEAR(line[1].point.x, c.start.x + 120 * std::cos(turn), 0.5);
  EXPECT_NEAR(line[1].point.y, c.start.y - 120 * std::sin(turn), 0.5);
  fingers.up(finger);
  world.runUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    BothSwipePanels, VMSwipePreviewTest,
    ::testing::Values(
        SwipePreview{"KeyStoredUp", "VMKeySwipeView", {}, {400, 160}, 90},
        SwipePreview{"KeyPickedDown", "VMKeySwipeView", {pickSegment("directionSegment", 6)}, {400, 160}, 270},
        SwipePreview{"WheelStoredUpRight", "VMMouseScrollModeView", {}, {400, 300}, 45},
        SwipePreview{
            "WheelPickedUpLeft", "VMMouseScrollModeView", {pickSegment("directionSegment", 3)}, {400, 300}, 135}),
    [](const auto& c) { return std::string(c.param.name); });

// The free-look key's bounded mode draws the key's range round its button in
// the editor, the free mode none; the radius stays as it was.
TEST_F(VMKeyPanelsTest, PickingTheFreeLookKeysBoundedModeShowsItsDottedCircleAndFreeModeHidesIt) {
  const KeyPanelCase& c = keyPanelCase("VMKeyFPSViewView");  // free, radius 80
  openEditorWith(keyPanelLayout(c));
  ASSERT_NE(openPanelOf(itemOf(c)), nullptr);
  auto item = std::dynamic_pointer_cast<VMKeyFPSViewItem>(panel->touchItem());
  ASSERT_NE(item, nullptr);
  const auto looks = [&] { return plat::format("circle %d, radius %@", {item->showDottedCircle(), item->fpsViewR()}); };
  std::vector<std::string> seenLooks{looks()};
  perform(pickSegment("modeSegment", 1));
  seenLooks.push_back(looks());
  perform(pickSegment("modeSegment", 0));
  seenLooks.push_back(looks());
  EXPECT_EQ(seenLooks, (std::vector<std::string>{"circle 0, radius 80", "circle 1, radius 80", "circle 0, radius 80"}));
}

namespace {
// The right stick turns the view at (250, 200); the fire key R3 (13) moves
// the view touch to (600, 250) within its radius while held.
Json viewStickLayout(const char* keys, double v) {
  Json layout = inPlayLayout(keys);
  layout["data"]["joySticksConfig"] = Json::parse(R"({"1": {"joyStickType": "fps", "fps": {"x": 250, "y": 200,
      "r": 90, "v": 1, "fireKeyId": "13", "fire_x": 600, "fire_y": 250, "fire_r": 60, "mode": "0",
      "aimModeKey": "-1", "aimModeV": 0.5, "autoRetouchMode": "0", "retouchDelayTime": 20}}})");
  layout["data"]["joySticksConfig"]["1"]["fps"]["v"] = v;
  return layout;
}
}  // namespace

TEST_F(VMKeyPanelsTest, TheReTouchSwitchedOnOnThePanelPutsTheViewTouchBackAfterTheTwoPointKey) {
  openEditorWith(viewStickLayout(R"({"8": {"keyType": "twoPoint", "twoPoint": {"down_x": 700, "down_y": 230,
      "up_x": 760, "up_y": 290}}})",
                                 1.25));
  pressKeyboardSettingsKey();
  const auto clickWhileTurning = [&] {
    stick(1, 0.5, 0);
    world.advance(0.2);
    const std::size_t from = game.events().size();
    key(8, true);
    world.advance(0.2);
    key(8, false);
    world.advance(0.5);
    const auto began = lastOf(seen(from), "began");
    stick(1, 0, 0);
    world.advance(0.5);
    return began;
  };
  EXPECT_EQ(clickWhileTurning(), (std::vector<std::string>{"began 700,230", "began 760,290"}));
  changeOnPanel("VMKeyTwoPointView", {pickSegment("retouchSegment", 1)});
  EXPECT_EQ(clickWhileTurning(), (std::vector<std::string>{"began 700,230", "began 760,290", "began 250,200"}))
      << "the view touch put back where the view control starts";
}

// The view controls keep the fire key's radius as their "fire_r": in the
// bounded mode it bounds the view touch while the fire key is held, which the
// simulator's run plays (tests/tools/vmhelper-sim/KeyPanelsSimTest.cpp); here
// the layout handed over shows that the radius reached them.
TEST_F(VMKeyPanelsTest, ALargerFireRadiusSetOnThePanelReachesTheViewControlThatFiresWithTheKey) {
  openEditorWith(
      viewStickLayout(R"({"13": {"keyType": "fire", "fire": {"x": 600, "y": 250, "r": 60, "showR": 1}}})", 10));
  pressKeyboardSettingsKey();
  changeOnPanel("VMKeyFireView", std::vector<PanelStep>(10, tapPlus("rSlider")));
  const Json& data = VMTouchDataManager::sharedManager()->currentDataDict()["data"];
  EXPECT_EQ(data["keysConfig"]["13"]["fire"]["r"], 70);
  EXPECT_EQ(data["joySticksConfig"]["1"]["fps"]["fire_r"], 70);
  EXPECT_EQ(data["joySticksConfig"]["1"]["fps"]["fireKeyId"], "13");
}
