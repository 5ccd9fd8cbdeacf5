// The six stick panels (d-pad, movement stick, view control by stick, mouse
// and touchpad, touchpad stick) worked as the player works them in the open
// editor: fingers move their sliders, tap their buttons, segments and
// switches, and the pad's keys, through learn-by-press, fill their slots.
// A tap on the item's button opens its detail screen with the panel. Each
// row of the table, on the phone the layouts are drawn for and on the
// smallest landscape one, changes one control or slot, checks that the panel
// fits its column, goes back (the editor stores the layout), checks the
// stored layout, then closes and opens the editor again, which reads the
// layout anew, and checks that the item's panel shows what it showed before.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTimeline.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseViewItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/panels/VMPanelView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/render/Renderer.h"
#include "sim/devices/SimGamepad.h"
#include "support/EditorInGame.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"

using plat::Json;
using plat::Point;

namespace {

const std::filesystem::path kStickPanelPictures = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/panels/pictures";

// The panels, each with its item alone in a layout of the pad that drives
// it: the Vex for the sticks, the d-pad and the mouse, the Dusk (device kind
// "3") for the touchpad.
enum class StickPanel { Dpad, Stick, StickView, Mouse, PadStick, PadMouse };

struct StickPanelSetup {
  const char* name;
  const char* section;  // of the item whose button opens the panel
  const char* entry;    // the item's entry in the stored layout's data
  sim::GamepadModel pad;
  const char* kind;
  Json data;
};

Json moveKeys() {
  return {{"slowModeKeyId", "-1"},    {"lockSlowModeKeyId", "-1"}, {"slowFactor", 0.5}, {"runModeKeyId", "-1"},
          {"lockRunModeKeyId", "-1"}, {"autoRunKeyId", "-1"},      {"runFactor", 1}};
}
Json withMoveKeys(Json parameters) {
  const Json keys = moveKeys();
  for (const auto& [key, value] : keys.items()) parameters[key] = value;
  return parameters;
}

StickPanelSetup setupOf(StickPanel panel) {
  switch (panel) {
    case StickPanel::Dpad:
      return {"dpad",
              "dpadsConfig",
              "/dpadsConfig/0/normal",
              sim::GamepadModel::Vex,
              "0",
              {{"dpadsConfig",
                {{{"dpadType", "normal"},
                  {"normal", withMoveKeys({{"x", 150},
                                           {"y", 250},
                                           {"r", 60},
                                           {"up", 0},
                                           {"down", 1},
                                           {"left", 2},
                                           {"right", 3},
                                           {"detail", ""}})}}}}}};
    case StickPanel::Stick:
      return {"stick",
              "joySticksConfig",
              "/joySticksConfig/0/normal",
              sim::GamepadModel::Vex,
              "0",
              {{"joySticksConfig",
                {{"0",
                  {{"joyStickType", "normal"},
                   {"normal", withMoveKeys({{"x", 150}, {"y", 250}, {"r", 60}, {"detail", ""}})}}}}}}};
    case StickPanel::StickView:
      return {"stickView",
              "joySticksConfig",
              "/joySticksConfig/1/fps",
              sim::GamepadModel::Vex,
              "0",
              {{"joySticksConfig",
                {{"1",
                  {{"joyStickType", "fps"},
                   {"fps",
                    {{"x", 600},
                     {"y", 200},
                     {"r", 90},
                     {"v", 1},
                     {"fireKeyId", "-1"},
                     {"mode", "0"},
                     {"aimModeKey", "-1"},
                     {"aimModeV", 0.5},
                     {"autoRetouchMode", "0"},
                     {"detail", ""}}}}}}}}};
    case StickPanel::Mouse:
      return {"mouse",
              "mouseConfig",
              "/mouseConfig/mouseXY",
              sim::GamepadModel::Vex,
              "0",
              {{"mouseConfig",
                {{"mouseXY",
                  {{"switchModeKey", "27"},
                   {"switchMode2Key", "-1"},
                   {"normalMouse", {{"v", 2}, {"clickKeyId", 25}}},
                   {"specialMouse",
                    {{"specialMode", "fps"},
                     {"fps",
                      {{"x", 600},
                       {"y", 200},
                       {"r", 90},
                       {"v", 1},
                       {"fireKeyId", "-1"},
                       {"mode", "0"},
                       {"aimModeKey", "-1"},
                       {"aimModeV", 0.5},
                       {"autoRetouchMode", "0"},
                       {"scrollMode", {{"direction", "v"}, {"speed", 20}}}}}}}}}}}}};
    case StickPanel::PadStick:
      return {
          "padStick",
          "touchpadConfig",
          "/touchpadConfig/normal",
          sim::GamepadModel::Dusk,
          "3",
          {{"touchpadConfig",
            {{"mode", "normal"},
             {"normal",
              {{"x", 150}, {"y", 250}, {"r", 60}, {"modeSwitchKey", 14}, {"mouseClickKey", 12}, {"mouse_v", 1}}}}}}};
    case StickPanel::PadMouse:
      return {"padMouse",
              "touchpadConfig",
              "/touchpadConfig/fps",
              sim::GamepadModel::Dusk,
              "3",
              {{"touchpadConfig",
                {{"mode", "fps"},
                 {"fps",
                  {{"x", 600},
                   {"y", 200},
                   {"r", 90},
                   {"v", 1},
                   {"fireKeyId", "-1"},
                   {"mode", "0"},
                   {"aimModeKey", "-1"},
                   {"aimModeV", 0.5},
                   {"autoRetouchMode", "0"},
                   {"modeSwitchKey", 14},
                   {"mouseClickKey", 12},
                   {"mouse_v", 1}}}}}}};
  }
  return {};
}

// A value the stored entry holds at a pointer below the item's entry; a
// number as the 32-bit float the panel stores; null: the value of the
// slider the row dragged.
struct StoredValue {
  const char* pointer;
  Json value;
};

struct PanelEdit {
  const char* name;
  StickPanel panel;
  std::vector<PanelStep> steps;
  std::vector<StoredValue> stored;
  // What the reopened panel shows otherwise: the aim coefficient reads the
  // literal "0.5" until a filling finds an aim key, then its value.
  std::vector<std::pair<std::string, std::string>> reopenedLooks = {};
};
const std::vector<std::pair<std::string, std::string>> kAimValueShownOnceAKeyIsSet = {{"label 0.5", "label 0.50"}};

// Every control and slot of every panel, once; the table runs on both
// phones.
const std::vector<PanelEdit> kPanelEdits = {
    // The d-pad.
    {"DpadRadiusPlus", StickPanel::Dpad, {tapPlus("rSlider")}, {{"/r", 61}}},
    {"DpadRadiusMinus", StickPanel::Dpad, {tapMinus("rSlider")}, {{"/r", 59}}},
    {"DpadRadiusDragged", StickPanel::Dpad, {dragThumb("rSlider", 60)}, {{"/r", nullptr}}},
    {"DpadSlowHoldKey",
     StickPanel::Dpad,
     {flipSwitch("slowSwitch"), captureKey("slowButton1", 6)},
     {{"/slowModeKeyId", "6"}}},
    {"DpadSlowLockKey",
     StickPanel::Dpad,
     {flipSwitch("slowSwitch"), captureKey("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"DpadRunHoldKey",
     StickPanel::Dpad,
     {flipSwitch("runSwitch"), captureKey("runButton1", 8)},
     {{"/runModeKeyId", "8"}}},
    {"DpadRunLockKey",
     StickPanel::Dpad,
     {flipSwitch("runSwitch"), captureKey("runButton2", 9)},
     {{"/lockRunModeKeyId", "9"}}},
    {"DpadAutoRunKey",
     StickPanel::Dpad,
     {flipSwitch("runSwitch"), captureKey("runButton3", 11)},
     {{"/autoRunKeyId", "11"}}},
    {"DpadSlowSwitchedOff",
     StickPanel::Dpad,
     {flipSwitch("slowSwitch"), captureKey("slowButton1", 6), captureKey("slowButton2", 7), flipSwitch("slowSwitch")},
     {{"/slowModeKeyId", "-1"}, {"/lockSlowModeKeyId", "-1"}}},
    {"DpadRunSwitchedOff",
     StickPanel::Dpad,
     {flipSwitch("runSwitch"), captureKey("runButton3", 8), flipSwitch("runSwitch")},
     {{"/autoRunKeyId", "-1"}}},
    {"DpadUpKey", StickPanel::Dpad, {captureKey("upButton", 6)}, {{"/up", 6}}},
    {"DpadDownKey", StickPanel::Dpad, {captureKey("downButton", 7)}, {{"/down", 7}}},
    {"DpadLeftKey", StickPanel::Dpad, {captureKey("leftButton", 8)}, {{"/left", 8}}},
    {"DpadRightKey", StickPanel::Dpad, {captureKey("rightButton", 9)}, {{"/right", 9}}},
    // The movement stick.
    {"StickRadiusPlus", StickPanel::Stick, {tapPlus("rSlider")}, {{"/r", 61}}},
    {"StickRadiusDragged", StickPanel::Stick, {dragThumb("rSlider", -40)}, {{"/r", nullptr}}},
    {"StickSlowHoldKey",
     StickPanel::Stick,
     {flipSwitch("slowSwitch"), captureKey("slowButton1", 6)},
     {{"/slowModeKeyId", "6"}}},
    {"StickSlowLockKey",
     StickPanel::Stick,
     {flipSwitch("slowSwitch"), captureKey("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"StickRunHoldKey",
     StickPanel::Stick,
     {flipSwitch("runSwitch"), captureKey("runButton1", 8)},
     {{"/runModeKeyId", "8"}}},
    {"StickRunLockKey",
     StickPanel::Stick,
     {flipSwitch("runSwitch"), captureKey("runButton2", 9)},
     {{"/lockRunModeKeyId", "9"}}},
    {"StickAutoRunKey",
     StickPanel::Stick,
     {flipSwitch("runSwitch"), captureKey("runButton3", 11)},
     {{"/autoRunKeyId", "11"}}},
    {"StickRunSwitchedOff",
     StickPanel::Stick,
     {flipSwitch("runSwitch"), captureKey("runButton1", 8), captureKey("runButton2", 9), flipSwitch("runSwitch")},
     {{"/runModeKeyId", "-1"}, {"/lockRunModeKeyId", "-1"}}},
    // The stick's view control.
    {"StickViewRadiusMinus", StickPanel::StickView, {tapMinus("rSlider")}, {{"/r", 89}}},
    {"StickViewMode", StickPanel::StickView, {pickSegment("modeSegment", 2)}, {{"/mode", "2"}}},
    {"StickViewSpeed", StickPanel::StickView, {tapPlus("vSlider")}, {{"/v", 1.01}}},
    {"StickViewAimKey",
     StickPanel::StickView,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6)},
     {{"/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"StickViewAimCoefficient",
     StickPanel::StickView,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), tapMinus("aimSlider")},
     {{"/aimModeV", 0.49}}},
    {"StickViewAimSwitchedOff",
     StickPanel::StickView,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), tapPlus("aimSlider"), flipSwitch("aimSwitch")},
     {{"/aimModeKey", "-1"}, {"/aimModeV", 0.5}}},
    // The mouse's view control.
    {"MouseRadiusPlus", StickPanel::Mouse, {tapPlus("rSlider")}, {{"/specialMouse/fps/r", 91}}},
    {"MouseSwitchKey", StickPanel::Mouse, {captureKey("switchModeKeyButton", 6)}, {{"/switchModeKey", "6"}}},
    {"MouseSecondSwitchKey", StickPanel::Mouse, {captureKey("switchMode2KeyButton", 7)}, {{"/switchMode2Key", "7"}}},
    {"MouseWheelOff",
     StickPanel::Mouse,
     {pickSegment("canScrollSegment", 0)},
     {{"/specialMouse/fps/scrollMode", Json::object()}}},
    {"MouseWheelHorizontal",
     StickPanel::Mouse,
     {pickSegment("directionSegment", 1)},
     {{"/specialMouse/fps/scrollMode/direction", "h"}}},
    {"MouseWheelSpeed", StickPanel::Mouse, {tapPlus("speedSlider")}, {{"/specialMouse/fps/scrollMode/speed", 21}}},
    {"MouseMode", StickPanel::Mouse, {pickSegment("modeSegment", 2)}, {{"/specialMouse/fps/mode", "2"}}},
    {"MouseViewSpeed", StickPanel::Mouse, {tapMinus("vSlider")}, {{"/specialMouse/fps/v", 0.999}}},
    {"MousePointerSpeed", StickPanel::Mouse, {tapPlus("mvSlider")}, {{"/normalMouse/v", 2.01}}},
    {"MouseAimKey",
     StickPanel::Mouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6)},
     {{"/specialMouse/fps/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"MouseAimCoefficient",
     StickPanel::Mouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), tapPlus("aimSlider")},
     {{"/specialMouse/fps/aimModeV", 0.51}}},
    {"MouseAimSwitchedOff",
     StickPanel::Mouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), flipSwitch("aimSwitch")},
     {{"/specialMouse/fps/aimModeKey", "-1"}}},
    // The touchpad stick.
    {"PadStickRadiusPlus", StickPanel::PadStick, {tapPlus("rSlider")}, {{"/r", 61}}},
    {"PadStickPointerSpeed", StickPanel::PadStick, {tapPlus("mvSlider"), tapPlus("mvSlider")}, {{"/mouse_v", 1.02}}},
    {"PadStickSlowHoldKey",
     StickPanel::PadStick,
     {flipSwitch("slowSwitch"), captureKey("slowButton1", 6)},
     {{"/slowModeKeyId", "6"}}},
    {"PadStickSlowLockKey",
     StickPanel::PadStick,
     {flipSwitch("slowSwitch"), captureKey("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"PadStickRunHoldKey",
     StickPanel::PadStick,
     {flipSwitch("runSwitch"), captureKey("runButton1", 4)},
     {{"/runModeKeyId", "4"}}},
    {"PadStickRunLockKey",
     StickPanel::PadStick,
     {flipSwitch("runSwitch"), captureKey("runButton2", 5)},
     {{"/lockRunModeKeyId", "5"}}},
    {"PadStickSlowSwitchedOff",
     StickPanel::PadStick,
     {flipSwitch("slowSwitch"), captureKey("slowButton2", 7), flipSwitch("slowSwitch")},
     {{"/lockSlowModeKeyId", "-1"}}},
    {"PadStickRunSwitchedOff",
     StickPanel::PadStick,
     {flipSwitch("runSwitch"), captureKey("runButton1", 4), flipSwitch("runSwitch")},
     {{"/runModeKeyId", "-1"}}},
    // The touchpad's view control.
    {"PadMouseRadiusMinus", StickPanel::PadMouse, {tapMinus("rSlider")}, {{"/r", 89}}},
    {"PadMouseMode", StickPanel::PadMouse, {pickSegment("modeSegment", 1)}, {{"/mode", "1"}}},
    {"PadMouseViewSpeed", StickPanel::PadMouse, {tapPlus("vSlider")}, {{"/v", 1.001}}},
    {"PadMousePointerSpeed", StickPanel::PadMouse, {tapMinus("mvSlider")}, {{"/mouse_v", 0.99}}},
    {"PadMouseAimKey",
     StickPanel::PadMouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6)},
     {{"/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"PadMouseAimCoefficient",
     StickPanel::PadMouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), tapPlus("aimSlider")},
     {{"/aimModeV", 0.51}}},
    {"PadMouseAimSwitchedOff",
     StickPanel::PadMouse,
     {flipSwitch("aimSwitch"), captureKey("aimButton", 6), tapMinus("aimSlider"), flipSwitch("aimSwitch")},
     {{"/aimModeKey", "-1"}, {"/aimModeV", 0.5}}},
};

