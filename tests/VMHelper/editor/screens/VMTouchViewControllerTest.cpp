#include "VMHelper/editor/screens/VMTouchViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/JXButton.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/editor/screens/VMMFIViewController.h"
#include "VMHelper/editor/screens/VMSettingViewController.h"
#include "VMHelper/editor/screens/VMTDLoadViewController.h"
#include "VMHelper/editor/screens/VMTDSaveViewController.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/items/VMDividePointsItem.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchItemCreater.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "sim/HostGame.h"
#include "sim/devices/SimGamepad.h"
#include "support/ControllersInRange.h"
#include "support/DefaultsAtLimit.h"
#include "support/EditorInGame.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"

using plat::Point;

namespace {

// A user layout of a device kind, as the store keeps it.
plat::Json editorUserLayout(const char* kind, const char* name, plat::Json data) {
  return {{"info", {{"name", name}, {"type", "1"}, {"kind", kind}}}, {"data", std::move(data)}};
}
plat::Json editorKeyAt(double x, double y) {
  return {{"keyType", "normal"}, {"normal", {{"down", {{{"x", x}, {"y", y}}}}, {"backpackMode", "0"}}}};
}

// The player's own layout of the pad: A at (300, 200); Y a divided key of
// three points; the d-pad's four directions as single keys; X a two-point
// key; the mouse's view control.
plat::Json editorPadLayout() {
  return editorUserLayout(
      "0", "我的",
      {{"keysConfig",
        {{"0", editorKeyAt(420, 330)},
         {"1", editorKeyAt(480, 330)},
         {"2", editorKeyAt(540, 330)},
         {"3", editorKeyAt(600, 330)},
         {"4", editorKeyAt(300, 200)},
         {"6",
          {{"keyType", "twoPoint"}, {"twoPoint", {{"down_x", 700}, {"down_y", 230}, {"up_x", 760}, {"up_y", 290}}}}},
         {"7",
          {{"keyType", "divideClick"},
           {"divideClick",
            {{"points", {{{"x", 80}, {"y", 300}}, {{"x", 160}, {"y", 300}}, {{"x", 240}, {"y", 300}}}},
             {"backpackMode", "0"}}}}}}},
       {"mouseConfig",
        {{"mouseXY",
          {{"switchModeKey", "27"},
           {"switchMode2Key", "-1"},
           {"normalMouse", {{"v", 2}, {"clickKeyId", 25}}},
           {"specialMouse",
            {{"specialMode", "fps"},
             {"fps",
              {{"x", 700},
               {"y", 90},
               {"r", 50},
               {"v", 2},
               {"fireKeyId", "-1"},
               {"mode", "0"},
               {"aimModeKey", "-1"},
               {"aimModeV", 0.5}}}}}}}}}});
}

// The buttons of the pad layout as the player reads them (see describeButton).
const std::vector<std::string> kPadLayoutButtons = {
    "keys 0 (420,330)",   "keys 1 (480,330)",   "keys 2 (540,330)",       "keys 3 (600,330)",
    "keys 4 (300,200)",   "keys 6 (700,230)",   "keys 6' (760,290)",      "keys 7#0 (80,300)",
    "keys 7#1 (160,300)", "keys 7#2 (240,300)", "mouse mouseXY (700,90)",
};

std::vector<std::string> editorButtonsWith(std::vector<std::string> buttons, const std::vector<std::string>& added,
                                           const std::vector<std::string>& removed) {
  for (const auto& gone : removed) std::erase(buttons, gone);
  buttons.insert(buttons.end(), added.begin(), added.end());
  std::sort(buttons.begin(), buttons.end());
  return buttons;
}

// What a button shows, as the player reads it off the screen: the item's
// section and key (a ' for a release point, #n for a point of a divided key)
// and where it stands.
std::string describeButton(const VMNDragButton& button) {
  const VMDragItem& item = *button.touchItem();
  std::string section = item.configType();
  if (const auto cut = section.find("Config"); cut != std::string::npos) section.resize(cut);
  std::string text = section + " " + item.touchIDText();
  if (button.isSubButton()) text += "'";
  if (dynamic_cast<const VMDividePointsItem*>(&item)) text += plat::format("#%d", {button.divideIndex()});
  // To a tenth of a point: the layout keeps positions as 32-bit floats.
  const auto tenths = [](double v) { return plat::Json(std::round(v * 10) / 10); };
  const Point c = button.center();
  return text + plat::format(" (%@,%@)", {tenths(c.x), tenths(c.y)});
}

template <class T>
std::vector<std::shared_ptr<T>> editorViewsOf(plat::View& root) {
  std::vector<std::shared_ptr<T>> found;
  root.walk([&](plat::View& view) {
    if (auto* t = dynamic_cast<T*>(&view)) found.push_back(std::static_pointer_cast<T>(t->shared_from_this()));
  });
  return found;
}

}  // namespace

// The game with the library loaded, a pad of the brand connected over the
// simulated radio, the player's fingers and the pad's keys.
class VMTouchViewControllerTest : public EditorInGameTest {
 protected:
  explicit VMTouchViewControllerTest(const char* bundle = "com.velmora.demo", VMGameType type = VMGameType::TouchesOnly)
      : EditorInGameTest(worldOfGame(bundle), type) {}

  // A finger put down at `from`, moved to `to` in one step, and lifted there.
  void drag(Point from, Point to) {
    const int finger = fingers.down(from);
    world.advance(0.05);
    fingers.move(finger, to);
    world.advance(0.05);
    fingers.up(finger);
    world.advance(0.5);
  }
  // A finger's tap, and the half second of the editor's answer.
  void tap(Point at) {
    fingers.tap(at);
    world.advance(0.5);
  }

  // Every button of the layout on the screen, as the player reads them, sorted.
  static std::vector<std::string> shownButtons() {
    std::vector<std::string> shown;
    for (const auto& button : editor()->allTouchButton()) shown.push_back(describeButton(*button));
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  // What the store keeps: the buttons of a fresh editor over the current layout.
  void reopen() {
    // The tool bar's close button: a key of the settings-window combination
    // pressed first would be learned.
    tap(centreOnScreen(*toolBarButtonShowing("barclose")));
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
    openEditor();
  }
  // The texts of the toasts on the editor window (not of a screen over the editor).
  static std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    const auto shell = VMTouchViewManager::sharedManager();
    const auto presented = editor()->presentedViewController();
    for (const auto& view : shell->touchSettingWidows()->subviews()) {
      if (view == shell->tb()->view() || (presented && view == presented->view()) ||
          !editorViewsOf<VMCAlertView>(*view).empty())
        continue;
      for (const auto& button : editorViewsOf<plat::Button>(*view)) texts.push_back(button->currentTitle());
    }
    return texts;
  }
  // The name of the layout the store holds as current.
  static std::string currentName() {
    return plat::stringFor(plat::valueFor(VMTouchDataManager::sharedManager()->currentDataDict(), "info"), "name");
  }
  // A tap on the tool bar's button, then on row `row` (from 0) of the menu it opens.
  void chooseInMenuOf(const std::shared_ptr<plat::Button>& button, std::size_t row) {
    ASSERT_NE(button, nullptr);
    tap(centreOnScreen(*button));
    const auto menus = editorViewsOf<plat::PopoverMenu>(*VMTouchViewManager::sharedManager()->touchSettingWidows());
    ASSERT_EQ(menus.size(), 1u);
    tap(menus[0]->convertPointToScreen(menus[0]->rowFrame(row).center()));
  }
  void chooseInAddMenu(std::size_t row) { chooseInMenuOf(toolBarButtonShowing("baradd"), row); }
  static Point handleCentre() { return centreOnScreen(*editor()->toolBarButton()); }
  static Point editorCentre() { return centreOnScreen(*editor()->view()); }
  static std::string imageName(const std::shared_ptr<plat::ImageFile>& image) {
    return image ? image->path().stem().string() : "";
  }
};

