#pragma once
// The served game with a controller connected and the touch editor opened
// over it, and the player's ways through the editor: fingers at screen
// points on the ball, the items' buttons and the panels' controls, keys of
// the pad on the virtual clock. The suites of the editor's screens and
// panels build on it; views tested without the library take the bare
// windows of EditorOverGame.h instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/editor/screens/VMToolBarView.h"
#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/panels/VMPanelView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/render/TextMeasure.h"
#include "sim/devices/SimGamepad.h"
#include "support/ControllersInRange.h"
#include "support/ServedGameTest.h"

// The phone the layouts and the panels' nibs are drawn for, and the smallest
// landscape one, where a panel is 163 points narrower.
inline const plat::Size kDrawnFor{812, 375};
inline const plat::Size kSmallest{568, 320};

// A layout's data, or a value of it under `key`, as the player would have
// placed it on that screen: every position ("x", "y", and the "down_x",
// "x_touchDown" and the like of the keys with several points) scaled from the
// phone the layouts are drawn for, to whole points, so that each button lies
// where it lay there and a point the editor puts at the screen's centre is
// scaled to the new centre; radii, speeds and the rest stay as they are.
inline plat::Json placedOn(plat::Json value, plat::Size screen, const std::string& key = "") {
  if (screen == kDrawnFor) return value;
  if (value.is_structured()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      *it = placedOn(std::move(*it), screen, value.is_object() ? it.key() : std::string());
    return value;
  }
  if (!value.is_number()) return value;
  const auto isAxis = [&key](char axis) {
    return key == std::string(1, axis) || key.starts_with(std::string(1, axis) + "_") ||
           key.ends_with(std::string("_") + axis);
  };
  if (isAxis('x')) return std::round(value.get<double>() * screen.width / kDrawnFor.width);
  if (isAxis('y')) return std::round(value.get<double>() * screen.height / kDrawnFor.height);
  return value;
}

// A picture's name for what that screen shows: the name alone on the phone
// the layouts are drawn for, else with the screen's size
// ("VMKeyMobaView-568x320"); a test's name takes "_" for the "-".
inline std::string onScreenName(const std::string& name, plat::Size screen, char separator = '-') {
  if (screen == kDrawnFor) return name;
  return plat::format("%@%@%.0fx%.0f", {name, std::string(1, separator), screen.width, screen.height});
}

// One thing the player does to a control of the open panel, named by its
// outlet.
struct PanelStep {
  enum Kind { Plus, Minus, Drag, Capture, Flip, Segment } kind;
  const char* outlet;
  double amount = 0;  // points dragged, the key captured, the segment picked
};
// A tap on the plus or minus button on the slider's row.
inline PanelStep tapPlus(const char* slider) { return {PanelStep::Plus, slider}; }
inline PanelStep tapMinus(const char* slider) { return {PanelStep::Minus, slider}; }
// The slider's thumb held and moved that many points to the right.
inline PanelStep dragThumb(const char* slider, double dx) { return {PanelStep::Drag, slider, dx}; }
// A tap on the key slot, which then waits for the pad's key.
inline PanelStep captureKey(const char* slot, std::int64_t key) {
  return {PanelStep::Capture, slot, static_cast<double>(key)};
}
inline PanelStep flipSwitch(const char* control) { return {PanelStep::Flip, control}; }
inline PanelStep pickSegment(const char* control, long index) {
  return {PanelStep::Segment, control, static_cast<double>(index)};
}

class EditorInGameTest : public ServedGameTest {
 protected:
  using ServedGameTest::ServedGameTest;

