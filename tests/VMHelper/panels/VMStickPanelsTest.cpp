// The six stick panels (d-pad, movement stick, view control by stick, mouse
// and touchpad, touchpad stick) worked as the player works them in the open
// editor: fingers move their sliders, tap their buttons, segments and
// switches, and the pad's keys, through learn-by-press, fill their slots.
// A tap on the item's button opens its detail screen with the panel. Each
// row of the table changes one control or slot, goes back (the editor stores
// the layout), checks the stored layout, then closes and opens the editor
// again, which reads the layout anew, and checks that the item's panel
// shows what it showed before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTimeline.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMCAlertView.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMNoStateBarWindow.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/editor/items/VMDpadNormalItem.h"
#include "VMHelper/editor/items/VMDragItem.h"
#include "VMHelper/editor/items/VMMouseFPSItem.h"
#include "VMHelper/editor/items/VMMouseViewItem.h"
#include "VMHelper/editor/items/VMTouchItemManager.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "VMHelper/editor/screens/VMRangeIndicatorView.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/panels/VMPanelRegistry.h"
#include "VMHelper/panels/VMPanelView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "platform/ui/render/Renderer.h"
#include "sim/devices/SimGamepad.h"
#include "support/ControllersInRange.h"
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

// One thing the player does on a panel, to the control of that outlet.
struct PanelStep {
  enum Kind { Plus, Minus, Drag, Capture, Toggle, Segment } kind;
  const char* outlet;
  double amount = 0;  // points dragged, the key captured, the segment chosen
};
PanelStep plus(const char* slider) { return {PanelStep::Plus, slider}; }
PanelStep minus(const char* slider) { return {PanelStep::Minus, slider}; }
PanelStep drag(const char* slider, double dx) { return {PanelStep::Drag, slider, dx}; }
PanelStep capture(const char* button, std::int64_t key) { return {PanelStep::Capture, button, double(key)}; }
PanelStep toggle(const char* onSwitch) { return {PanelStep::Toggle, onSwitch}; }
PanelStep segment(const char* control, long index) { return {PanelStep::Segment, control, double(index)}; }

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