TEST_F(VMTouchViewControllerTest, OpeningShowsTheCoverTheVersionAndOneButtonPerPointOfEveryItemUnderTheToolBar) {
  launchWith(editorPadLayout());
  openEditor();
  const auto screen = editor();
  EXPECT_EQ(screen->view()->backgroundColor(), plat::Color::black().withAlpha(0.5)) << "the game shows through";
  ASSERT_NE(screen->versionLabel(), nullptr);
  EXPECT_EQ(screen->versionLabel()->text(), "v: 3.156");
  EXPECT_EQ(screen->versionLabel()->frame(), plat::Rect::make(0, 0, 60, 10));
  ASSERT_NE(screen->activityIndicatorView(), nullptr);
  EXPECT_FALSE(screen->activityIndicatorView()->isAnimating()) << "the busy sign went with the load";
  EXPECT_TRUE(screen->activityIndicatorView()->isHidden());

  // Three buttons for Y's three points, two for X's two, none for the skill
  // line that every layout has in the registry.
  EXPECT_EQ(shownButtons(), kPadLayoutButtons);
  const auto& subviews = screen->view()->subviews();
  ASSERT_GE(subviews.size(), 2u);
  EXPECT_EQ(subviews.back(), screen->toolBarButton()) << "the handle on top";
  EXPECT_EQ(subviews[subviews.size() - 2], screen->toolBarView()) << "the tool bar under it, above every button";
  EXPECT_EQ(screen->toolBarView()->frame(), plat::Rect::make(264, 67.5, 344, 40)) << "beside the handle";
  EXPECT_EQ(imageName(screen->toolBarButton()->currentImage()), "toolbarhandle") << "the pad's kind";
  EXPECT_EQ(currentName(), "我的") << "opening stores nothing";
}

TEST_F(VMTouchViewControllerTest, FiveReloadsLeaveOneRecogniserAndOneObserverPerNotification) {
  launchWith(editorPadLayout());
  openEditor();
  auto center = plat::NotificationCenter::defaultCenter();
  const std::size_t observers = center->observerCount();
  // A second pad that comes and goes: each time it goes while the first
  // stays, the shell reloads the editor.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const auto before = editor()->allTouchButton().front();
    const std::string second = pads.connect(sim::SimGamepad::make(sim::GamepadModel::W5));
    ASSERT_FALSE(second.empty());
    pads.switchOff(second);
    world.runUntilIdle();
    EXPECT_NE(editor()->allTouchButton().front(), before) << "the buttons were made anew";
  }
  EXPECT_EQ(editor()->view()->gestureRecognizers().size(), 1u);
  EXPECT_EQ(center->observerCount(), observers);

  // One key press: one pending button, which flashes at no second delivery.
  press(5);
  const auto pending = editor()->pendingButton();
  ASSERT_NE(pending, nullptr);
  world.advance(0.3);
  EXPECT_EQ(pending->presentationAlpha(), 1.0) << "the press was delivered once: nothing flashes";
  // One tap: the pending item is placed, and no second delivery of the tap
  // makes a placeholder there.
  tap({150, 150});
  EXPECT_EQ(editor()->pendingButton(), nullptr);
  EXPECT_EQ(editor()->anyButton(), nullptr);
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 5 (150,150)"}, {}));
}

namespace {
struct FirstRunCase {
  const char* controller;  // the connected controller's advertised name
  const char* kind;        // its device kind
  const char* notice;      // the message of the notice, none when null
};
void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.controller; }
}  // namespace

class VMTouchViewControllerFirstRunTest : public VMTouchViewControllerTest,
                                          public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(VMTouchViewControllerFirstRunTest, TheFirstLoadShowsTheNoticeOfItsKindAndNoLoadEverShowsItAgain) {
  const FirstRunCase c = GetParam();
  launchWith(nullptr, ControllersInRange::makeDevice(c.controller));
  openEditor();
  EXPECT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), std::optional<std::string>(c.kind));
  auto shown = alertsShown();
  if (c.notice) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->titleLabel()->text(), "提示");
    EXPECT_EQ(shown[0]->detailText()->text(), c.notice);
    ASSERT_EQ(shown[0]->buttonArray().size(), 1u);
    EXPECT_EQ(shown[0]->buttonArray()[0]->currentTitle(), "知道了");
    tapAlertButton(*shown[0], "知道了");
    EXPECT_TRUE(alertsShown().empty()) << "the button only closes it";
  } else {
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_TRUE(VMTouchManager::sharedManager()->alertNotPrompt("vm_tz_alert2")) << "shown at the first load or never";

  // The next start, with a controller of the mouse kinds instead.
  pads.switchOff(c.controller);
  world.restartProcess();
  launchWith(nullptr, ControllersInRange::makeDevice("VM Brio 01"));
  openEditor();
  EXPECT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), std::optional<std::string>("1"));
  EXPECT_TRUE(alertsShown().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, VMTouchViewControllerFirstRunTest,
                         ::testing::Values(FirstRunCase{"Velmora VexLE", "0", nullptr},
                                           FirstRunCase{"VM Brio 01", "1", VMTouchViewController::kMouseKindsNotice},
                                           FirstRunCase{"VM Lark1", "2", VMTouchViewController::kMouseKindsNotice},
                                           FirstRunCase{"VM Dusk", "3", VMTouchViewController::kTouchPadNotice},
                                           FirstRunCase{"VM Fern", "4", nullptr}));