  // The game launched with the library in it, `layout` kept as a user layout
  // (none when null), the controller connected (a Vex pad unless another is
  // given) and the ball shown.
  void launchWith(const plat::Json& layout, ControllersInRange::Device controller = nullptr) {
    launchWithLayouts(layout.is_null() ? std::vector<plat::Json>{} : std::vector<plat::Json>{layout},
                      std::move(controller));
  }
  // The same with several user layouts, kept in turn: each goes to the
  // front, and the last stands first.
  void launchWithLayouts(const std::vector<plat::Json>& layouts, ControllersInRange::Device controller = nullptr) {
    start();
    for (const auto& layout : layouts) VMTouchUserDataManager::sharedManager()->addUserData(layout);
    if (!controller) controller = sim::SimGamepad::make(sim::GamepadModel::Vex);
    pad = std::dynamic_pointer_cast<sim::SimGamepad>(controller);
    ASSERT_FALSE(pads.connect(controller).empty());
    world.advance(VMTouchViewManager::kShowTouchDelay);
  }
  // A tap on the ball loads the editor on its touch editor.
  void openEditor() {
    fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
    world.runUntilIdle();
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
    ASSERT_NE(editor(), nullptr) << "the touch editor is the open tab";
  }
  void openEditorWith(const plat::Json& layout) {
    launchWith(layout);
    if (HasFatalFailure()) return;
    openEditor();
  }
  static std::shared_ptr<VMTouchViewController> editor() {
    const auto& tabs = VMTouchViewManager::sharedManager()->tb();
    return tabs ? std::dynamic_pointer_cast<VMTouchViewController>(tabs->selectedViewController()) : nullptr;
  }

  // The tool bar's first button that shows that image.
  static std::shared_ptr<plat::Button> toolBarButtonShowing(const char* image) {
    std::shared_ptr<plat::Button> found;
    editor()->toolBarView()->walk([&](plat::View& view) {
      auto* button = dynamic_cast<plat::Button*>(&view);
      if (!found && button && button->currentImage() && button->currentImage()->path().stem() == image)
        found = std::static_pointer_cast<plat::Button>(button->shared_from_this());
    });
    return found;
  }
  // Row `row` (from 0) of the popover menu in front, chosen once the menu
  // is in; the menu, which takes every touch while it fades, is gone after.
  void chooseMenuRow(std::size_t row) {
    world.advance(plat::PopoverMenu::kAnimationDuration);
    std::shared_ptr<plat::PopoverMenu> menu;
    for (const auto& view : VMNoStateBarWindow::visibleTouchWindow()->subviews())
      if (auto shown = std::dynamic_pointer_cast<plat::PopoverMenu>(view); shown && !shown->isDismissing())
        menu = shown;
    ASSERT_NE(menu, nullptr) << "no menu shown";
    fingers.tap(menu->convertPointToScreen(menu->rowFrame(row).center()));
    world.advance(plat::PopoverMenu::kAnimationDuration);
  }
  // A tap on the tool bar's button that shows that image, then on row `row`
  // of its menu; the screen the row opens comes in.
  void chooseInToolBarMenu(const char* image, std::size_t row) {
    const auto button = toolBarButtonShowing(image);
    ASSERT_NE(button, nullptr) << image;
    tap(*button);
    chooseMenuRow(row);
    world.advance(plat::ViewController::kTransitionDuration);
  }

  // ---- The pad and the facade ----

  // The pad's link drops (its battery gives out), and a moment later it is
  // back and connected.
  void padGoesAndComesBack() {
    auto bridge = VMTouchBluetoothManager::sharedManager();
    pads.switchOff(plat::stringFor(bridge->connectedController().front(), "deviceId"));
    world.advance(2.0);
    ASSERT_FALSE(bridge->isConnectedController());
    pad->switchOn();
    ASSERT_FALSE(pads.connect(pad).empty());
    world.advance(3.0);
  }
  // The pad's settings-window combination: Start and Select held together.
  void pressStartAndSelect() {
    pad->key(14, true);
    pad->key(15, true);
    world.advance(0.05);
    pad->key(15, false);
    pad->key(14, false);
    world.advance(1.0);
  }
  // The keyboards' settings-window key, which toggles the editor; closing
  // it hands the stored layout to the game.
  void pressKeyboardSettingsKey() {
    key(77, true);
    key(77, false);
    world.advance(1.0);
  }
  void press(std::int64_t key) {
    ASSERT_TRUE(pad->key(key, true));
    world.advance(0.05);
    ASSERT_TRUE(pad->key(key, false));
    world.advance(0.05);
  }
  // A key event handed straight to the facade's delegate, as from a
  // controller of any kind.
  static void deliver(const std::shared_ptr<VMEvent>& event) {
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(event);
    plat::dispatcher().runUntilIdle();
  }
  static void key(std::int64_t id, bool pressed) { deliver(keyEvent(id, pressed)); }