// The panel's picture: its name, with the screen's size when it is not the
// one the layouts are drawn for.
std::string pictureName(const std::pair<StickPanel, plat::Size>& which) {
  return onScreenName(std::string(setupOf(which.first).name) + "-panel", which.second);
}

void PrintTo(const PanelEdit& edit, std::ostream* out) { *out << edit.name; }

}  // namespace

// The default game, the item's pad connected with the panel's layout as its
// user layout, and the editor open on the touch editor.
class VMStickPanelsTest : public EditorInGameTest {
 protected:
  explicit VMStickPanelsTest(plat::WorldOptions options = {}) : EditorInGameTest(std::move(options)) {}

  void launch(StickPanel which) {
    setup = setupOf(which);
    launchWith({{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}},
                {"data", placedOn(setup.data, plat::Screen::mainScreen()->bounds().size)}},
               sim::SimGamepad::make(setup.pad));
  }
  // The touchpad pad's first editor shows how its pad maps; it is read and closed.
  void openEditor() {
    EditorInGameTest::openEditor();
    if (auto notice = alertShown()) tapAlertButton(*notice, VMTouchViewController::kNoticeButton);
  }
  // With only the window holding the detail screen, as in play, the pad's
  // link drops and comes back: the editor's reload takes the screen away.
  void padGoesAndComesBackUnderTheScreen() {
    panel = nullptr;
    column = nullptr;
    detail = nullptr;
    padGoesAndComesBack();
    if (HasFatalFailure()) return;
    ASSERT_EQ(editor()->presentedViewController(), nullptr) << "the detail screen went with the reload";
  }
  // A tap on the button of the panel's item opens its detail screen, which
  // shows the panel on its right.
  void openPanel() {
    const auto item =
        firstItemWhere([&](const VMDragItem& candidate) { return candidate.configType() == setup.section; });
    ASSERT_NE(item, nullptr) << setup.name;
    ASSERT_NE(openPanelOf(item), nullptr) << setup.name;
  }
  // Back on the detail screen has the editor store the layout; the editor
  // then closes.
  void closeEditor() {
    closeDetail();
    pressStartAndSelect();
  }
  // A finger holds the radius slider's thumb, moved 30 points to the right;
  // answers the finger.
  int holdRadiusSlider() {
    auto slider = panel->outlet<plat::Slider>("rSlider");
    bringIntoView(*slider);
    const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
    const int finger = fingers.down(thumb);
    world.advance(0.2);
    fingers.move(finger, {thumb.x + 30, thumb.y});
    world.runUntilIdle();
    return finger;
  }
  // Whether the detail screen shows (it turns transparent under a preview).
  bool hostShown() const { return detail->view()->alpha() > 0.5; }
  Json storedEntry() const {
    return VMTouchDataManager::sharedManager()->currentDataDict()["data"].at(Json::json_pointer(setup.entry));
  }

  StickPanelSetup setup;
};