TEST_F(VMTouchViewControllerTest, AKeyOfAControllerOfAnotherKindSwitchesTheKindUnlessTheSettingsOrDetailScreenIsOpen) {
  launchWith(editorPadLayout());
  VMTouchUserDataManager::sharedManager()->addUserData(
      editorUserLayout("3", "触摸", {{"keysConfig", {{"4", editorKeyAt(111, 222)}}}}));
  const auto dusk = sim::SimGamepad::make(sim::GamepadModel::Dusk);
  ASSERT_FALSE(pads.connect(dusk).empty());
  world.advance(5.0);  // its information asked and answered
  openEditor();
  auto store = VMTouchManager::sharedManager();
  ASSERT_EQ(store->getUserSelectedKind(), std::optional<std::string>("0"));

  for (auto open : {&VMTouchManager::setTouchSettingViewLoadST, &VMTouchManager::setTouchDetailSettingViewLoadST}) {
    ((*store).*open)(VMScreenLoadState::Shown);
    ASSERT_TRUE(dusk->key(4, true));
    world.advance(0.05);
    ASSERT_TRUE(dusk->key(4, false));
    world.runUntilIdle();
    EXPECT_EQ(store->getUserSelectedKind(), std::optional<std::string>("0")) << "not even the chosen kind changes";
    EXPECT_EQ(shownButtons(), kPadLayoutButtons);
    // Nor does a key of the pad of the kind shown make anything then.
    press(5);
    EXPECT_EQ(editor()->pendingButton(), nullptr);
    ((*store).*open)(VMScreenLoadState::Closed);
  }

  ASSERT_TRUE(dusk->key(4, true));
  world.advance(0.05);
  ASSERT_TRUE(dusk->key(4, false));
  world.advance(0.05);
  world.runUntilIdle();
  EXPECT_EQ(store->getUserSelectedKind(), std::optional<std::string>("3"));
  EXPECT_FALSE(editor()->activityIndicatorView()->isAnimating());
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"keys 4 (111,222)"})) << "the layout of the touch-pad kind";
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarnewhandle");
  EXPECT_EQ(editor()->pendingButton(), nullptr) << "the press only switched the kind";
}

TEST_F(VMTouchViewControllerTest, AKeyPressMakesAPendingButtonThatComesOutOfTheHandleAndWaitsAtTheCentre) {
  launchWith(editorPadLayout());
  openEditor();
  const Point handle = handleCentre();
  press(5);
  const auto pending = editor()->pendingButton();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(describeButton(*pending), "keys 5 (406,187.5)");
  EXPECT_EQ(imageName(pending->currentImage()), "keypending");
  const Point shown = pending->presentationFrame().center();
  EXPECT_TRUE(shown.x > handle.x && shown.x < 406 && shown.y > handle.y && shown.y < 187.5)
      << "on its way from the handle to the centre";
  world.advance(0.3);
  EXPECT_EQ(pending->presentationFrame().center(), editorCentre());
  EXPECT_EQ(shownButtons(), kPadLayoutButtons) << "not in the layout yet";
  EXPECT_EQ(currentName(), "我的");

  // The same key again: the pending button flashes, nothing new.
  press(5);
  EXPECT_EQ(editor()->pendingButton(), pending);
  world.advance(0.1);
  EXPECT_LT(pending->presentationAlpha(), 1.0) << "flashing";
  // Another new key takes its place; the first learned item is dropped.
  press(8);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_NE(editor()->pendingButton(), pending);
  EXPECT_EQ(pending->superview(), nullptr);
  EXPECT_EQ(describeButton(*editor()->pendingButton()), "keys 8 (406,187.5)");
  // A key of the layout only flashes its buttons: both points of X.
  world.advance(1.0);
  press(6);
  world.advance(0.1);
  int flashing = 0;
  for (const auto& button : editor()->allTouchButton())
    if (button->touchItem()->touchIDText() == "6" && button->presentationAlpha() < 1.0) ++flashing;
  EXPECT_EQ(flashing, 2);
  EXPECT_EQ(describeButton(*editor()->pendingButton()), "keys 8 (406,187.5)");

  // A tap on the background places the waiting item there and stores it.
  tap({150, 150});
  EXPECT_EQ(editor()->pendingButton(), nullptr);
  EXPECT_EQ(editor()->anyButton(), nullptr);
  EXPECT_EQ(currentName(), "自动存档");
  reopen();
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 8 (150,150)"}, {}));
}

// Two pads in the editor: the one that stays holds the function key while
// the other leaves; its next key is still a chord.
TEST_F(VMTouchViewControllerTest, AnotherPadLeavingKeepsTheFunctionKeyThisPadHolds) {
  launchWith(editorPadLayout());
  openEditor();
  const std::int64_t functionKey = VMTouchManager::sharedManager()->getCombKey();
  const std::string first =
      plat::stringFor(VMTouchBluetoothManager::sharedManager()->connectedController().front(), "deviceId");
  const auto second = sim::SimGamepad::make(sim::GamepadModel::W5);
  ASSERT_FALSE(pads.connect(second).empty());
  // Its keys count once its answers are in.
  world.advance(6.0);
  ASSERT_TRUE(second->key(functionKey, true));
  world.advance(0.1);
  pads.switchOff(first);
  world.advance(2.0);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  ASSERT_NE(editor(), nullptr);

  ASSERT_TRUE(second->key(8, true));
  world.advance(0.05);
  ASSERT_TRUE(second->key(8, false));
  world.advance(0.05);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_EQ(describeButton(*editor()->pendingButton()), "combinedKeys 8 (406,187.5)");
}

TEST_F(VMTouchViewControllerTest, AFunctionKeyLetGoWhileThePadWasAwayLeavesTheNextKeyAPlainKey) {
  launchWith(editorPadLayout());
  openEditor();
  const std::int64_t functionKey = VMTouchManager::sharedManager()->getCombKey();
  // Held as the pad's link drops, let go before the pad is back: the
  // release never reaches the editor.
  ASSERT_TRUE(pad->key(functionKey, true));
  world.advance(0.1);
  pads.switchOff(plat::stringFor(VMTouchBluetoothManager::sharedManager()->connectedController().front(), "deviceId"));
  world.advance(2.0);
  pad->key(functionKey, false);
  pad->switchOn();
  ASSERT_FALSE(pads.connect(pad).empty());
  world.advance(3.0);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  ASSERT_NE(editor(), nullptr);

  press(5);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_EQ(describeButton(*editor()->pendingButton()), "keys 5 (406,187.5)")
      << "B alone, no chord with the function key";
  // Held now, the function key makes its chord as ever.
  ASSERT_TRUE(pad->key(functionKey, true));
  world.advance(0.05);
  press(8);
  ASSERT_TRUE(pad->key(functionKey, false));
  world.advance(0.05);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_EQ(describeButton(*editor()->pendingButton()), "combinedKeys 8 (406,187.5)");
}

TEST_F(VMTouchViewControllerTest, ABackgroundTapMakesAPlaceholderThatMovesWithTapsAndTakesTheNextKeyAtItsSpot) {
  launchWith(editorPadLayout());
  openEditor();
  tap({150, 150});
  const auto placeholder = editor()->anyButton();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->touchItem()->name(), "?");
  EXPECT_EQ(placeholder->center(), (Point{150, 150}));
  tap({200, 100});
  EXPECT_EQ(editor()->anyButton(), placeholder) << "the same placeholder";
  EXPECT_EQ(placeholder->touchItem()->x(), 200);
  EXPECT_EQ(placeholder->touchItem()->y(), 100);
  EXPECT_EQ(currentName(), "我的") << "a placeholder is no part of the layout";

  press(5);
  EXPECT_EQ(editor()->anyButton(), nullptr);
  EXPECT_EQ(editor()->pendingButton(), nullptr) << "the key went straight to the spot";
  EXPECT_EQ(placeholder->superview(), nullptr);
  EXPECT_EQ(currentName(), "自动存档");
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 5 (200,100)"}, {}));
  reopen();
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 5 (200,100)"}, {}));
}