  // The points where the game's touches began from event `from` on.
  std::vector<plat::Point> beganPoints(std::size_t from = 0) const {
    std::vector<plat::Point> points;
    for (std::size_t i = from; i < game.events().size(); ++i)
      for (const auto& touch : game.events()[i].touches)
        if (touch.phase == plat::TouchPhase::Began) points.push_back({touch.x, touch.y});
    return points;
  }

  // ---- Items, their buttons and their panels ----

  static std::vector<std::shared_ptr<VMDragItem>> editorItems() {
    std::vector<std::shared_ptr<VMDragItem>> items;
    for (const auto& object : VMTouchItemManager::sharedManager()->allTouchItem())
      if (auto item = std::dynamic_pointer_cast<VMDragItem>(object)) items.push_back(item);
    return items;
  }
  static std::shared_ptr<VMDragItem> firstItemWhere(const std::function<bool(const VMDragItem&)>& wanted) {
    for (const auto& item : editorItems())
      if (wanted(*item)) return item;
    return nullptr;
  }
  // The item on that key (or mouse or touchpad entry) of the layout.
  static std::shared_ptr<VMDragItem> itemOnKey(const std::string& key) {
    return firstItemWhere([&](const VMDragItem& item) { return item.touchIDText() == key; });
  }
  // The item's button in the editor (the first point's, for an item of
  // several). An item the editor has since rebuilt from the stored layout
  // is found by its section and key, as the player finds it.
  static std::shared_ptr<VMNDragButton> buttonOf(const std::shared_ptr<VMDragItem>& item) {
    auto screen = editor();
    if (!screen || !item) return nullptr;
    std::shared_ptr<VMNDragButton> sameKey;
    for (const auto& button : screen->allTouchButton()) {
      if (button->isSubButton()) continue;
      const auto& shown = button->touchItem();
      if (shown == item) return button;
      if (!sameKey && shown->configType() == item->configType() && shown->touchIDText() == item->touchIDText())
        sameKey = button;
    }
    return sameKey;
  }
  // A tap on the button at that point opens its item's detail screen.
  void openDetailAt(plat::Point button) {
    fingers.tap(button);
    world.runUntilIdle();
    world.advance(plat::ViewController::kTransitionDuration);
    auto screen = editor();
    ASSERT_NE(screen, nullptr);
    detail = std::dynamic_pointer_cast<VMTouchItemDetailSettingViewController>(screen->presentedViewController());
    ASSERT_NE(detail, nullptr) << "the tap opened no detail screen";
    ASSERT_TRUE(detail->isViewLoaded());
    column = detail->rightScrollView();
    panel = detail->panel();
  }
  // A tap on the item's button opens its detail screen, whose right-hand
  // column shows the item's panel; an open detail screen is closed first.
  // The panel, or null.
  std::shared_ptr<VMPanelView> openPanelOf(const std::shared_ptr<VMDragItem>& item) {
    if (detail) closeDetail();
    panel = nullptr;
    const auto button = buttonOf(item);
    if (!button) {
      ADD_FAILURE() << "no button shows the item";
      return nullptr;
    }
    openDetailAt(centreOnScreen(*button));
    return panel;
  }
  // Back: the editor stores the layout and rebuilds its items from it.
  void closeDetail() {
    tap(*detail->backButton());
    world.advance(plat::ViewController::kTransitionDuration);
    detail = nullptr;
    column = nullptr;
    panel = nullptr;
  }

  // ---- Fingers on views ----

  static plat::Point centreOnScreen(const plat::View& view) {
    return view.convertPointToScreen(view.bounds().center());
  }
  static plat::Rect frameOnScreen(const plat::View& view) {
    const plat::Point origin = view.convertPointToScreen(view.bounds().origin);
    return plat::Rect::make(origin.x, origin.y, view.bounds().size.width, view.bounds().size.height);
  }
  void tap(const plat::View& view) {
    fingers.tap(centreOnScreen(view));
    world.runUntilIdle();
  }
  // A tap in the middle of segment `index`.
  void tapSegment(const plat::SegmentedControl& control, std::size_t index) {
    const plat::Rect b = control.bounds();
    const double width = b.size.width / static_cast<double>(control.numberOfSegments());
    fingers.tap(control.convertPointToScreen({width * (static_cast<double>(index) + 0.5), b.size.height / 2}));
    world.runUntilIdle();
  }
  // The detail screen's column scrolled by a finger on its left margin,
  // where only captions lie, until the view is wholly in sight.
  void bringIntoView(const plat::View& view) {
    const plat::Rect seen = frameOnScreen(*column);
    for (int tries = 0; tries < 20; ++tries) {
      const plat::Rect r = frameOnScreen(view);
      double dy = 0;
      if (r.maxY() > seen.maxY()) dy = -std::min(r.maxY() - seen.maxY() + 10, seen.size.height / 2);
      if (r.origin.y < seen.origin.y) dy = std::min(seen.origin.y - r.origin.y + 10, seen.size.height / 2);
      if (dy == 0) return;
      const plat::Point from{seen.origin.x + 4, seen.origin.y + seen.size.height / 2};
      fingers.drag(from, {from.x, from.y + dy});
      world.runUntilIdle();
    }
    FAIL() << "the view never came into sight";
  }
  void tapInSight(const plat::View& view) {
    bringIntoView(view);
    tap(view);
  }