// Each row on the phone the layouts are drawn for and on the smallest
// landscape one.
class VMStickPanelEditTest : public VMStickPanelsTest,
                             public ::testing::WithParamInterface<std::tuple<PanelEdit, plat::Size>> {};

TEST_P(VMStickPanelEditTest, TheChangeIsStoredAndTheReopenedPanelShowsIt) {
  const auto& [edit, screen] = GetParam();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  launch(edit.panel);
  openEditor();
  openPanel();
  for (const PanelStep& step : edit.steps) {
    perform(step);
    if (HasFatalFailure()) return;
  }
  expectPanelFitsTheColumn();
  std::vector<std::string> shown = panelLooks(*panel);
  for (const auto& [before, after] : edit.reopenedLooks) std::replace(shown.begin(), shown.end(), before, after);
  closeEditor();

  const Json entry = storedEntry();
  for (const StoredValue& stored : edit.stored) {
    const Json& value = entry.at(Json::json_pointer(stored.pointer));
    if (stored.value.is_null()) {
      ASSERT_NE(dragged, nullptr);
      EXPECT_FLOAT_EQ(value.get<float>(), dragged->value()) << stored.pointer;
    } else if (stored.value.is_number() && value.is_number()) {
      EXPECT_FLOAT_EQ(value.get<float>(), stored.value.get<float>()) << stored.pointer;
    } else {
      EXPECT_EQ(value, stored.value) << stored.pointer;
    }
  }

  // The editor opened again reads the stored layout into new items.
  openEditor();
  openPanel();
  EXPECT_EQ(panelLooks(*panel), shown);
}