TEST_F(VMTouchViewControllerTest, DraggingAnotherButtonDiscardsTheWaitingItemAndTheHandleBecomesTheDeleteTarget) {
  launchWith(editorPadLayout());
  openEditor();
  press(5);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  const auto bar = editor()->toolBarView();
  const int finger = fingers.down({300, 200});
  world.advance(0.05);
  fingers.move(finger, {320, 220});
  EXPECT_EQ(editor()->pendingButton(), nullptr) << "discarded at the first move";
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "bardelete");
  world.advance(0.3);
  EXPECT_EQ(bar->presentationAlpha(), 0.0) << "the tool bar makes way";
  fingers.up(finger);
  world.advance(0.3);
  EXPECT_EQ(bar->presentationAlpha(), 1.0);
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarhandle");
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 4 (320,220)"}, {"keys 4 (300,200)"}));
}

TEST_F(VMTouchViewControllerTest, ADragTheSystemTakesAwayPutsTheButtonBackAndBringsTheToolBarBack) {
  launchWith(editorPadLayout());
  openEditor();
  const auto bar = editor()->toolBarView();
  for (const Point from : {Point{300, 200}, handleCentre()}) {
    const int finger = fingers.down(from);
    world.advance(0.05);
    fingers.move(finger, {from.x + 100, from.y + 50});
    world.advance(0.05);
    // A call comes in: the system cancels the finger's touch.
    fingers.cancel(finger);
    world.advance(0.5);
    EXPECT_EQ(bar->presentationAlpha(), 1.0) << "the tool bar is back";
    EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarhandle");
  }
  EXPECT_EQ(shownButtons(), kPadLayoutButtons) << "A stands where its item is, which it touches in the game";
  EXPECT_EQ(bar->frame(), plat::Rect::make(264, 67.5, 344, 40)) << "beside the handle, where it was";
  // The tool bar takes a finger again: its add menu makes a placeholder.
  chooseInAddMenu(1);
  EXPECT_NE(editor()->anyButton(), nullptr);
  EXPECT_EQ(currentName(), "我的") << "nothing was stored";
}

namespace {
struct RebuiltUnderFingerCase {
  plat::Size screen;
  // The button the finger holds is still held by its touch when the editor
  // takes it away, as the phone's touch keeps its view: the rest of the
  // touch reaches it. Else it goes with the editor's list.
  bool keptByTheTouch;
  bool lifted;  // where it was put down; else dragged onto the handle first
};
void PrintTo(const RebuiltUnderFingerCase& c, std::ostream* os) {
  *os << onScreenName("", c.screen) << (c.keptByTheTouch ? " kept" : "") << (c.lifted ? " lifted" : " dropped");
}
}  // namespace

// A finger holds A's button, already moving it (the tool bar has made way),
// when a second pad comes and goes: the editor rebuilds its buttons from
// the stored layout under the finger.
class VMTouchViewControllerRebuiltTest : public VMTouchViewControllerTest,
                                         public ::testing::WithParamInterface<RebuiltUnderFingerCase> {
 protected:
  void SetUp() override {
    VMTouchViewControllerTest::SetUp();
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(GetParam().screen));
  }
  // The lines across the whole screen that follow a held button.
  static std::size_t crossHairLines() {
    const plat::Size screen = plat::Screen::mainScreenBounds().size;
    std::size_t lines = 0;
    for (const auto& view : editor()->view()->subviews()) {
      const plat::Size size = view->frame().size;
      if ((size.height == 1 && size.width == std::max(screen.width, screen.height)) ||
          (size.width == 1 && size.height == std::min(screen.width, screen.height)))
        ++lines;
    }
    return lines;
  }
};