// Every control and slot of every panel, once.
const std::vector<PanelEdit> kPanelEdits = {
    // The d-pad.
    {"DpadRadiusPlus", StickPanel::Dpad, {plus("rSlider")}, {{"/r", 61}}},
    {"DpadRadiusMinus", StickPanel::Dpad, {minus("rSlider")}, {{"/r", 59}}},
    {"DpadRadiusDragged", StickPanel::Dpad, {drag("rSlider", 60)}, {{"/r", nullptr}}},
    {"DpadSlowHoldKey", StickPanel::Dpad, {toggle("slowSwitch"), capture("slowButton1", 6)}, {{"/slowModeKeyId", "6"}}},
    {"DpadSlowLockKey",
     StickPanel::Dpad,
     {toggle("slowSwitch"), capture("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"DpadRunHoldKey", StickPanel::Dpad, {toggle("runSwitch"), capture("runButton1", 8)}, {{"/runModeKeyId", "8"}}},
    {"DpadRunLockKey", StickPanel::Dpad, {toggle("runSwitch"), capture("runButton2", 9)}, {{"/lockRunModeKeyId", "9"}}},
    {"DpadAutoRunKey", StickPanel::Dpad, {toggle("runSwitch"), capture("runButton3", 11)}, {{"/autoRunKeyId", "11"}}},
    {"DpadSlowSwitchedOff",
     StickPanel::Dpad,
     {toggle("slowSwitch"), capture("slowButton1", 6), capture("slowButton2", 7), toggle("slowSwitch")},
     {{"/slowModeKeyId", "-1"}, {"/lockSlowModeKeyId", "-1"}}},
    {"DpadRunSwitchedOff",
     StickPanel::Dpad,
     {toggle("runSwitch"), capture("runButton3", 8), toggle("runSwitch")},
     {{"/autoRunKeyId", "-1"}}},
    {"DpadUpKey", StickPanel::Dpad, {capture("upButton", 6)}, {{"/up", 6}}},
    {"DpadDownKey", StickPanel::Dpad, {capture("downButton", 7)}, {{"/down", 7}}},
    {"DpadLeftKey", StickPanel::Dpad, {capture("leftButton", 8)}, {{"/left", 8}}},
    {"DpadRightKey", StickPanel::Dpad, {capture("rightButton", 9)}, {{"/right", 9}}},
    // The movement stick.
    {"StickRadiusPlus", StickPanel::Stick, {plus("rSlider")}, {{"/r", 61}}},
    {"StickRadiusDragged", StickPanel::Stick, {drag("rSlider", -40)}, {{"/r", nullptr}}},
    {"StickSlowHoldKey",
     StickPanel::Stick,
     {toggle("slowSwitch"), capture("slowButton1", 6)},
     {{"/slowModeKeyId", "6"}}},
    {"StickSlowLockKey",
     StickPanel::Stick,
     {toggle("slowSwitch"), capture("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"StickRunHoldKey", StickPanel::Stick, {toggle("runSwitch"), capture("runButton1", 8)}, {{"/runModeKeyId", "8"}}},
    {"StickRunLockKey",
     StickPanel::Stick,
     {toggle("runSwitch"), capture("runButton2", 9)},
     {{"/lockRunModeKeyId", "9"}}},
    {"StickAutoRunKey", StickPanel::Stick, {toggle("runSwitch"), capture("runButton3", 11)}, {{"/autoRunKeyId", "11"}}},
    {"StickRunSwitchedOff",
     StickPanel::Stick,
     {toggle("runSwitch"), capture("runButton1", 8), capture("runButton2", 9), toggle("runSwitch")},
     {{"/runModeKeyId", "-1"}, {"/lockRunModeKeyId", "-1"}}},
    // The stick's view control.
    {"StickViewRadiusMinus", StickPanel::StickView, {minus("rSlider")}, {{"/r", 89}}},
    {"StickViewMode", StickPanel::StickView, {segment("modeSegment", 2)}, {{"/mode", "2"}}},
    {"StickViewSpeed", StickPanel::StickView, {plus("vSlider")}, {{"/v", 1.01}}},
    {"StickViewAimKey",
     StickPanel::StickView,
     {toggle("aimSwitch"), capture("aimButton", 6)},
     {{"/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"StickViewAimCoefficient",
     StickPanel::StickView,
     {toggle("aimSwitch"), capture("aimButton", 6), minus("aimSlider")},
     {{"/aimModeV", 0.49}}},
    {"StickViewAimSwitchedOff",
     StickPanel::StickView,
     {toggle("aimSwitch"), capture("aimButton", 6), plus("aimSlider"), toggle("aimSwitch")},
     {{"/aimModeKey", "-1"}, {"/aimModeV", 0.5}}},
    // The mouse's view control.
    {"MouseRadiusPlus", StickPanel::Mouse, {plus("rSlider")}, {{"/specialMouse/fps/r", 91}}},
    {"MouseSwitchKey", StickPanel::Mouse, {capture("switchModeKeyButton", 6)}, {{"/switchModeKey", "6"}}},
    {"MouseSecondSwitchKey", StickPanel::Mouse, {capture("switchMode2KeyButton", 7)}, {{"/switchMode2Key", "7"}}},
    {"MouseWheelOff",
     StickPanel::Mouse,
     {segment("canScrollSegment", 0)},
     {{"/specialMouse/fps/scrollMode", Json::object()}}},
    {"MouseWheelHorizontal",
     StickPanel::Mouse,
     {segment("directionSegment", 1)},
     {{"/specialMouse/fps/scrollMode/direction", "h"}}},
    {"MouseWheelSpeed", StickPanel::Mouse, {plus("speedSlider")}, {{"/specialMouse/fps/scrollMode/speed", 21}}},
    {"MouseMode", StickPanel::Mouse, {segment("modeSegment", 2)}, {{"/specialMouse/fps/mode", "2"}}},
    {"MouseViewSpeed", StickPanel::Mouse, {minus("vSlider")}, {{"/specialMouse/fps/v", 0.999}}},
    {"MousePointerSpeed", StickPanel::Mouse, {plus("mvSlider")}, {{"/normalMouse/v", 2.01}}},
    {"MouseAimKey",
     StickPanel::Mouse,
     {toggle("aimSwitch"), capture("aimButton", 6)},
     {{"/specialMouse/fps/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"MouseAimCoefficient",
     StickPanel::Mouse,
     {toggle("aimSwitch"), capture("aimButton", 6), plus("aimSlider")},
     {{"/specialMouse/fps/aimModeV", 0.51}}},
    {"MouseAimSwitchedOff",
     StickPanel::Mouse,
     {toggle("aimSwitch"), capture("aimButton", 6), toggle("aimSwitch")},
     {{"/specialMouse/fps/aimModeKey", "-1"}}},
    // The touchpad stick.
    {"PadStickRadiusPlus", StickPanel::PadStick, {plus("rSlider")}, {{"/r", 61}}},
    {"PadStickPointerSpeed", StickPanel::PadStick, {plus("mvSlider"), plus("mvSlider")}, {{"/mouse_v", 1.02}}},
    {"PadStickSlowHoldKey",
     StickPanel::PadStick,
     {toggle("slowSwitch"), capture("slowButton1", 6)},
     {{"/slowModeKeyId", "6"}}},
    {"PadStickSlowLockKey",
     StickPanel::PadStick,
     {toggle("slowSwitch"), capture("slowButton2", 7)},
     {{"/lockSlowModeKeyId", "7"}}},
    {"PadStickRunHoldKey",
     StickPanel::PadStick,
     {toggle("runSwitch"), capture("runButton1", 4)},
     {{"/runModeKeyId", "4"}}},
    {"PadStickRunLockKey",
     StickPanel::PadStick,
     {toggle("runSwitch"), capture("runButton2", 5)},
     {{"/lockRunModeKeyId", "5"}}},
    {"PadStickSlowSwitchedOff",
     StickPanel::PadStick,
     {toggle("slowSwitch"), capture("slowButton2", 7), toggle("slowSwitch")},
     {{"/lockSlowModeKeyId", "-1"}}},
    {"PadStickRunSwitchedOff",
     StickPanel::PadStick,
     {toggle("runSwitch"), capture("runButton1", 4), toggle("runSwitch")},
     {{"/runModeKeyId", "-1"}}},
    // The touchpad's view control.
    {"PadMouseRadiusMinus", StickPanel::PadMouse, {minus("rSlider")}, {{"/r", 89}}},
    {"PadMouseMode", StickPanel::PadMouse, {segment("modeSegment", 1)}, {{"/mode", "1"}}},
    {"PadMouseViewSpeed", StickPanel::PadMouse, {plus("vSlider")}, {{"/v", 1.001}}},
    {"PadMousePointerSpeed", StickPanel::PadMouse, {minus("mvSlider")}, {{"/mouse_v", 0.99}}},
    {"PadMouseAimKey",
     StickPanel::PadMouse,
     {toggle("aimSwitch"), capture("aimButton", 6)},
     {{"/aimModeKey", "6"}},
     kAimValueShownOnceAKeyIsSet},
    {"PadMouseAimCoefficient",
     StickPanel::PadMouse,
     {toggle("aimSwitch"), capture("aimButton", 6), plus("aimSlider")},
     {{"/aimModeV", 0.51}}},
    {"PadMouseAimSwitchedOff",
     StickPanel::PadMouse,
     {toggle("aimSwitch"), capture("aimButton", 6), minus("aimSlider"), toggle("aimSwitch")},
     {{"/aimModeKey", "-1"}, {"/aimModeV", 0.5}}},
};

void PrintTo(const PanelEdit& edit, std::ostream* out) { *out << edit.name; }

Point stickPanelCentre(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }
plat::Rect onScreen(const plat::View& view) {
  const Point origin = view.convertPointToScreen(view.bounds().origin);
  return plat::Rect::make(origin.x, origin.y, view.bounds().size.width, view.bounds().size.height);
}

// What a panel shows, control by control in the order of its nib: texts,
// slider values, selected segments, switches, buttons' titles and whether
// they wait, and which covers are up.
std::vector<std::string> panelLooks(plat::View& panel) {
  std::vector<std::string> looks;
  panel.walk([&](plat::View& view) {
    std::string look = view.isHidden() ? "hidden " : "";
    if (auto* label = dynamic_cast<plat::Label*>(&view))
      look += "label " + label->text();
    else if (auto* slider = dynamic_cast<plat::Slider*>(&view))
      look += plat::format("slider %.3f", {slider->value()});
    else if (auto* control = dynamic_cast<plat::SegmentedControl*>(&view))
      look += plat::format("segment %ld", {control->selectedSegmentIndex()});
    else if (auto* onSwitch = dynamic_cast<plat::Switch*>(&view))
      look += onSwitch->isOn() ? "switch on" : "switch off";
    else if (auto* button = dynamic_cast<plat::Button*>(&view))
      look += "button " + button->titleForState(plat::ControlStateNormal) + (button->isSelected() ? " waiting" : "");
    else
      look += "view";
    looks.push_back(look);
  });
  return looks;
}

}  // namespace

// The default game, the item's pad connected with the panel's layout as its
// user layout, and the editor open on the touch editor.
class VMStickPanelsTest : public ServedGameTest {
 protected:
  explicit VMStickPanelsTest(plat::WorldOptions options = {}) : ServedGameTest(std::move(options)) {}

  void launch(StickPanel which) {
    setup = setupOf(which);
    start();
    VMTouchUserDataManager::sharedManager()->addUserData(
        {{"info", {{"name", setup.name}, {"type", "1"}, {"kind", setup.kind}}}, {"data", setup.data}});
    pad = sim::SimGamepad::make(setup.pad);
    ASSERT_FALSE(pads.connect(pad).empty());
    world.advance(VMTouchViewManager::kShowTouchDelay);
  }
  void openEditor() {
    fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
    world.runUntilIdle();
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
    // The touchpad pad's first editor shows how its pad maps; it is read and closed.
    if (auto notice = alertShown()) tapAlertButton(*notice, VMTouchViewController::kNoticeButton);
  }
  static std::shared_ptr<VMCAlertView> alertShown() {
    std::shared_ptr<VMCAlertView> alert;
    if (auto window = VMNoStateBarWindow::visibleTouchWindow())
      window->walk([&](plat::View& view) {
        if (auto* a = dynamic_cast<VMCAlertView*>(&view))
          alert = std::static_pointer_cast<VMCAlertView>(a->shared_from_this());
      });
    return alert;
  }
  void tapAlertButton(VMCAlertView& alert, const std::string& title) {
    std::shared_ptr<plat::Button> button;
    alert.walk([&](plat::View& view) {
      if (auto* b = dynamic_cast<plat::Button*>(&view); b && b->currentTitle() == title)
        button = std::static_pointer_cast<plat::Button>(b->shared_from_this());
    });
    ASSERT_NE(button, nullptr) << title;
    tap(*button);
    world.advance(1.0);
  }
  // The pad's settings-window combination: Start and Select held together.
  void toggleEditor() {
    pad->key(14, true);
    pad->key(15, true);
    world.advance(0.05);
    pad->key(15, false);
    pad->key(14, false);
    world.advance(1.0);
  }
  static std::shared_ptr<VMTouchViewController> editor() {
    const auto& tabs = VMTouchViewManager::sharedManager()->tb();
    return tabs ? std::dynamic_pointer_cast<VMTouchViewController>(tabs->selectedViewController()) : nullptr;
  }
  // A tap on the button of the panel's item opens its detail screen, which
  // shows the panel on its right.
  void openPanel() {
    auto screen = editor();
    ASSERT_NE(screen, nullptr);
    std::shared_ptr<VMNDragButton> button;
    for (const auto& b : screen->allTouchButton())
      if (b->touchItem()->configType() == setup.section) button = b;
    ASSERT_NE(button, nullptr) << setup.name;
    fingers.tap(stickPanelCentre(*button));
    world.runUntilIdle();
    world.advance(plat::ViewController::kTransitionDuration);
    detail = std::dynamic_pointer_cast<VMTouchItemDetailSettingViewController>(screen->presentedViewController());
    ASSERT_NE(detail, nullptr) << setup.name;
    scroll = detail->rightScrollView();
    panel = detail->panel();
    ASSERT_NE(panel, nullptr) << setup.name;
  }
  // Back on the detail screen has the editor store the layout; the editor
  // then closes.
  void closeEditor() {
    tap(*detail->backButton());
    world.advance(plat::ViewController::kTransitionDuration);
    toggleEditor();
  }
  // Whether the detail screen shows (it turns transparent under a preview).
  bool hostShown() const { return detail->view()->alpha() > 0.5; }
  // The panel scrolled by a finger on its left margin, where only captions
  // lie, until the view is wholly in sight.
  void bringIntoSight(const plat::View& view) {
    const plat::Rect seen = onScreen(*scroll);
    for (int tries = 0; tries < 20; ++tries) {
      const plat::Rect r = onScreen(view);
      double dy = 0;
      if (r.maxY() > seen.maxY()) dy = -std::min(r.maxY() - seen.maxY() + 10, seen.size.height / 2);
      if (r.origin.y < seen.origin.y) dy = std::min(seen.origin.y - r.origin.y + 10, seen.size.height / 2);
      if (dy == 0) return;
      const Point from{seen.origin.x + 4, seen.origin.y + seen.size.height / 2};
      fingers.drag(from, {from.x, from.y + dy});
      world.runUntilIdle();
    }
    FAIL() << "the view never came into sight";
  }
  void tap(const plat::View& view) {
    fingers.tap(stickPanelCentre(view));
    world.runUntilIdle();
  }
  void tapInSight(const plat::View& view) {
    bringIntoSight(view);
    tap(view);
  }
  // The minus or plus button of a slider's row: on its line, left or right of it.
  std::shared_ptr<plat::Button> stepButton(const plat::Slider& slider, const char* title) {
    std::shared_ptr<plat::Button> found;
    panel->walk([&](plat::View& view) {
      if (auto* b = dynamic_cast<plat::Button*>(&view);
          b && b->currentTitle() == title && std::abs(b->frame().origin.y - slider.frame().origin.y - 4) < 1)
        found = std::static_pointer_cast<plat::Button>(b->shared_from_this());
    });
    return found;
  }
  void press(std::int64_t key) {
    ASSERT_TRUE(pad->key(key, true));
    world.advance(0.05);
    ASSERT_TRUE(pad->key(key, false));
    world.advance(0.05);
  }
  void perform(const PanelStep& step) {
    switch (step.kind) {
      case PanelStep::Plus:
      case PanelStep::Minus: {
        auto slider = panel->outlet<plat::Slider>(step.outlet);
        ASSERT_NE(slider, nullptr) << step.outlet;
        auto button = stepButton(*slider, step.kind == PanelStep::Plus ? "+" : "-");
        ASSERT_NE(button, nullptr) << step.outlet;
        tapInSight(*button);
        return;
      }
      case PanelStep::Drag: {
        auto slider = panel->outlet<plat::Slider>(step.outlet);
        ASSERT_NE(slider, nullptr) << step.outlet;
        bringIntoSight(*slider);
        const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
        const float before = slider->value();
        const int finger = fingers.down(thumb);
        world.advance(0.2);  // held past the scroll view's wait: the slider has it
        fingers.move(finger, {thumb.x + step.amount, thumb.y});
        world.advance(0.05);
        fingers.up(finger);
        world.runUntilIdle();
        ASSERT_NE(slider->value(), before) << step.outlet << " moved";
        dragged = slider;
        return;
      }
      case PanelStep::Capture: {
        auto button = panel->outlet<plat::Button>(step.outlet);
        ASSERT_NE(button, nullptr) << step.outlet;
        tapInSight(*button);
        ASSERT_TRUE(button->isSelected()) << step.outlet << " waits for a key";
        press(static_cast<std::int64_t>(step.amount));
        return;
      }
      case PanelStep::Toggle: {
        auto onSwitch = panel->outlet<plat::Switch>(step.outlet);
        ASSERT_NE(onSwitch, nullptr) << step.outlet;
        tapInSight(*onSwitch);
        return;
      }
      case PanelStep::Segment: {
        auto control = panel->outlet<plat::SegmentedControl>(step.outlet);
        ASSERT_NE(control, nullptr) << step.outlet;
        bringIntoSight(*control);
        const plat::Rect b = control->bounds();
        const double w = b.size.width / static_cast<double>(control->numberOfSegments());
        fingers.tap(control->convertPointToScreen({w * (step.amount + 0.5), b.size.height / 2}));
        world.runUntilIdle();
        return;
      }
    }
  }
  Json storedEntry() const {
    return VMTouchDataManager::sharedManager()->currentDataDict()["data"].at(Json::json_pointer(setup.entry));
  }

  testing_ui::Fingers fingers{world};
  ControllersInRange pads{world};
  StickPanelSetup setup;
  std::shared_ptr<sim::SimGamepad> pad;
  std::shared_ptr<VMTouchItemDetailSettingViewController> detail;
  std::shared_ptr<plat::ScrollView> scroll;
  std::shared_ptr<VMPanelView> panel;
  std::shared_ptr<plat::Slider> dragged;
};

class VMStickPanelEditTest : public VMStickPanelsTest, public ::testing::WithParamInterface<PanelEdit> {};

TEST_P(VMStickPanelEditTest, TheChangeIsStoredAndTheReopenedPanelShowsIt) {
  const PanelEdit& edit = GetParam();
  launch(edit.panel);
  openEditor();
  openPanel();
  for (const PanelStep& step : edit.steps) {
    perform(step);
    if (HasFatalFailure()) return;
  }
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

INSTANTIATE_TEST_SUITE_P(EveryControl, VMStickPanelEditTest, ::testing::ValuesIn(kPanelEdits),
                         [](const auto& edit) { return std::string(edit.param.name); });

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
  perform(capture("upButton", 6));  // X
  perform(toggle("runSwitch"));
  perform(capture("runButton1", 8));  // L1
  perform(plus("rSlider"));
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
  perform(toggle("runSwitch"));
  perform(capture("runButton1", 8));
  perform(plus("rSlider"));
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
  perform(toggle("slowSwitch"));
  perform(capture("slowButton1", 8));
  perform(plus("rSlider"));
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

// ---- Looks ----

class VMStickPanelPictureTest : public VMStickPanelsTest, public ::testing::WithParamInterface<StickPanel> {};

// Each panel at its full height as its item comes from the layout, with one
// section switched on and a key in it where it has one.
TEST_P(VMStickPanelPictureTest, ThePanelLooksAsItsReferencePicture) {
  launch(GetParam());
  openEditor();
  openPanel();
  if (panel->outlet<plat::Switch>("runSwitch")) {
    perform(toggle("runSwitch"));
    perform(capture("runButton1", 8));
  } else {
    perform(toggle("aimSwitch"));
    perform(capture("aimButton", 8));
  }
  scroll->setContentOffset({0, 0});
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*panel, 1.0),
                            kStickPanelPictures / (std::string(setup.name) + "-panel.png"));
}

INSTANTIATE_TEST_SUITE_P(EachPanel, VMStickPanelPictureTest,
                         ::testing::Values(StickPanel::Dpad, StickPanel::Stick, StickPanel::StickView,
                                           StickPanel::Mouse, StickPanel::PadStick, StickPanel::PadMouse),
                         [](const auto& which) { return std::string(setupOf(which.param).name); });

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
  EXPECT_EQ(panel->outlet<plat::Button>("leftButton")->titleForState(plat::ControlStateNormal), "未设置");
  perform(capture("leftButton", 6));
  perform(capture("rightButton", 7));
  closeEditor();
  const Json entry = storedEntry();
  EXPECT_EQ((std::vector<Json>{entry["up"], entry["down"], entry["left"], entry["right"]}),
            (std::vector<Json>{0, 1, 6, 7}));
}

TEST_F(VMStickPanelsTest, ADirectionTapArmsItsSlotButLeavesTheSlowSlotsPromptUntilTheNextRefresh) {
  launch(StickPanel::Dpad);
  openEditor();
  openPanel();
  perform(toggle("slowSwitch"));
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
  auto slider = panel->outlet<plat::Slider>("rSlider");
  bringIntoSight(*slider);
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.2);
  fingers.move(finger, {thumb.x + 30, thumb.y});
  world.runUntilIdle();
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
  std::string warning() const {
    auto alert = alertShown();
    return alert ? alert->detailText()->text() : std::string();
  }
};

TEST_P(VMStickPanelModeWarningTest, BorderlessAndBoundedAskFirstAndCancelPutsTheStoredModeBack) {
  launch(GetParam());
  openEditor();
  openPanel();
  perform(segment("modeSegment", 2));
  EXPECT_EQ(warning(), "") << "full screen never asks";
  EXPECT_EQ(mode(), "2");

  perform(segment("modeSegment", 1));
  EXPECT_EQ(warning(), "当前游戏设置成无边界可能会造成视角转向失灵");
  EXPECT_EQ(shownMode(), 1) << "until the answer the segment shows the new mode";
  EXPECT_EQ(mode(), "2") << "and the item keeps the old one";
  tapAlertButton(*alertShown(), "取消设置");
  EXPECT_EQ(shownMode(), 2);
  EXPECT_EQ(mode(), "2");

  perform(segment("modeSegment", 0));
  EXPECT_EQ(warning(), "当前游戏设置成有边界将转向失灵，请使用【全屏】模式");
  tapAlertButton(*alertShown(), "继续设置");
  EXPECT_EQ(mode(), "0");
  EXPECT_TRUE(panel->outlet<plat::View>("modeView")->isHidden()) << "bounded mode uncovers the area";
  EXPECT_FALSE(panel->outlet<plat::Switch>("addVSwitch")->isOn());
  EXPECT_EQ(panel->touchItemAs<VMMouseViewItem>()->autoRetouchMode(), "0");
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
  perform(segment("modeSegment", 1));
  tapAlertButton(*alertShown(), "取消设置");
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
  perform(segment("modeSegment", 2));
  EXPECT_TRUE(cover->isHidden());
  perform(toggle("addVSwitch"));
  EXPECT_EQ(item->autoRetouchMode(), "1");
  if (auto mouse = std::dynamic_pointer_cast<VMMouseFPSItem>(item)) {
    EXPECT_EQ(mouse->showDottedCircle(), 0);
  }
  perform(segment("modeSegment", 0));
  EXPECT_FALSE(cover->isHidden());
  EXPECT_FALSE(panel->outlet<plat::Switch>("addVSwitch")->isOn());
  EXPECT_EQ(item->autoRetouchMode(), "0");
  if (auto mouse = std::dynamic_pointer_cast<VMMouseFPSItem>(item)) {
    EXPECT_EQ(mouse->showDottedCircle(), 1);
  }
  perform(segment("modeSegment", 1));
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
  perform(toggle("aimSwitch"));
  perform(capture("aimButton", 8));
  perform(drag("vSlider", 40));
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

// ---- Help ----

// Each info button shows its section's help under "功能介绍"; the run help
// differs between the panels in its auto-run paragraph, the aim help
// between the stick and the pointers in its breaks.
struct PanelHelps {
  StickPanel panel;
  std::vector<std::pair<const char*, bool>> parts;  // text, whether some help holds it
};
class VMStickPanelHelpTest : public VMStickPanelsTest, public ::testing::WithParamInterface<PanelHelps> {};

TEST_P(VMStickPanelHelpTest, EachInfoButtonShowsItsHelp) {
  launch(GetParam().panel);
  openEditor();
  openPanel();
  std::vector<std::shared_ptr<plat::Button>> infos;
  panel->walk([&](plat::View& view) {
    if (auto* b = dynamic_cast<plat::Button*>(&view);
        b && b->currentImage() && b->currentImage()->path().stem() == "popinfo")
      infos.push_back(std::static_pointer_cast<plat::Button>(b->shared_from_this()));
  });
  ASSERT_FALSE(infos.empty());
  std::string helps;
  for (const auto& info : infos) {
    tapInSight(*info);
    auto alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel()->text(), "功能介绍");
    helps += alert->detailText()->text() + "|";
    tapAlertButton(*alert, "关闭");
    EXPECT_EQ(alertShown(), nullptr);
  }
  for (const auto& [part, held] : GetParam().parts) EXPECT_EQ(helps.find(part) != std::string::npos, held) << part;
}

INSTANTIATE_TEST_SUITE_P(
    EachPanel, VMStickPanelHelpTest,
    ::testing::Values(PanelHelps{StickPanel::Dpad, {{"缩短摇杆距离", true}, {"退出疾跑。 \n\n自动疾跑", true}}},
                      PanelHelps{StickPanel::Stick, {{"缩短摇杆距离", true}, {"退出疾跑。\n\n自动疾跑", true}}},
                      PanelHelps{StickPanel::PadStick, {{"缩短摇杆距离", true}, {"自动疾跑", false}}},
                      PanelHelps{StickPanel::StickView,
                                 {{"抬起恢复。\n\n一般用于", true}, {"\n\n系数设置为0.5", true}}},
                      PanelHelps{StickPanel::Mouse, {{"抬起恢复。一般用于", true}, {"\n\n若系数设置为0.5", true}}},
                      PanelHelps{StickPanel::PadMouse, {{"抬起恢复。一般用于", true}}}),
    [](const auto& helps) { return std::string(setupOf(helps.param.panel).name); });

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
  perform(segment("modeSegment", 2));
  perform(segment("modeSegment", 0));
  perform(segment("modeSegment", 1));
  closeEditor();
  EXPECT_EQ(storedEntry()["mode"], "1");
  EXPECT_EQ(storedEntry()["autoRetouchMode"], "0");
}