  // ---- The open panel's controls ----

  // The minus or plus button on the slider's row.
  std::shared_ptr<plat::Button> rowButton(const plat::Slider& slider, const char* title) const {
    std::shared_ptr<plat::Button> found;
    const plat::Rect row = slider.frame();
    panel->walk([&](plat::View& view) {
      auto* button = dynamic_cast<plat::Button*>(&view);
      if (!button || button->currentTitle() != title) return;
      const double middle = button->frame().center().y;
      if (middle >= row.minY() && middle <= row.maxY())
        found = std::static_pointer_cast<plat::Button>(button->shared_from_this());
    });
    return found;
  }
  void perform(const PanelStep& step) {
    ASSERT_NE(panel, nullptr) << "no panel open";
    switch (step.kind) {
      case PanelStep::Plus:
      case PanelStep::Minus: {
        auto slider = panel->outlet<plat::Slider>(step.outlet);
        ASSERT_NE(slider, nullptr) << step.outlet;
        auto button = rowButton(*slider, step.kind == PanelStep::Plus ? "+" : "-");
        ASSERT_NE(button, nullptr) << step.outlet;
        tapInSight(*button);
        return;
      }
      case PanelStep::Drag: {
        auto slider = panel->outlet<plat::Slider>(step.outlet);
        ASSERT_NE(slider, nullptr) << step.outlet;
        bringIntoView(*slider);
        const plat::Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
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
      case PanelStep::Flip: {
        auto control = panel->outlet<plat::Switch>(step.outlet);
        ASSERT_NE(control, nullptr) << step.outlet;
        tapInSight(*control);
        return;
      }
      case PanelStep::Segment: {
        auto control = panel->outlet<plat::SegmentedControl>(step.outlet);
        ASSERT_NE(control, nullptr) << step.outlet;
        bringIntoView(*control);
        tapSegment(*control, static_cast<std::size_t>(step.amount));
        return;
      }
    }
  }

  // What a plain view in front covers (a section switched off, or of no use
  // in this game, under its cover): not shown, or, through a translucent
  // cover, seen greyed, so that no text shown may run into its controls.
  enum class Covered { Unseen, SeenGreyed };

  // The open panel as a finger and an eye find it on this screen: every
  // control shown lies across the column, under no other control, and a
  // finger at its middle reaches it; every text shown, a segment's title
  // included, is drawn whole, within the column and under no control (nor,
  // when asked, under a greyed one).
  void expectPanelFitsTheColumn(Covered covered = Covered::Unseen) {
    ASSERT_NE(panel, nullptr) << "no panel open";
    // The views in the order they are drawn, those under a hidden view left out.
    std::vector<std::shared_ptr<plat::View>> drawn;
    panel->walk([&](plat::View& view) {
      for (const plat::View* v = &view; v && v != panel.get(); v = v->superview().get())
        if (v->isHidden() || v->alpha() < 0.01) return;
      drawn.push_back(view.shared_from_this());
    });
    const auto within = [](const plat::View& view, const plat::View& outer) {
      for (auto v = view.superview(); v; v = v->superview())
        if (v.get() == &outer) return true;
      return false;
    };
    const auto overlap = [](const plat::Rect& a, const plat::Rect& b) {
      return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
    };
    // The plain view in front that covers the view wholly, the most opaque
    // one of them; null when none does.
    const auto coverOf = [&](std::size_t i) -> const plat::View* {
      const plat::Rect r = frameOnScreen(*drawn[i]);
      const plat::View* found = nullptr;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const plat::View& cover = *drawn[j];
        const plat::Rect c = frameOnScreen(cover);
        if (typeid(cover) == typeid(plat::View) && !within(cover, *drawn[i]) && c.minX() <= r.minX() &&
            c.maxX() >= r.maxX() && c.minY() <= r.minY() && c.maxY() >= r.maxY() &&
            (!found || cover.backgroundColor().alpha > found->backgroundColor().alpha))
          found = &cover;
      }
      return found;
    };
    const auto name = [](const plat::View& view) {
      if (const auto* label = dynamic_cast<const plat::Label*>(&view)) return "label \"" + label->text() + "\"";
      if (const auto* button = dynamic_cast<const plat::Button*>(&view))
        return "button \"" + button->currentTitle() + "\"";
      if (const auto* segments = dynamic_cast<const plat::SegmentedControl*>(&view);
          segments && segments->numberOfSegments())
        return "segment \"" + segments->titleForSegmentAtIndex(0) + "\"";
      return plat::format("the control at %.0f,%.0f", {frameOnScreen(view).minX(), frameOnScreen(view).minY()});
    };
    std::vector<std::shared_ptr<plat::Control>> controls;
    std::vector<std::shared_ptr<plat::Control>> greyed;                      // seen through a translucent cover
    std::vector<std::pair<std::shared_ptr<plat::Label>, plat::Rect>> texts;  // and where each text is drawn
    const auto inside = [&within](const plat::View& v, const std::vector<std::shared_ptr<plat::Control>>& in) {
      return std::any_of(in.begin(), in.end(), [&](const auto& c) { return within(v, *c); });
    };
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      plat::View& view = *drawn[i];
      if (inside(view, controls) || inside(view, greyed)) continue;
      if (const plat::View* cover = coverOf(i)) {
        if (auto control = std::dynamic_pointer_cast<plat::Control>(drawn[i]);
            control && covered == Covered::SeenGreyed && cover->backgroundColor().alpha < 1)
          greyed.push_back(control);
        continue;
      }
      if (auto control = std::dynamic_pointer_cast<plat::Control>(drawn[i])) {
        controls.push_back(control);
        if (auto segments = std::dynamic_pointer_cast<plat::SegmentedControl>(control)) {
          const double width = segments->bounds().size.width / static_cast<double>(segments->numberOfSegments());
          for (std::size_t k = 0; k < segments->numberOfSegments(); ++k) {
            const std::string& title = segments->titleForSegmentAtIndex(k);
            EXPECT_LE(plat::measureText(title, segments->font(), 0, 1).width, width)
                << "the segment's title \"" << title << "\" is cut";
          }
        }
        continue;
      }
      auto label = std::dynamic_pointer_cast<plat::Label>(drawn[i]);
      if (!label || label->text().empty()) continue;
      const plat::Rect frame = frameOnScreen(*label);
      const bool oneLine = label->numberOfLines() == 1;
      const plat::Size size = label->sizeThatFits({oneLine ? 0 : frame.size.width, 0});
      if (oneLine && !label->adjustsFontSizeToFitWidth()) {
        EXPECT_LE(size.width, frame.size.width) << name(*label) << " is cut at its end";
      }
      if (!oneLine) {
        EXPECT_LE(size.height, frame.size.height) << name(*label) << " is cut at its last line";
      }
      const double width = std::min(size.width, frame.size.width);
      const double left = label->textAlignment() == plat::TextAlignment::Left    ? frame.minX()
                          : label->textAlignment() == plat::TextAlignment::Right ? frame.maxX() - width
                                                                                 : frame.center().x - width / 2;
      const double height = std::min(size.height, frame.size.height);
      texts.emplace_back(label, plat::Rect::make(left, frame.center().y - height / 2, width, height));
    }
    const plat::Rect seen = frameOnScreen(*column);
    const auto across = [&seen](const plat::Rect& r) { return r.minX() >= seen.minX() && r.maxX() <= seen.maxX(); };
    for (const auto& [label, at] : texts) {
      EXPECT_TRUE(across(at)) << name(*label) << " runs out of the column";
      for (const auto& control : controls)
        EXPECT_FALSE(overlap(at, frameOnScreen(*control))) << name(*control) << " covers " << name(*label);
      for (const auto& control : greyed)
        EXPECT_FALSE(overlap(at, frameOnScreen(*control)))
            << name(*label) << " runs into the greyed " << name(*control);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const plat::Control& control = *controls[i];
      EXPECT_TRUE(across(frameOnScreen(control))) << name(control) << " runs out of the column";
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlap(frameOnScreen(control), frameOnScreen(*controls[j])))
            << name(control) << " and " << name(*controls[j]) << " lie over each other";
      bringIntoView(control);
      const auto window = control.window();
      ASSERT_NE(window, nullptr);
      auto hit = window->hitTest(window->convertPointFromScreen(centreOnScreen(control)), nullptr);
      while (hit && hit.get() != &control) hit = hit->superview();
      EXPECT_NE(hit, nullptr) << "a finger at the middle of " << name(control) << " misses it";
    }
  }

  // What a panel shows, control by control in the order of its views:
  // texts, slider values, segments with the selected one and their titles,
  // switches, buttons' titles and whether they wait for a key, and which
  // views are hidden.
  static std::vector<std::string> panelLooks(plat::View& shown) {
    std::vector<std::string> looks;
    shown.walk([&](plat::View& view) {
      std::string look = view.isHidden() ? "hidden " : "";
      if (auto* label = dynamic_cast<plat::Label*>(&view)) {
        look += "label " + label->text();
      } else if (auto* slider = dynamic_cast<plat::Slider*>(&view)) {
        // As the layout keeps it: a 32-bit float.
        look += plat::format("slider %@", {static_cast<double>(static_cast<float>(slider->value()))});
      } else if (auto* control = dynamic_cast<plat::SegmentedControl*>(&view)) {
        std::string titles;
        for (std::size_t i = 0; i < control->numberOfSegments(); ++i)
          titles += control->titleForSegmentAtIndex(i) + "|";
        look += plat::format("segment %ld of %@", {control->selectedSegmentIndex(), titles});
      } else if (auto* onSwitch = dynamic_cast<plat::Switch*>(&view)) {
        look += onSwitch->isOn() ? "switch on" : "switch off";
      } else if (auto* button = dynamic_cast<plat::Button*>(&view)) {
        look += "button " + button->titleForState(plat::ControlStateNormal) + (button->isSelected() ? " waiting" : "");
      } else {
        look += "view";
      }
      looks.push_back(look);
    });
    return looks;
  }

  // ---- Alerts over the editor ----

  static std::vector<std::shared_ptr<VMCAlertView>> alertsShown() {
    std::vector<std::shared_ptr<VMCAlertView>> alerts;
    if (auto window = VMNoStateBarWindow::visibleTouchWindow())
      window->walk([&](plat::View& view) {
        if (auto* alert = dynamic_cast<VMCAlertView*>(&view))
          alerts.push_back(std::static_pointer_cast<VMCAlertView>(alert->shared_from_this()));
      });
    return alerts;
  }
  // The alert in front, or null.
  static std::shared_ptr<VMCAlertView> alertShown() {
    const auto alerts = alertsShown();
    return alerts.empty() ? nullptr : alerts.back();
  }
  // The message of the alert in front; "" without one.
  static std::string alertMessage() {
    const auto alert = alertShown();
    return alert ? alert->detailText()->text() : std::string();
  }
  // A tap on the alert's button of that title, and its fade.
  void tapAlertButton(const VMCAlertView& alert, const std::string& title) {
    for (const auto& button : alert.buttonArray())
      if (button->currentTitle() == title) {
        tap(*button);
        world.advance(1.0);
        return;
      }
    ADD_FAILURE() << "the alert has no button " << title;
  }
  // The same on the alert in front.
  void answerAlert(const std::string& title) {
    const auto alert = alertShown();
    ASSERT_NE(alert, nullptr) << "no alert to answer with " << title;
    tapAlertButton(*alert, title);
  }

  testing_ui::Fingers fingers{world};
  ControllersInRange pads{world};
  std::shared_ptr<sim::SimGamepad> pad;  // null for a controller of another kind
  std::shared_ptr<VMTouchItemDetailSettingViewController> detail;
  std::shared_ptr<plat::ScrollView> column;  // the detail screen's right-hand column
  std::shared_ptr<VMPanelView> panel;
  std::shared_ptr<plat::Slider> dragged;  // by the last thumb drag
};