TEST_P(VMTouchViewControllerRebuiltTest, AButtonRebuiltUnderTheFingerGivesTheToolBarBackAndEditsNothing) {
  launchWith(editorUserLayout("0", "我的", {{"keysConfig", {{"4", editorKeyAt(200, 150)}}}}));
  openEditor();
  const auto bar = editor()->toolBarView();
  const std::weak_ptr<VMNDragButton> heldA = buttonOf(itemOnKey("4"));
  ASSERT_FALSE(heldA.expired());
  const std::shared_ptr<VMNDragButton> touchKeepsIt = GetParam().keptByTheTouch ? heldA.lock() : nullptr;
  const int finger = fingers.down({200, 150});
  world.advance(0.05);
  fingers.move(finger, {220, 170});
  world.advance(0.3);
  ASSERT_EQ(bar->presentationAlpha(), 0.0) << "the tool bar made way";
  const std::string second = pads.connect(sim::SimGamepad::make(sim::GamepadModel::W5));
  ASSERT_FALSE(second.empty());
  pads.switchOff(second);
  world.advance(2.0);
  ASSERT_NE(buttonOf(itemOnKey("4")), heldA.lock()) << "the buttons were made anew";

  if (!GetParam().lifted) {
    fingers.move(finger, {220, 120});
    world.advance(0.05);
    fingers.move(finger, handleCentre());
    world.advance(0.05);
  } else {
    fingers.move(finger, {200, 150});
    world.advance(0.05);
  }
  fingers.up(finger);
  world.advance(0.5);
  EXPECT_EQ(bar->presentationAlpha(), 1.0) << "the tool bar is back";
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarhandle");
  EXPECT_EQ(crossHairLines(), 0u) << "no line is left across the screen";
  EXPECT_EQ(editor()->presentedViewController(), nullptr) << "no screen of an item the layout no longer holds";
  EXPECT_EQ(currentName(), "我的") << "nothing was stored";
  const auto a = buttonOf(itemOnKey("4"));
  ASSERT_NE(a, nullptr) << "A is still in the layout";
  EXPECT_EQ(a->center(), (Point{200, 150}));
  // The tool bar takes a finger again: its add menu makes a placeholder.
  chooseInAddMenu(1);
  EXPECT_NE(editor()->anyButton(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, VMTouchViewControllerRebuiltTest,
                         ::testing::Values(RebuiltUnderFingerCase{kDrawnFor, false, false},
                                           RebuiltUnderFingerCase{kSmallest, false, false},
                                           RebuiltUnderFingerCase{kDrawnFor, true, false},
                                           RebuiltUnderFingerCase{kSmallest, true, true}));

namespace {

// The handle and the centre of the editor on the 812 x 375 screen.
constexpr Point kEditorHandle{234, 87.5};
constexpr Point kEditorCentre{406, 187.5};

// One thing the player does: a tap, a drag from one point to another, a
// press of a pad key, or a row of the tool bar's add menu.
struct EditorStep {
  enum class Kind { Tap, Drag, Press, AddMenu } kind;
  Point from{};
  Point to{};
  std::int64_t value = 0;
};
EditorStep tapAt(Point at) { return {EditorStep::Kind::Tap, at, at}; }
EditorStep dragFromTo(Point from, Point to) { return {EditorStep::Kind::Drag, from, to}; }
EditorStep pressKey(std::int64_t key) { return {EditorStep::Kind::Press, {}, {}, key}; }
EditorStep addMenuRow(std::int64_t row) { return {EditorStep::Kind::AddMenu, {}, {}, row}; }

struct PlacementCase {
  const char* says;
  std::vector<EditorStep> steps;
  std::vector<std::string> toasts;      // shown during the steps
  bool stored;                          // the edit became the current (auto-save) layout
  std::vector<std::string> added = {};  // buttons of the stored layout, against the pad layout's
  std::vector<std::string> removed = {};
  const char* logged = nullptr;  // a line the steps log
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.says; }

}  // namespace

class VMTouchViewControllerPlacementTest : public VMTouchViewControllerTest,
                                           public ::testing::WithParamInterface<PlacementCase> {
 protected:
  void play(const EditorStep& step) {
    switch (step.kind) {
      case EditorStep::Kind::Tap:
        tap(step.from);
        break;
      case EditorStep::Kind::Drag:
        drag(step.from, step.to);
        break;
      case EditorStep::Kind::Press:
        press(step.value);
        world.advance(0.3);
        break;
      case EditorStep::Kind::AddMenu:
        chooseInAddMenu(static_cast<std::size_t>(step.value));
        break;
    }
  }
};

TEST_P(VMTouchViewControllerPlacementTest, ThePlayersFingersAndKeysEditTheLayoutByTheRules) {
  const PlacementCase& c = GetParam();
  launchWith(editorPadLayout());
  openEditor();
  std::vector<std::string> toastsSeen;
  plat::LogCapture log;
  for (const EditorStep& step : c.steps) {
    play(step);
    for (const auto& text : toasts())
      if (std::find(toastsSeen.begin(), toastsSeen.end(), text) == toastsSeen.end()) toastsSeen.push_back(text);
  }
  EXPECT_EQ(toastsSeen, c.toasts);
  if (c.logged) {
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  }
  EXPECT_TRUE(alertsShown().empty()) << "no warning in this game";
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarhandle")
      << "the handle shows its own image after every touch";
  EXPECT_EQ(currentName(), c.stored ? "自动存档" : "我的");
  reopen();
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, c.added, c.removed)) << "what the store keeps";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VMTouchViewControllerPlacementTest,
    ::testing::Values(
        PlacementCase{"a touch that ends 4.9 points off is a tap: the item's detail screen opens, and its back "
                      "button stores the layout unchanged",
                      {dragFromTo({300, 200}, {304.9, 204.9}), tapAt({19, 22})},
                      {},
                      true},
        PlacementCase{"one that ends 5.1 points off is a drag and moves the item",
                      {dragFromTo({300, 200}, {305.1, 205.1})},
                      {},
                      true,
                      {"keys 4 (305.1,205.1)"},
                      {"keys 4 (300,200)"}},
        // Each side of the tap's square on its own: the other axis stays.
        PlacementCase{"one that ends 5.1 points to the right only is a drag",
                      {dragFromTo({300, 200}, {305.1, 200})},
                      {},
                      true,
                      {"keys 4 (305.1,200)"},
                      {"keys 4 (300,200)"}},
        PlacementCase{"one that ends 5.1 points to the left only is a drag",
                      {dragFromTo({300, 200}, {294.9, 200})},
                      {},
                      true,
                      {"keys 4 (294.9,200)"},
                      {"keys 4 (300,200)"}},
        PlacementCase{"one that ends 5.1 points lower only is a drag",
                      {dragFromTo({300, 200}, {300, 205.1})},
                      {},
                      true,
                      {"keys 4 (300,205.1)"},
                      {"keys 4 (300,200)"}},
        PlacementCase{"one that ends 5.1 points higher only is a drag",
                      {dragFromTo({300, 200}, {300, 194.9})},
                      {},
                      true,
                      {"keys 4 (300,194.9)"},
                      {"keys 4 (300,200)"}},
        PlacementCase{"a tap-like move of the placeholder tells how to use it",
                      {tapAt({150, 150}), dragFromTo({150, 150}, {153, 152})},
                      {VMTouchViewController::kPlaceholderToast},
                      false},
        PlacementCase{"a tap on the pending button tells how to place it",
                      {pressKey(5), tapAt(kEditorCentre)},
                      {VMTouchViewController::kPendingToast},
                      false},
        PlacementCase{"a button dropped on the handle deletes its item",
                      {dragFromTo({300, 200}, kEditorHandle)},
                      {},
                      true,
                      {},
                      {"keys 4 (300,200)"}},
        PlacementCase{"the handle dropped elsewhere only moves", {dragFromTo(kEditorHandle, {150, 150})}, {}, false},
        PlacementCase{"the placeholder dropped on the handle goes",
                      {tapAt({150, 150}), dragFromTo({150, 150}, kEditorHandle)},
                      {},
                      true},
        PlacementCase{"the pending button dropped on the handle goes",
                      {pressKey(5), dragFromTo(kEditorCentre, kEditorHandle)},
                      {},
                      true},
        PlacementCase{"either point of a two-point key dropped on the handle deletes both",
                      {dragFromTo({760, 290}, kEditorHandle)},
                      {},
                      true,
                      {},
                      {"keys 6 (700,230)", "keys 6' (760,290)"}},
        PlacementCase{"the release point of a two-point key moves alone",
                      {dragFromTo({760, 290}, {770, 300})},
                      {},
                      true,
                      {"keys 6' (770,300)"},
                      {"keys 6' (760,290)"}},
        PlacementCase{"a point of a divided key of three goes, and the points after it are renumbered",
                      {dragFromTo({80, 300}, kEditorHandle), dragFromTo({240, 300}, {250, 250})},
                      {},
                      true,
                      {"keys 7#0 (160,300)", "keys 7#1 (250,250)"},
                      {"keys 7#0 (80,300)", "keys 7#1 (160,300)", "keys 7#2 (240,300)"}},
        PlacementCase{"one of the last two points of a divided key takes the whole key",
                      {dragFromTo({80, 300}, kEditorHandle), dragFromTo({160, 300}, kEditorHandle)},
                      {},
                      true,
                      {},
                      {"keys 7#0 (80,300)", "keys 7#1 (160,300)", "keys 7#2 (240,300)"}},
        PlacementCase{"a d-pad placed over its four keys replaces them",
                      {addMenuRow(0), dragFromTo(kEditorCentre, {200, 230})},
                      {},
                      true,
                      {"dpads 0 (200,230)"},
                      {"keys 0 (420,330)", "keys 1 (480,330)", "keys 2 (540,330)", "keys 3 (600,330)"}},
        PlacementCase{"a d-pad that takes the placeholder's spot replaces its four keys as well",
                      {tapAt({200, 230}), addMenuRow(0)},
                      {},
                      true,
                      {"dpads 0 (200,230)"},
                      {"keys 0 (420,330)", "keys 1 (480,330)", "keys 2 (540,330)", "keys 3 (600,330)"}},
        PlacementCase{"the mouse's view control moves without a warning in this game",
                      {dragFromTo({700, 90}, {650, 120})},
                      {},
                      true,
                      {"mouse mouseXY (650,120)"},
                      {"mouse mouseXY (700,90)"}}));