INSTANTIATE_TEST_SUITE_P(EveryControl, VMStickPanelEditTest,
                         ::testing::Combine(::testing::ValuesIn(kPanelEdits), ::testing::Values(kDrawnFor, kSmallest)),
                         [](const auto& c) {
                           return onScreenName(std::get<0>(c.param).name, std::get<1>(c.param), '_');
                         });

// ---- In play: what the panels set acts once the editor is closed ----

class VMStickPanelsInPlayTest : public VMStickPanelsTest {
 protected:
  // Where the synthesized finger was last seen, and whether one is down.
  Point lastFinger() const {
    for (auto event = game.events().rbegin(); event != game.events().rend(); ++event)
      if (!event->touches.empty()) return {event->touches.front().x, event->touches.front().y};
    return {-1, -1};
  }
  std::size_t touchesSeen() const { return game.events().size(); }
};

TEST_F(VMStickPanelsInPlayTest, TheDpadsCapturedDirectionAndRunKeyAndItsNewRadiusDriveTheFinger) {
  launch(StickPanel::Dpad);
  openEditor();
  openPanel();
  perform(captureKey("upButton", 6));  // X
  perform(flipSwitch("runSwitch"));
  perform(captureKey("runButton1", 8));  // L1
  perform(tapPlus("rSlider"));
  closeEditor();

  ASSERT_TRUE(pad->key(6, true));
  world.advance(0.5);
  EXPECT_EQ(lastFinger(), (Point{150, 250 - 61})) << "X walks up to the new radius";
  ASSERT_TRUE(pad->key(8, true));
  world.advance(0.5);
  EXPECT_EQ(lastFinger(), (Point{150, 250 - 2 * 61})) << "held with L1 it runs twice as far";
  pad->key(8, false);
  pad->key(6, false);
  world.advance(0.5);
  const std::size_t seen = touchesSeen();
  ASSERT_TRUE(pad->key(0, true));
  world.advance(0.5);
  pad->key(0, false);
  world.advance(0.5);
  EXPECT_EQ(touchesSeen(), seen) << "the pad's own up key no longer drives the d-pad";
}

TEST_F(VMStickPanelsInPlayTest, TheSticksCapturedRunKeyAndItsNewRadiusDriveTheFinger) {
  launch(StickPanel::Stick);
  openEditor();
  openPanel();
  perform(flipSwitch("runSwitch"));
  perform(captureKey("runButton1", 8));
  perform(tapPlus("rSlider"));
  closeEditor();

  ASSERT_TRUE(pad->stick(0, 1, 0));
  world.advance(0.5);
  EXPECT_EQ(lastFinger(), (Point{150 + 61, 250}));
  ASSERT_TRUE(pad->key(8, true));
  world.advance(0.5);
  EXPECT_EQ(lastFinger(), (Point{150 + 2 * 61, 250}));
}

TEST_F(VMStickPanelsInPlayTest, TheTouchpadSticksCapturedSlowKeyAndItsNewRadiusDriveTheFinger) {
  launch(StickPanel::PadStick);
  openEditor();
  openPanel();
  perform(flipSwitch("slowSwitch"));
  perform(captureKey("slowButton1", 8));
  perform(tapPlus("rSlider"));
  closeEditor();

  // Start's release switches the pad from pointer to stick.
  ASSERT_TRUE(pad->key(14, true));
  ASSERT_TRUE(pad->key(14, false));
  world.advance(0.1);
  // The pad's right edge: the finger walks the new radius to the right
  // (the pad reports its middle row a little off 0, so only x is exact).
  ASSERT_TRUE(pad->padPoint(1, 0, sim::SimGamepad::Contact::Begin));
  world.advance(0.5);
  EXPECT_FLOAT_EQ(static_cast<float>(lastFinger().x), 150 + 61);
  ASSERT_TRUE(pad->key(8, true));
  world.advance(0.5);
  EXPECT_FLOAT_EQ(static_cast<float>(lastFinger().x), 150 + 0.1f * 61) << "held L1 walks at a tenth of it";
  ASSERT_TRUE(pad->key(8, false));
  world.advance(0.5);
  EXPECT_FLOAT_EQ(static_cast<float>(lastFinger().x), 150 + 61) << "and the whole radius again once let go";
}