namespace {

// The edge of the screen a finger slides a button to.
enum class ScreenEdge { Left, Right, Top, Bottom };
struct EdgeDrag {
  const char* edge;
  ScreenEdge side;
};
void PrintTo(const EdgeDrag& d, std::ostream* os) { *os << d.edge; }
const EdgeDrag kEdgeDrags[] = {
    {"Left", ScreenEdge::Left}, {"Right", ScreenEdge::Right}, {"Top", ScreenEdge::Top}, {"Bottom", ScreenEdge::Bottom}};

// The way out of the screen across that edge: -1, 0 or 1 on each axis.
Point outwardOf(ScreenEdge side) {
  switch (side) {
    case ScreenEdge::Left:
      return {-1, 0};
    case ScreenEdge::Right:
      return {1, 0};
    case ScreenEdge::Top:
      return {0, -1};
    case ScreenEdge::Bottom:
      return {0, 1};
  }
  return {};
}
// Half a point inside that edge, level with `from`: as far as a finger gets.
Point atTheEdge(ScreenEdge side, Point from, plat::Size screen) {
  switch (side) {
    case ScreenEdge::Left:
      return {0.5, from.y};
    case ScreenEdge::Right:
      return {screen.width - 0.5, from.y};
    case ScreenEdge::Top:
      return {from.x, 0.5};
    case ScreenEdge::Bottom:
      return {from.x, screen.height - 0.5};
  }
  return from;
}
plat::Rect onScreenPartOf(const plat::Rect& r, plat::Size screen) {
  const double left = std::max(r.minX(), 0.0), top = std::max(r.minY(), 0.0);
  return plat::Rect::make(left, top, std::min(r.maxX(), screen.width) - left, std::min(r.maxY(), screen.height) - top);
}

}  // namespace

// A button held off its middle and slid to the edge of the screen, on both
// phone sizes.
class VMTouchViewControllerEdgeTest : public VMTouchViewControllerTest,
                                      public ::testing::WithParamInterface<std::tuple<EdgeDrag, plat::Size>> {
 protected:
  void SetUp() override {
    VMTouchViewControllerTest::SetUp();
    screen = std::get<1>(GetParam());
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  }
  // Gripped `grip` points from its middle, away from the edge, and slid to it.
  void slideToTheEdge(Point middle, double grip) {
    const Point out = outwardOf(std::get<0>(GetParam()).side);
    const Point from{middle.x - out.x * grip, middle.y - out.y * grip};
    drag(from, atTheEdge(std::get<0>(GetParam()).side, from, screen));
  }

  plat::Size screen;
};

TEST_P(VMTouchViewControllerEdgeTest, AButtonSlidBeyondTheEdgeKeepsItsPointOnTheScreenWhereTheKeyTouchesTheGame) {
  launchWith(editorUserLayout("0", "我的", {{"keysConfig", {{"4", editorKeyAt(200, 150)}}}}));
  openEditor();
  // The finger near the far side of A's 40-point button.
  slideToTheEdge({200, 150}, 18);
  reopen();
  const auto button = buttonOf(itemOnKey("4"));
  ASSERT_NE(button, nullptr);
  const Point point = button->center();
  const plat::Rect whole = plat::Rect::make(0, 0, screen.width, screen.height);
  EXPECT_TRUE(whole.contains(point)) << "A's point lies at " << point.x << "," << point.y;
  // A finger on the screen takes the button again.
  openDetailAt(onScreenPartOf(frameOnScreen(*button), screen).center());
  closeDetail();

  tap(centreOnScreen(*toolBarButtonShowing("barclose")));
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
  const std::size_t from = game.events().size();
  press(4);
  EXPECT_EQ(beganPoints(from), std::vector<Point>{point}) << "A touches the game where its button's point is";
}

TEST_P(VMTouchViewControllerEdgeTest, TheHandleSlidBeyondTheEdgeIsFoundOnTheScreenAndBringsTheToolBarBack) {
  launchWith(editorUserLayout("0", "我的", {{"keysConfig", {{"4", editorKeyAt(200, 150)}}}}));
  openEditor();
  const Point start = handleCentre();
  slideToTheEdge(start, 25);
  const Point handle = handleCentre();
  ASSERT_TRUE(plat::Rect::make(0, 0, screen.width, screen.height).contains(handle))
      << "the handle's middle lies at " << handle.x << "," << handle.y;
  drag(handle, start);
  tap(centreOnScreen(*toolBarButtonShowing("barclose")));
  EXPECT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
}

INSTANTIATE_TEST_SUITE_P(Edges, VMTouchViewControllerEdgeTest,
                         ::testing::Combine(::testing::ValuesIn(kEdgeDrags), ::testing::Values(kDrawnFor, kSmallest)),
                         [](const auto& c) {
                           return onScreenName(std::get<0>(c.param).edge, std::get<1>(c.param), '_');
                         });

class VMTouchViewControllerCFTest : public VMTouchViewControllerTest {
 protected:
  VMTouchViewControllerCFTest() : VMTouchViewControllerTest("com.tencent.tmgp.cf") {}
};

TEST_F(VMTouchViewControllerCFTest, DroppingTheMouseViewControlWarnsOncePerDropUntilDoNotPromptAgain) {
  launchWith(editorPadLayout());
  auto store = VMTouchManager::sharedManager();
  ASSERT_TRUE(store->isCF());
  // This game's own tips were seen in an earlier run.
  store->setDidLaunched();
  store->setAlert(VMTouchViewManager::kNativeTipFlag, true);
  openEditor();
  ASSERT_TRUE(alertsShown().empty());

  drag({700, 90}, {650, 120});
  auto shown = alertsShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->titleLabel()->text(), "注意");
  EXPECT_EQ(shown[0]->detailText()->text(), VMTouchViewController::kMouseCentreMessage);
  ASSERT_EQ(shown[0]->buttonArray().size(), 2u);
  EXPECT_EQ(shown[0]->buttonArray()[0]->currentTitle(), "知道了");
  EXPECT_EQ(shown[0]->buttonArray()[1]->currentTitle(), "不再提示");
  EXPECT_EQ(currentName(), "自动存档") << "the drop was stored without waiting for the warning";
  tapAlertButton(*shown[0], "知道了");
  EXPECT_TRUE(alertsShown().empty());
  EXPECT_FALSE(store->alertNotPrompt(VMTouchViewController::kMouseCentreFlag));

  drag({300, 200}, {320, 200});
  EXPECT_TRUE(alertsShown().empty()) << "a key is no mouse";
  drag({650, 120}, {640, 130});
  shown = alertsShown();
  ASSERT_EQ(shown.size(), 1u) << "again at the next drop, once";
  tapAlertButton(*shown[0], "不再提示");
  EXPECT_TRUE(alertsShown().empty());
  EXPECT_TRUE(store->alertNotPrompt(VMTouchViewController::kMouseCentreFlag));

  drag({640, 130}, {630, 140});
  EXPECT_TRUE(alertsShown().empty()) << "not again after 不再提示";
  reopen();
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 4 (320,200)", "mouse mouseXY (630,140)"},
                                              {"keys 4 (300,200)", "mouse mouseXY (700,90)"}));
}

TEST_F(VMTouchViewControllerTest, AKeyLearnedAndDraggedInTheEditorTapsTheGameThereAfterTheCloseAndInTheNextRun) {
  // A key of the layout, to see that it still taps where it did.
  launchWith(editorUserLayout("0", "我的", {{"keysConfig", {{"4", editorKeyAt(300, 200)}}}}));
  openEditor();
  press(5);  // B, which the layout does not have
  ASSERT_NE(editor()->pendingButton(), nullptr);
  EXPECT_EQ(editor()->pendingButton()->center(), (Point{406, 187.5})) << "waiting at the centre";
  world.advance(0.3);
  drag({406, 187.5}, {150, 100});
  EXPECT_EQ(editor()->pendingButton(), nullptr);
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"keys 4 (300,200)", "keys 5 (150,100)"}));
  EXPECT_EQ(editor()->toolBarView()->dataTypeLabel()->text(), "自动存档") << "the tool bar names the stored layout";
  // Start, then Select: the pad's settings-window combination. Start alone
  // is learned first, and its pending button goes with the editor.
  pressStartAndSelect();
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
  world.advance(1.0);
  EXPECT_EQ(game.touchesDownCount(), 0u) << "no finger left down across the editor";

  using sim::DeliveredTouch;
  const auto tapsOf = [&](std::int64_t key) {
    game.clearEvents();
    press(key);
    std::vector<DeliveredTouch> touches;
    for (const auto& event : game.events())
      for (const auto& touch : event.touches) touches.push_back(touch);
    return touches;
  };
  const std::vector<DeliveredTouch> atTheDrop = {{1, 150, 100, plat::TouchPhase::Began},
                                                 {1, 150, 100, plat::TouchPhase::Ended}};
  EXPECT_EQ(tapsOf(5), atTheDrop) << "B taps where its button was dropped";
  EXPECT_EQ(tapsOf(4), (std::vector<DeliveredTouch>{{1, 300, 200, plat::TouchPhase::Began},
                                                    {1, 300, 200, plat::TouchPhase::Ended}}));

  // The next run of the game, with the same sandbox and no editing.
  world.restartProcess();
  game.clearEvents();
  launchWith(nullptr);
  EXPECT_EQ(tapsOf(5), atTheDrop) << "the layout was kept";
}

TEST_F(VMTouchViewControllerTest, TheEditorOverTheShippedExampleLooksAsItsReference) {
  std::ifstream file(std::filesystem::path(VM_TESTS_DIR) / "../examples/tap.layout.json");
  std::stringstream text;
  text << file.rdbuf();
  const plat::JsonReading example = plat::readJson(text.str(), "the shipped example");
  ASSERT_TRUE(example.value) << example.error->message();
  launchWith(*example.value);
  game.mainWindow()->setBackgroundColor(plat::Color::rgb(90, 120, 90));
  openEditor();
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/touch-editor.png");
}

TEST_F(VMTouchViewControllerTest, TheKindMenuStoresTheChosenKindBeforeItLoadsThatKindsLayout) {
  launchWith(editorPadLayout());
  VMTouchUserDataManager::sharedManager()->addUserData(
      editorUserLayout("4", "单手", {{"keysConfig", {{"5", editorKeyAt(333, 111)}}}}));
  openEditor();
  auto store = VMTouchManager::sharedManager();
  // The switch-device button's menu: row n is device kind n.
  const auto teach = editor()->toolBarView()->teachButton();
  ASSERT_NE(teach, nullptr);
  tap(centreOnScreen(*teach));
  const auto menus = editorViewsOf<plat::PopoverMenu>(*VMTouchViewManager::sharedManager()->touchSettingWidows());
  ASSERT_EQ(menus.size(), 1u);
  fingers.tap(menus[0]->convertPointToScreen(menus[0]->rowFrame(4).center()));
  EXPECT_EQ(store->getUserSelectedKind(), std::optional<std::string>("4")) << "stored at once";
  EXPECT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "0") << "not loaded yet";
  EXPECT_TRUE(editor()->activityIndicatorView()->isAnimating());
  world.advance(0.5);  // the menu fades out meanwhile
  EXPECT_FALSE(editor()->activityIndicatorView()->isAnimating());
  EXPECT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "4");
  EXPECT_EQ(shownButtons(), (std::vector<std::string>{"keys 5 (333,111)"}));
  EXPECT_EQ(imageName(editor()->toolBarButton()->currentImage()), "toolbarfern");
  EXPECT_EQ(editor()->toolBarView()->deviceKindLabel()->text(), "单手手柄");
  EXPECT_EQ(editor()->toolBarView()->dataTypeLabel()->text(), "单手");
}

// The pad goes while the kind menu is open: the no-device screen takes the
// editor's place, and the menu of the editor no longer shown goes with it; a
// row tapped there would switch the kind of a hidden screen and store it.
TEST_F(VMTouchViewControllerTest, AToolBarMenuGoesWithTheEditorWhenThePadGoesAndTheNoDeviceScreenShows) {
  launchWith(editorPadLayout());
  openEditor();
  const auto shell = VMTouchViewManager::sharedManager();
  const auto teach = editor()->toolBarView()->teachButton();
  ASSERT_NE(teach, nullptr);
  tap(centreOnScreen(*teach));
  auto menus = editorViewsOf<plat::PopoverMenu>(*shell->touchSettingWidows());
  ASSERT_EQ(menus.size(), 1u);
  const Point brioRow = menus[0]->convertPointToScreen(menus[0]->rowFrame(1).center());

  auto bridge = VMTouchBluetoothManager::sharedManager();
  pads.switchOff(plat::stringFor(bridge->connectedController().front(), "deviceId"));
  world.advance(2.0);
  ASSERT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kNoDeviceTab);
  world.advance(plat::PopoverMenu::kAnimationDuration);
  EXPECT_TRUE(editorViewsOf<plat::PopoverMenu>(*shell->touchSettingWidows()).empty())
      << "the touch editor's menu stayed over the no-device screen";
  tap(brioRow);
  EXPECT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), std::optional<std::string>("0"));
}

TEST_F(VMTouchViewControllerTest, TheOtherKeyCommandBringsAPlaceholderToTheCentreOrPlacesTheWaitingItemThere) {
  launchWith(editorPadLayout());
  openEditor();
  chooseInAddMenu(1);
  const auto placeholder = editor()->anyButton();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->center(), kEditorCentre);
  EXPECT_EQ(placeholder->touchItem()->x(), 406) << "its item follows once the move is over";
  chooseInAddMenu(1);
  EXPECT_EQ(editor()->anyButton(), placeholder) << "a second command only flashes it";
  press(5);
  EXPECT_EQ(editor()->anyButton(), nullptr);
  EXPECT_EQ(currentName(), "自动存档");

  press(8);
  ASSERT_NE(editor()->pendingButton(), nullptr);
  chooseInAddMenu(1);
  EXPECT_EQ(editor()->pendingButton(), nullptr) << "placed at the centre";
  EXPECT_EQ(editor()->anyButton(), nullptr);
  reopen();
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {"keys 5 (406,187.5)", "keys 8 (406,187.5)"}, {}));
}