// Start is the touchpad's mode key and half of the pad's editor keys: held
// while they close the editor, its release comes to the new layout, which
// never saw it pressed, and must not switch the mode the layout starts in.
struct TouchpadStart {
  StickPanel panel;
  std::size_t fingersInStartingMode;  // the stick's pointer mode: none; the view mode: the view finger
};

class VMTouchpadModeKeyTest : public VMStickPanelsInPlayTest, public ::testing::WithParamInterface<TouchpadStart> {};

TEST_P(VMTouchpadModeKeyTest, StartLetGoLateAfterClosingTheEditorLeavesTheTouchpadInItsStartingMode) {
  const TouchpadStart c = GetParam();
  launch(c.panel);
  openEditor();
  ASSERT_TRUE(pad->key(14, true));
  ASSERT_TRUE(pad->key(15, true));
  world.advance(0.6);  // well past the new layout's wait
  ASSERT_TRUE(pad->key(15, false));
  ASSERT_TRUE(pad->key(14, false));
  world.advance(0.5);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
  ASSERT_TRUE(pad->padPoint(1, 0, sim::SimGamepad::Contact::Begin));
  world.advance(0.5);
  EXPECT_EQ(game.touchesDownCount(), c.fingersInStartingMode);
  ASSERT_TRUE(pad->padPoint(1, 0, sim::SimGamepad::Contact::End));
  world.advance(0.5);

  // A press of its own still switches it.
  ASSERT_TRUE(pad->key(14, true));
  ASSERT_TRUE(pad->key(14, false));
  world.advance(0.5);
  ASSERT_TRUE(pad->padPoint(1, 0, sim::SimGamepad::Contact::Begin));
  world.advance(0.5);
  EXPECT_EQ(game.touchesDownCount(), 1 - c.fingersInStartingMode);
}

INSTANTIATE_TEST_SUITE_P(BothTouchpadKinds, VMTouchpadModeKeyTest,
                         ::testing::Values(TouchpadStart{StickPanel::PadStick, 0},
                                           TouchpadStart{StickPanel::PadMouse, 1}),
                         [](const auto& c) { return std::string(setupOf(c.param.panel).name); });

// ---- Looks ----

// Each panel on the phone its layout is drawn for; those whose rows are laid
// anew on the smallest one (the d-pad's cross, the touchpad stick's slots)
// there too.
class VMStickPanelPictureTest : public VMStickPanelsTest,
                                public ::testing::WithParamInterface<std::pair<StickPanel, plat::Size>> {};

// Each panel at its full height as its item comes from the layout, with one
// section switched on and a key in it where it has one.
TEST_P(VMStickPanelPictureTest, ThePanelLooksAsItsReferencePicture) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(GetParam().second));
  launch(GetParam().first);
  openEditor();
  openPanel();
  if (panel->outlet<plat::Switch>("runSwitch")) {
    perform(flipSwitch("runSwitch"));
    perform(captureKey("runButton1", 8));
  } else {
    perform(flipSwitch("aimSwitch"));
    perform(captureKey("aimButton", 8));
  }
  column->setContentOffset({0, 0});
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*panel, 1.0),
                            kStickPanelPictures / (pictureName(GetParam()) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    EachPanel, VMStickPanelPictureTest,
    ::testing::Values(std::pair(StickPanel::Dpad, kDrawnFor), std::pair(StickPanel::Stick, kDrawnFor),
                      std::pair(StickPanel::StickView, kDrawnFor), std::pair(StickPanel::Mouse, kDrawnFor),
                      std::pair(StickPanel::PadStick, kDrawnFor), std::pair(StickPanel::PadMouse, kDrawnFor),
                      std::pair(StickPanel::Dpad, kSmallest), std::pair(StickPanel::PadStick, kSmallest)),
    [](const auto& which) {
      std::string name = pictureName(which.param);
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// ---- What each panel adds to the tables ----

// The texts of the ring preview's labels, while it is up.
std::vector<std::string> ringTexts(VMRangeIndicatorView& preview) {
  std::vector<std::string> texts;
  preview.walk([&](plat::View& view) {
    if (auto* label = dynamic_cast<plat::Label*>(&view)) texts.push_back(label->text());
  });
  return texts;
}

TEST_F(VMStickPanelsTest, ADpadItemWithFewerThanFourKeysIsFilledWithNoKeyAndTakesKeysInTheMissingDirections) {
  launch(StickPanel::Dpad);
  openEditor();
  // No item creation makes such a d-pad; a layout written elsewhere might.
  for (const auto& object : VMTouchItemManager::sharedManager()->allTouchItem())
    if (auto dpad = std::dynamic_pointer_cast<VMDpadNormalItem>(object)) dpad->setDpadKeys(Json::array({"0", "1"}));
  openPanel();
  auto dpad = panel->touchItemAs<VMDpadNormalItem>();
  EXPECT_EQ(dpad->dpadKeys(), Json::array({"0", "1", "-1", "-1"}));
  EXPECT_EQ(panel->outlet<plat::Button>("leftButton")->titleForState(plat::ControlStateNormal), "unknow");
  perform(captureKey("leftButton", 6));
  perform(captureKey("rightButton", 7));
  closeEditor();
  const Json entry = storedEntry();
  EXPECT_EQ((std::vector<Json>{entry["up"], entry["down"], entry["left"], entry["right"]}),
            (std::vector<Json>{0, 1, 6, 7}));
}

// A direction slot has no label: its button carries the key-name table's
// name, which is "unknow" for no key and for a key beyond the table, while a
// labelled slot without a key says "未设置".
TEST_F(VMStickPanelsTest, ADirectionWithoutAKeyOrBeyondTheTableShowsUnknowWhereALabelWouldSayNotSet) {
  launch(StickPanel::Dpad);
  Json data = setup.data;
  Json& dpad = data["dpadsConfig"][0]["normal"];
  dpad["up"] = "-1";
  dpad["down"] = 177;
  dpad["lockSlowModeKeyId"] = "4";  // the slow section shows, its first slot without a key
  VMTouchUserDataManager::sharedManager()->addUserData(
      {{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}}, {"data", data}});
  openEditor();
  openPanel();
  std::vector<std::string> directions;
  for (const char* button : {"upButton", "downButton", "leftButton", "rightButton"})
    directions.push_back(panel->outlet<plat::Button>(button)->titleForState(plat::ControlStateNormal));
  EXPECT_EQ(directions, (std::vector<std::string>{"unknow", "unknow", "左", "右"}));
  EXPECT_EQ(panel->outlet<plat::Label>("slowNameLabel1")->text(), "未设置");
  EXPECT_EQ(panel->outlet<plat::Label>("slowNameLabel2")->text(), "A");
}

TEST_F(VMStickPanelsTest, ADirectionTapArmsItsSlotButLeavesTheSlowSlotsPromptUntilTheNextRefresh) {
  launch(StickPanel::Dpad);
  openEditor();
  openPanel();
  perform(flipSwitch("slowSwitch"));
  auto slow = panel->outlet<plat::Button>("slowButton1");
  auto up = panel->outlet<plat::Button>("upButton");
  tapInSight(*slow);
  EXPECT_EQ(panel->outlet<plat::Label>("slowNameLabel1")->text(), "按手柄/鼠标按键即可设置");
  tapInSight(*up);
  EXPECT_FALSE(slow->isSelected());
  EXPECT_TRUE(up->isSelected());
  EXPECT_EQ(panel->outlet<plat::Label>("slowNameLabel1")->text(), "按手柄/鼠标按键即可设置");
  press(6);
  EXPECT_EQ(up->titleForState(plat::ControlStateNormal), "X");
  EXPECT_EQ(panel->touchItemAs<VMDpadNormalItem>()->dpadKeys()[0], "6");
  EXPECT_EQ(panel->touchItemAs<VMDpadNormalItem>()->slowSetp1(), "-1");
  tapInSight(*panel->outlet<plat::Button>("slowButton2"));
  EXPECT_EQ(panel->outlet<plat::Label>("slowNameLabel1")->text(), "未设置") << "the refresh of a slot tap";
}

// The ring of the d-pad carries no name, the stick's the stick's; both hide
// the host while the finger holds the slider and give it back at the lift.
struct RingName {
  StickPanel panel;
  const char* name;
};
class VMStickPanelRingTest : public VMStickPanelsTest, public ::testing::WithParamInterface<RingName> {};

TEST_P(VMStickPanelRingTest, HoldingTheRadiusSliderShowsTheRingWithTheKindsNameAndHidesTheHost) {
  launch(GetParam().panel);
  openEditor();
  openPanel();
  const int finger = holdRadiusSlider();
  auto preview = panel->rIndicatorView();
  ASSERT_NE(preview->superview(), nullptr);
  const auto texts = ringTexts(*preview);
  EXPECT_NE(std::find(texts.begin(), texts.end(), GetParam().name), texts.end());
  EXPECT_FALSE(hostShown()) << "the detail screen is transparent over the game";
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr);
  EXPECT_TRUE(hostShown());
}