TEST_F(VMTouchViewControllerTest, TheDpadCommandOfAOneHandPadOnlyTellsThatItHasNoDpad) {
  launchWith(nullptr, sim::SimGamepad::make(sim::GamepadModel::Fern));
  openEditor();
  ASSERT_EQ(VMTouchManager::sharedManager()->getUserSelectedKind(), std::optional<std::string>("4"));
  chooseInAddMenu(0);
  EXPECT_EQ(toasts(), (std::vector<std::string>{VMTouchViewController::kOneHandPadToast}));
  EXPECT_EQ(editor()->pendingButton(), nullptr);
}

TEST_F(VMTouchViewControllerTest, TheSaveAsAndLoadEntriesOpenTheirScreensOverTheEditor) {
  launchWith(editorPadLayout());
  openEditor();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 0);  // "数据另存"
  world.advance(plat::ViewController::kTransitionDuration);
  auto save = std::dynamic_pointer_cast<VMTDSaveViewController>(editor()->presentedViewController());
  ASSERT_NE(save, nullptr);
  tap(centreOnScreen(*save->backButton()));
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);

  tap(centreOnScreen(*editor()->toolBarView()->dataTypeLabel()));  // the layout button under its name
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_NE(std::dynamic_pointer_cast<VMTDLoadViewController>(editor()->presentedViewController()), nullptr);
  EXPECT_EQ(currentName(), "我的") << "opening changes nothing";
}

TEST_F(VMTouchViewControllerTest, TheSettingsEntryOpensTheSettingsScreenAndItsBackButtonStoresTheLayout) {
  launchWith(editorPadLayout());
  openEditor();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 1);  // "设置"
  world.advance(plat::ViewController::kTransitionDuration);
  auto navigation = std::dynamic_pointer_cast<VMSettingNavigationViewController>(editor()->presentedViewController());
  ASSERT_NE(navigation, nullptr);
  auto settings = std::dynamic_pointer_cast<VMSettingViewController>(navigation->topViewController());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(VMTouchManager::sharedManager()->touchSettingViewLoadST(), VMScreenLoadState::Shown);
  EXPECT_EQ(currentName(), "我的") << "opening stores nothing";

  auto back = std::dynamic_pointer_cast<plat::Button>(
      settings->navigationItem()->leftBarButtonItem()->customView()->subviews().at(0));
  ASSERT_NE(back, nullptr);
  tap(centreOnScreen(*back));
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(currentName(), "自动存档") << "what the pages changed is kept as the auto-save layout";
  EXPECT_EQ(shownButtons(), editorButtonsWith(kPadLayoutButtons, {}, {})) << "the buttons are rebuilt as they were";
}

class VMTouchViewControllerNativeGameTest : public VMTouchViewControllerTest {
 protected:
  VMTouchViewControllerNativeGameTest()
      : VMTouchViewControllerTest("com.velmora.native", VMGameType::GameControllerA) {}
};

TEST_F(VMTouchViewControllerNativeGameTest, TheNativeModeEntrySwitchesTheGameToNativeModeThroughTheShell) {
  launchWith(editorPadLayout());
  auto store = VMTouchManager::sharedManager();
  store->setGameKind(VMGameKind::Touches);  // the player's choice of an earlier run
  openEditor();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 2);  // "切换原生"
  EXPECT_EQ(store->gameKind(), VMGameKind::MFI);
  EXPECT_EQ(VMTouchViewManager::sharedManager()->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
}

// The tab shows the output mode the game gets once the editor closes: a mode
// the defaults cannot keep, at their limit or with a file that cannot be
// written, leaves the tab and the mode where they were and is told; once they
// can keep it the tab switches, both ways.
TEST_F(VMTouchViewControllerNativeGameTest, AnOutputModeTheDefaultsCannotKeepLeavesTheTabAndIsTold) {
  fillDefaultsLeaving(0);  // not even the mode stored at its first read
  launchWith(editorPadLayout());
  auto store = VMTouchManager::sharedManager();
  const auto shell = VMTouchViewManager::sharedManager();
  fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
  world.runUntilIdle();
  ASSERT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kNativeTab) << "the game's own mode";
  const auto native = std::dynamic_pointer_cast<VMMFIViewController>(shell->tb()->selectedViewController());
  ASSERT_NE(native, nullptr);
  const auto expectNotSwitchedAlert = [&] {
    ASSERT_EQ(alertsShown().size(), 1u);
    EXPECT_EQ(alertShown()->titleLabel()->text(), "切换失败");
    EXPECT_EQ(alertMessage(), "数据写入失败，模式未切换。");
    answerAlert("确定");
  };

  chooseInMenuOf(native->moreButton(), 1);  // "切换映射"
  EXPECT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
  EXPECT_EQ(store->gameKind(), VMGameKind::MFI);
  expectNotSwitchedAlert();
  plat::UserDefaults::standard()->removeObjectForKey("game");
  chooseInMenuOf(native->moreButton(), 1);
  EXPECT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kTouchTab);
  EXPECT_EQ(store->gameKind(), VMGameKind::Touches);
  EXPECT_TRUE(alertsShown().empty());

  defaultsFileCannotBeWritten();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 2);  // "切换原生"
  EXPECT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kTouchTab);
  EXPECT_EQ(store->gameKind(), VMGameKind::Touches);
  expectNotSwitchedAlert();
  defaultsFileCanBeWrittenAgain();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 2);
  EXPECT_EQ(shell->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);
  EXPECT_EQ(store->gameKind(), VMGameKind::MFI);
  EXPECT_TRUE(alertsShown().empty());
}

TEST_F(VMTouchViewControllerNativeGameTest, KeysPressedOnTheNativeModeTabLeaveTheTouchLayoutAlone) {
  launchWith(editorPadLayout());
  VMTouchManager::sharedManager()->setGameKind(VMGameKind::Touches);
  openEditor();
  tap({150, 150});
  const auto touchEditor = editor();
  const auto placeholder = touchEditor->anyButton();
  ASSERT_NE(placeholder, nullptr);
  const std::size_t buttons = touchEditor->allTouchButton().size();
  chooseInMenuOf(toolBarButtonShowing("barmore"), 2);  // "切换原生"
  ASSERT_EQ(VMTouchViewManager::sharedManager()->tb()->selectedIndex(), VMTabBarViewController::kNativeTab);

  // Keys pressed to bind the native rows.
  press(5);
  press(8);
  world.advance(0.1);
  EXPECT_EQ(currentName(), "我的") << "nothing was stored in the touch layout";
  EXPECT_EQ(touchEditor->anyButton(), placeholder) << "the placeholder still waits";
  EXPECT_EQ(touchEditor->pendingButton(), nullptr);
  EXPECT_EQ(touchEditor->allTouchButton().size(), buttons);
}