INSTANTIATE_TEST_SUITE_P(DpadAndStick, VMStickPanelRingTest,
                         ::testing::Values(RingName{StickPanel::Dpad, ""}, RingName{StickPanel::Stick, "左摇杆"}),
                         [](const auto& ring) { return std::string(setupOf(ring.param.panel).name); });

// The pad's link drops and comes back while the player holds the stick's
// radius slider: the editor reloads the stored layout, and the detail screen
// goes first with its change stored; its ring goes with it rather than stay
// over the touch editor with nobody left to take it away.
TEST_F(VMStickPanelsTest, APadComingBackUnderAHeldRadiusSliderKeepsTheRadiusAndTakesTheRingAway) {
  launch(StickPanel::Stick);
  openEditor();
  openPanel();
  const int finger = holdRadiusSlider();
  auto preview = panel->rIndicatorView();
  ASSERT_NE(preview->superview(), nullptr);
  padGoesAndComesBackUnderTheScreen();
  if (HasFatalFailure()) return;
  EXPECT_EQ(preview->superview(), nullptr);
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr);
  EXPECT_GT(storedEntry()["r"].get<double>(), 60) << "the radius the finger gave";
}

// ---- The mouse mode of the mouse and touchpad panels ----

Json withMouseMode(StickPanel which, Json data, const char* mode) {
  const char* pointer =
      which == StickPanel::Mouse ? "/mouseConfig/mouseXY/specialMouse/fps/mode" : "/touchpadConfig/fps/mode";
  data[Json::json_pointer(pointer)] = mode;
  return data;
}

// In the game that needs full screen, the borderless and bounded modes each
// ask first; the answer settles the segment and the item.
class VMStickPanelModeWarningTest : public VMStickPanelsTest, public ::testing::WithParamInterface<StickPanel> {
 protected:
  VMStickPanelModeWarningTest() : VMStickPanelsTest(worldOfGame("com.tencent.tmgp.pubgm")) {}
  std::string mode() const { return panel->touchItemAs<VMMouseViewItem>()->mouseMode(); }
  long shownMode() const { return panel->outlet<plat::SegmentedControl>("modeSegment")->selectedSegmentIndex(); }
};

TEST_P(VMStickPanelModeWarningTest, BorderlessAndBoundedAskFirstAndCancelPutsTheStoredModeBack) {
  launch(GetParam());
  openEditor();
  openPanel();
  perform(pickSegment("modeSegment", 2));
  EXPECT_EQ(alertMessage(), "") << "full screen never asks";
  EXPECT_EQ(mode(), "2");

  perform(pickSegment("modeSegment", 1));
  EXPECT_EQ(alertMessage(), "当前游戏设置成无边界可能会造成视角转向失灵");
  EXPECT_EQ(shownMode(), 1) << "until the answer the segment shows the new mode";
  EXPECT_EQ(mode(), "2") << "and the item keeps the old one";
  answerAlert("取消设置");
  EXPECT_EQ(shownMode(), 2);
  EXPECT_EQ(mode(), "2");

  perform(pickSegment("modeSegment", 0));
  EXPECT_EQ(alertMessage(), "当前游戏设置成有边界将转向失灵，请使用【全屏】模式");
  answerAlert("继续设置");
  EXPECT_EQ(mode(), "0");
  EXPECT_TRUE(panel->outlet<plat::View>("modeView")->isHidden()) << "bounded mode uncovers the area";
  EXPECT_FALSE(panel->outlet<plat::Switch>("addVSwitch")->isOn());
  EXPECT_EQ(panel->touchItemAs<VMMouseViewItem>()->autoRetouchMode(), "0");
}

// The warning asked over the detail screen is the screen's own: a reload
// that takes the screen away takes it too. Left open, its answer set the
// mode of an item the rebuilt layout no longer held, and nothing kept it.
TEST_P(VMStickPanelModeWarningTest, APadGoingAndComingBackUnderTheWarningTakesItAwayWithTheScreen) {
  launch(GetParam());
  openEditor();
  openPanel();
  const std::string before = mode();
  perform(pickSegment("modeSegment", 1));
  ASSERT_EQ(alertMessage(), "当前游戏设置成无边界可能会造成视角转向失灵");
  padGoesAndComesBackUnderTheScreen();
  if (HasFatalFailure()) return;
  EXPECT_EQ(alertShown(), nullptr);
  // What an answer would have done.
  if (alertShown()) answerAlert("继续设置");
  openPanel();
  EXPECT_EQ(mode(), before);
  EXPECT_EQ(shownMode(), std::stol(before));
}

// A mode no segment has (written by hand or by a later version) selects none
// and stays stored until the player picks one; a cancelled warning leaves
// it as it was.
TEST_P(VMStickPanelModeWarningTest, AStoredModeBeyondTheSegmentsSelectsNoneAndACancelKeepsIt) {
  const StickPanel which = GetParam();
  setup = setupOf(which);
  launch(which);
  VMTouchUserDataManager::sharedManager()->addUserData(
      {{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}},
       {"data", withMouseMode(which, setup.data, "7")}});
  openEditor();
  openPanel();
  EXPECT_EQ(mode(), "7");
  EXPECT_EQ(shownMode(), plat::SegmentedControl::kNoSegment);
  EXPECT_FALSE(panel->outlet<plat::View>("modeView")->isHidden());
  perform(pickSegment("modeSegment", 1));
  answerAlert("取消设置");
  EXPECT_EQ(shownMode(), plat::SegmentedControl::kNoSegment);
  EXPECT_EQ(mode(), "7");
  closeEditor();
  EXPECT_EQ(storedEntry().at(Json::json_pointer(which == StickPanel::Mouse ? "/specialMouse/fps/mode" : "/mode")), "7");
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouchpad, VMStickPanelModeWarningTest,
                         ::testing::Values(StickPanel::Mouse, StickPanel::PadMouse),
                         [](const auto& which) { return std::string(setupOf(which.param).name); });

// Where the game allows the advanced settings, auto re-touch is offered in
// the free modes only; bounded mode turns it off.
class VMStickPanelAutoRetouchTest : public VMStickPanelsTest, public ::testing::WithParamInterface<StickPanel> {
 protected:
  VMStickPanelAutoRetouchTest() : VMStickPanelsTest(worldOfGame("com.netease.chiji")) {}
};

TEST_P(VMStickPanelAutoRetouchTest, TheSwitchIsOfferedInTheFreeModesAndBoundedModeTurnsItOff) {
  launch(GetParam());
  openEditor();
  openPanel();
  auto item = panel->touchItemAs<VMMouseViewItem>();
  auto cover = panel->outlet<plat::View>("addVView");
  EXPECT_FALSE(cover->isHidden()) << "bounded";
  perform(pickSegment("modeSegment", 2));
  EXPECT_TRUE(cover->isHidden());
  perform(flipSwitch("addVSwitch"));
  EXPECT_EQ(item->autoRetouchMode(), "1");
  if (auto mouse = std::dynamic_pointer_cast<VMMouseFPSItem>(item)) {
    EXPECT_EQ(mouse->showDottedCircle(), 0);
  }
  perform(pickSegment("modeSegment", 0));
  EXPECT_FALSE(cover->isHidden());
  EXPECT_FALSE(panel->outlet<plat::Switch>("addVSwitch")->isOn());
  EXPECT_EQ(item->autoRetouchMode(), "0");
  if (auto mouse = std::dynamic_pointer_cast<VMMouseFPSItem>(item)) {
    EXPECT_EQ(mouse->showDottedCircle(), 1);
  }
  perform(pickSegment("modeSegment", 1));
  EXPECT_EQ(item->autoRetouchMode(), "0") << "going back leaves it off";
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouchpad, VMStickPanelAutoRetouchTest,
                         ::testing::Values(StickPanel::Mouse, StickPanel::PadMouse),
                         [](const auto& which) { return std::string(setupOf(which.param).name); });

// ---- In play: view speed and aim key ----

// How far the view finger steps for the same input, before and after the
// panel changed the view speed, and with the captured aim key held.
class VMStickPanelsViewInPlayTest : public VMStickPanelsInPlayTest, public ::testing::WithParamInterface<StickPanel> {
 protected:
  // Moves the view to the right with the panel's own input for 0.2 s, lets
  // go, answers the finger's step.
  double viewTravel() {
    const std::size_t from = game.events().size();
    switch (GetParam()) {
      case StickPanel::StickView:
        pad->stick(1, 0.5, 0);
        world.advance(0.2);
        pad->stick(1, 0, 0);
        break;
      case StickPanel::Mouse:
        for (int i = 0; i < 10; ++i) {
          VMGameControllerManager::sharedManager()->delegate()->onVMEvent(timeline::eventFor("mouse 4 0"));
          world.advance(0.02);
        }
        break;
      default:
        pad->padPoint(0, 0, sim::SimGamepad::Contact::Begin);
        for (int i = 1; i <= 10; ++i) {
          world.advance(0.02);
          pad->padPoint(0.02f * static_cast<float>(i), 0, sim::SimGamepad::Contact::Move);
        }
        pad->padPoint(0.2f, 0, sim::SimGamepad::Contact::End);
        break;
    }
    world.advance(0.5);
    std::vector<double> xs;
    for (std::size_t i = from; i < game.events().size(); ++i)
      for (const auto& touch : game.events()[i].touches) xs.push_back(touch.x);
    // One step of the finger: the ticks that fall within the time differ
    // from run to run, and a stick at rest puts the finger back at the
    // centre.
    double step = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) step = std::max(step, xs[i] - xs[i - 1]);
    return step;
  }
};

TEST_P(VMStickPanelsViewInPlayTest, TheNewViewSpeedScalesTheViewAndTheCapturedAimKeySlowsIt) {
  launch(GetParam());
  world.advance(1.0);
  const double before = viewTravel();
  openEditor();
  openPanel();
  perform(flipSwitch("aimSwitch"));
  perform(captureKey("aimButton", 8));
  perform(dragThumb("vSlider", 40));
  const double speed = panel->outlet<plat::Slider>("vSlider")->value();
  closeEditor();
  const double after = viewTravel();
  ASSERT_TRUE(pad->key(8, true));
  world.advance(0.1);
  const double aimed = viewTravel();
  EXPECT_NEAR(after / before, speed, 0.01);
  EXPECT_NEAR(aimed / after, 0.5, 0.01);
}

INSTANTIATE_TEST_SUITE_P(ViewControls, VMStickPanelsViewInPlayTest,
                         ::testing::Values(StickPanel::StickView, StickPanel::Mouse, StickPanel::PadMouse),
                         [](const auto& which) { return std::string(setupOf(which.param).name); });

// The stick's view control has no auto re-touch switch: bounded mode turns
// it off and the free modes leave it as it is.
TEST_F(VMStickPanelsTest, TheStickViewsBoundedModeEndsAutoReTouchAndAFreeModeLeavesItOff) {
  launch(StickPanel::StickView);
  Json data = setup.data;
  data["joySticksConfig"]["1"]["fps"]["mode"] = "1";
  data["joySticksConfig"]["1"]["fps"]["autoRetouchMode"] = "1";
  VMTouchUserDataManager::sharedManager()->addUserData(
      {{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}}, {"data", data}});
  openEditor();
  openPanel();
  perform(pickSegment("modeSegment", 2));
  perform(pickSegment("modeSegment", 0));
  perform(pickSegment("modeSegment", 1));
  closeEditor();
  EXPECT_EQ(storedEntry()["mode"], "1");
  EXPECT_EQ(storedEntry()["autoRetouchMode"], "0");
}

// One mode picked on a stick view control that re-touches by itself: only
// bounded mode ends it, and a free mode keeps it on.
struct StickViewModePick {
  const char* name;
  const char* storedMode;
  long picked;
  const char* autoRetouchMode;  // as stored after the pick
};

class VMStickViewModePickTest : public VMStickPanelsTest, public ::testing::WithParamInterface<StickViewModePick> {};

TEST_P(VMStickViewModePickTest, OnlyBoundedModeEndsAutoReTouch) {
  const StickViewModePick& c = GetParam();
  launch(StickPanel::StickView);
  Json data = setup.data;
  data["joySticksConfig"]["1"]["fps"]["mode"] = c.storedMode;
  data["joySticksConfig"]["1"]["fps"]["autoRetouchMode"] = "1";
  VMTouchUserDataManager::sharedManager()->addUserData(
      {{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}}, {"data", data}});
  openEditor();
  openPanel();
  perform(pickSegment("modeSegment", c.picked));
  closeEditor();
  EXPECT_EQ(storedEntry()["mode"], std::to_string(c.picked));
  EXPECT_EQ(storedEntry()["autoRetouchMode"], c.autoRetouchMode);
}

INSTANTIATE_TEST_SUITE_P(EachMode, VMStickViewModePickTest,
                         ::testing::Values(StickViewModePick{"Bounded", "1", 0, "0"},
                                           StickViewModePick{"Borderless", "2", 1, "1"},
                                           StickViewModePick{"FullScreen", "1", 2, "1"}),
                         [](const auto& pick) { return std::string(pick.param.name); });

// The radius row moved by a finger: the panels whose item's button is as
// wide as its area make the item's radius follow the row, which the editor
// draws the button with; the mouse's button keeps its size.
struct ButtonRadius {
  StickPanel panel;
  bool follows;
};

class VMStickPanelButtonRadiusTest : public VMStickPanelsTest, public ::testing::WithParamInterface<ButtonRadius> {};

TEST_P(VMStickPanelButtonRadiusTest, TheItemsButtonFollowsTheRadiusRowWhereItsAreaIsItsButton) {
  launch(GetParam().panel);
  openEditor();
  openPanel();
  const double before = panel->touchItem()->r();
  perform(dragThumb("rSlider", 40));
  ASSERT_NE(dragged, nullptr);
  const double radius = dragged->value();
  ASSERT_NE(radius, before);
  const double expected = GetParam().follows ? radius : before;
  // The item as the editor holds it while its detail screen is open.
  EXPECT_FLOAT_EQ(static_cast<float>(panel->touchItem()->r()), static_cast<float>(expected));
  closeDetail();
  const auto item =
      firstItemWhere([&](const VMDragItem& candidate) { return candidate.configType() == setup.section; });
  const auto button = buttonOf(item);
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(button->frame().size.width), static_cast<float>(2 * expected));
}

INSTANTIATE_TEST_SUITE_P(EachRadiusPanel, VMStickPanelButtonRadiusTest,
                         ::testing::Values(ButtonRadius{StickPanel::Dpad, true}, ButtonRadius{StickPanel::Stick, true},
                                           ButtonRadius{StickPanel::StickView, true},
                                           ButtonRadius{StickPanel::PadStick, true},
                                           ButtonRadius{StickPanel::PadMouse, true},
                                           ButtonRadius{StickPanel::Mouse, false}),
                         [](const auto& which) { return std::string(setupOf(which.param.panel).name); });
