#include "VMHelper/editor/screens/VMSettingViewController.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMButtonDisplayView.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/editor/screens/VMMagicLineView.h"
#include "VMHelper/editor/screens/VMSGeneral.h"
#include "VMHelper/editor/screens/VMSTestView.h"
#include "VMHelper/editor/screens/VMTDLoadViewController.h"
#include "VMHelper/editor/screens/VMTDTableViewCell.h"
#include "VMHelper/editor/screens/VMToolBarView.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/views/VMDrawView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/services/ModalContainer.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/render/Renderer.h"
#include "support/DefaultsAtLimit.h"
#include "support/EditorInGame.h"
#include "support/EditorToasts.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"

using plat::Json;
using plat::Point;

namespace {

const std::filesystem::path kPictures = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures";

// A kind-"0" layout: key 4 (A) taps (300, 200); held with the combination
// function key it taps (500, 100); the skill aid line is off.
Json settingsLayout() {
  return {
      {"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
      {"data",
       {{"keysConfig",
         {{"4",
           {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"backpackMode", "0"}}}}}}},
        {"combinedKeysConfig",
         {{{"type", "normal"}, {"normal", {{"x", 500}, {"y", 100}, {"keys", {"15", "4"}}, {"backpackMode", 0}}}}}},
        {"globalConfig",
         {{"wzryLines", {{"enable", 0}, {"keys", {"15", "5"}}, {"style", 0}, {"r", 300}, {"size", 20}}}}}}}};
}

// The popover menus over the editor that still take a finger.
std::size_t menusShown() {
  std::size_t shown = 0;
  for (const auto& view : VMNoStateBarWindow::visibleTouchWindow()->subviews())
    if (auto menu = std::dynamic_pointer_cast<plat::PopoverMenu>(view); menu && !menu->isDismissing()) ++shown;
  return shown;
}

}  // namespace

// The served game with a pad connected and the layout handed over; the
// editor opened on the touch editor, whose tool bar opens the settings screen.
class VMSettingViewControllerTest : public EditorInGameTest {
 protected:
  explicit VMSettingViewControllerTest(plat::WorldOptions options = {}) : EditorInGameTest(std::move(options)) {}

  void startWithPad(const Json& layout = settingsLayout()) { launchWith(layout); }
  // As the player does: the tool bar's More button, then its "设置" row.
  void openSettings() {
    chooseInToolBarMenu("barmore", 1);
    auto editorScreen = editor();
    ASSERT_NE(editorScreen, nullptr);
    auto navigation =
        std::dynamic_pointer_cast<VMSettingNavigationViewController>(editorScreen->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    settings = std::dynamic_pointer_cast<VMSettingViewController>(navigation->topViewController());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isViewLoaded());
  }
  void selectRow(long row) {
    auto cell = settings->firstTableView()->cellForRowAtIndexPath(plat::IndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr) << "row " << row;
    fingers.tap(centreOnScreen(*cell));
    world.advance(0.2);
  }
  // A finger held on the basic page as long as a long press takes, then lifted.
  void longPressOnPage() {
    const int finger = fingers.down(settings->generalView()->convertPointToScreen({200, 200}));
    world.advance(VMSGeneral::kLongPressDuration);
    fingers.up(finger);
  }
  static bool toastShown(const std::string& text) {
    const auto texts = editorToastTexts(*VMNoStateBarWindow::visibleTouchWindow());
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The one alert over the page says the function key was not changed; its
  // button closes it.
  void answerKeyNotChangedAlert() {
    ASSERT_EQ(alertsShown().size(), 1u) << "no success alert beside it";
    EXPECT_EQ(alertShown()->titleLabel()->text(), "修改失败");
    EXPECT_EQ(alertMessage(), "数据写入失败，功能键未修改。");
    answerAlert("确定");
  }
  std::vector<std::string> rowTitles() const {
    std::vector<std::string> titles;
    auto& table = *settings->firstTableView();
    for (long row = 0; row < table.numberOfRowsInSection(0); ++row)
      titles.push_back(table.cellForRowAtIndexPath(plat::IndexPath::indexPathForRow(row, 0))->textLabel()->text());
    return titles;
  }

  std::shared_ptr<VMSettingViewController> settings;
};

class VMSettingViewControllerMobaTest : public VMSettingViewControllerTest {
 protected:
  VMSettingViewControllerMobaTest() : VMSettingViewControllerTest(worldOfGame("com.tencent.smoba")) {}

  void openSkillLinePage() {
    startWithPad();
    openEditor();
    openSettings();
    selectRow(2);
  }
  void switchLineOnAsBallWithHotKeyY() {
    auto page = settings->mageicLineView();
    tapSegment(*page->openSegment(), 1);
    tapSegment(*page->styleSegment(), 1);
    tap(*page->hotKeySettingButton());
    chooseMenuRow(3);  // 手柄[Y]键
  }
  // A finger down on the slider's thumb, moved `dx` to the right; answers
  // the finger. Held past the wait of the page's scroll view, which scrolls
  // on the smaller phones: the slider has it.
  int holdSlider(const plat::Slider& slider, double dx) {
    const Point thumb = slider.convertPointToScreen(slider.thumbRect().center());
    const int finger = fingers.down(thumb);
    world.advance(plat::ScrollView::kContentTouchDelay + 0.05);
    if (dx != 0) fingers.move(finger, {thumb.x + dx, thumb.y});
    return finger;
  }
};

TEST_F(VMSettingViewControllerTest, TheScreenOpensOnTheBasicPage) {
  startWithPad();
  openEditor();
  openSettings();
  EXPECT_EQ(VMTouchManager::sharedManager()->touchSettingViewLoadST(), VMScreenLoadState::Shown)
      << "learn-by-press is off meanwhile";
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"基本设置", "测试"})) << "no skill aid line outside the MOBA game";
  EXPECT_EQ(settings->firstTableView()->cellForRowAtIndexPath({0, 0})->accessoryType(),
            plat::TableViewCellAccessoryType::Checkmark);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "settings-basic-page.png");
}

// The lag test is kept from the player: its row shows an empty right column.
TEST_F(VMSettingViewControllerTest, TheTestRowShowsNoPageAndTheFirstRowBringsTheBasicPageBack) {
  startWithPad();
  openEditor();
  openSettings();
  selectRow(0);
  selectRow(1);
  EXPECT_TRUE(settings->generalView()->isHidden());
  EXPECT_TRUE(settings->testView()->isHidden());
  EXPECT_EQ(settings->firstTableView()->cellForRowAtIndexPath({0, 1})->accessoryType(),
            plat::TableViewCellAccessoryType::Checkmark);
  selectRow(0);
  EXPECT_FALSE(settings->generalView()->isHidden());
  selectRow(1);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "settings-test-row.png");
}

TEST_F(VMSettingViewControllerTest, TheBackButtonClosesTheScreen) {
  startWithPad();
  openEditor();
  openSettings();
  auto back = std::dynamic_pointer_cast<plat::Button>(
      settings->navigationItem()->leftBarButtonItem()->customView()->subviews().at(0));
  ASSERT_NE(back, nullptr);
  tap(*back);
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(VMTouchManager::sharedManager()->touchSettingViewLoadST(), VMScreenLoadState::Closed);
  EXPECT_EQ(VMTouchViewManager::sharedManager()->tb()->selectedViewController()->presentedViewController(), nullptr);
}

TEST_F(VMSettingViewControllerTest, TheCombinationKeyPressedOnTheBasicPageIsTheOneTheRuntimeThenUses) {
  startWithPad();
  openEditor();
  openSettings();
  auto page = settings->generalView();
  EXPECT_EQ(page->combLabel()->text(), "select") << "the pads' own function key until the player sets one";

  // A capture cancelled stores nothing.
  tap(*page->changeCombButton());
  chooseMenuRow(0);  // 修改
  EXPECT_EQ(page->combLabel()->text(), "请按手柄/键鼠按键进行修改");
  EXPECT_EQ(page->changeCombButton()->currentTitle(), "取消");
  tap(*page->changeCombButton());
  EXPECT_EQ(page->combLabel()->text(), "select");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 15);

  // Reset: no function key for this device kind.
  tap(*page->changeCombButton());
  chooseMenuRow(1);  // 重置
  EXPECT_EQ(page->combLabel()->text(), "未设置");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), -1);

  tap(*page->changeCombButton());
  chooseMenuRow(0);
  key(8, true);  // L1
  key(8, false);
  EXPECT_EQ(page->combLabel()->text(), "L1");
  EXPECT_EQ(page->changeCombButton()->currentTitle(), "设置");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 8);
  ASSERT_NE(alertShown(), nullptr) << "the success alert";
  answerAlert("确定");
  key(4, true);  // idle again: a key press changes nothing
  key(4, false);
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 8);

  pressKeyboardSettingsKey();
  const std::size_t seen = game.events().size();
  key(4, true);
  key(4, false);
  key(8, true);
  key(4, true);
  key(4, false);
  key(8, false);
  EXPECT_EQ(beganPoints(seen), (std::vector<Point>{{300, 200}, {500, 100}})) << "L1 + A taps the combination's point";
}

// A layout that names its own function key (select) and a player who sets
// R1 on the basic page: R1 starts the chords, select is a plain key again.
// The editor writes no function key into what it stores, so the layout is
// loaded again on the load screen, as it was kept, and the editor closed from
// there: only the layout store's rewrite stands between its select and the
// device.
TEST_F(VMSettingViewControllerTest, R1SetOnTheBasicPageStartsTheChordsOfALayoutThatNamesItsOwnFunctionKey) {
  Json layout = settingsLayout();
  Json& combined = layout["data"]["combinedKeysConfig"];
  combined.insert(combined.begin(), Json::parse(R"({"type": "setting", "setting": {"funKey": "15"}})"));
  startWithPad(layout);
  openEditor();
  openSettings();
  auto page = settings->generalView();
  tap(*page->changeCombButton());
  chooseMenuRow(0);  // 修改
  key(11, true);     // R1
  key(11, false);
  EXPECT_EQ(page->combLabel()->text(), "R1");
  ASSERT_NE(alertShown(), nullptr) << "the success alert";
  answerAlert("确定");
  auto back = std::dynamic_pointer_cast<plat::Button>(
      settings->navigationItem()->leftBarButtonItem()->customView()->subviews().at(0));
  ASSERT_NE(back, nullptr);
  tap(*back);
  world.advance(plat::ViewController::kTransitionDuration);

  tap(*editor()->toolBarView()->dataTypeLabel());
  world.advance(plat::ViewController::kTransitionDuration);
  auto load = std::dynamic_pointer_cast<VMTDLoadViewController>(editor()->presentedViewController());
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  bool loaded = false;
  for (long row = 0; row < table.numberOfRowsInSection(VMTDLoadViewController::kUserSection) && !loaded; ++row) {
    auto cell = std::dynamic_pointer_cast<VMTDTableViewCell>(
        table.cellForRowAtIndexPath(plat::IndexPath::indexPathForRow(row, VMTDLoadViewController::kUserSection)));
    if (!cell || cell->nameLabel()->text() != "我的") continue;
    tap(*cell->nameLabel());
    loaded = true;
  }
  ASSERT_TRUE(loaded) << "\"我的\" among the own layouts";
  const Json& current = VMTouchDataManager::sharedManager()->currentDataDict();
  ASSERT_EQ(plat::valueRefFor(plat::valueRefFor(current, "data"), "combinedKeysConfig").at(0), combined.at(0))
      << "the layout as it was kept, its own function key first";

  pressKeyboardSettingsKey();
  const std::size_t seen = game.events().size();
  for (const std::int64_t held : {11, 15}) {
    key(held, true);
    key(4, true);
    key(4, false);
    key(held, false);
  }
  EXPECT_EQ(beganPoints(seen), (std::vector<Point>{{500, 100}, {300, 200}}))
      << "R1 + A taps the combination's point, select + A A's own";
}

TEST_F(VMSettingViewControllerTest, TheKeyHintSwitchShowsAndHidesTheHintsOverTheGame) {
  startWithPad();
  const auto hintPixel = [&] {
    // Key A's hint is a dark circle centred on its point.
    return plat::Renderer::renderView(*game.mainWindow(), 1.0).pixel(300, 200);
  };
  world.advance(30);  // the hints wait 30 s after the start
  const auto plain = hintPixel();
  for (const bool show : {true, false}) {
    SCOPED_TRACE(show ? "显示" : "隐藏");
    openEditor();
    openSettings();
    tapSegment(*settings->generalView()->keyViewSegment(), show ? 0 : 1);
    EXPECT_EQ(VMTouchManager::sharedManager()->keyViewIsVisble(), show);
    pressKeyboardSettingsKey();
    world.advance(1.0);
    if (show)
      EXPECT_NE(hintPixel(), plain) << "a hint over key A's point";
    else
      EXPECT_EQ(hintPixel(), plain);
  }
  openEditor();
  openSettings();
  EXPECT_EQ(settings->generalView()->keyViewSegment()->selectedSegmentIndex(), 1) << "reopened on 隐藏";
}

// The hints of a layout handed over within the first 30 s after the start
// wait for them to pass. What the player does meanwhile holds when the wait
// ends: hints switched off stay off, and a pad gone takes its hints along.
enum class HintsMeanwhile { Nothing, SwitchedOff, PadGone };

static std::string hintsMeanwhileName(const ::testing::TestParamInfo<HintsMeanwhile>& param) {
  constexpr const char* kNames[] = {"Nothing", "SwitchedOff", "PadGone"};
  return kNames[static_cast<int>(param.param)];
}

class VMSettingViewControllerHintWaitTest : public VMSettingViewControllerTest,
                                            public ::testing::WithParamInterface<HintsMeanwhile> {};

TEST_P(VMSettingViewControllerHintWaitTest, WhatThePlayerDidWhileTheFirstHintsWaitedHoldsWhenTheWaitEnds) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);  // switched on in an earlier run
  startWithPad();  // the layout went over once the pad had connected, well within the 30 s
  const auto hintPixel = [&] { return plat::Renderer::renderView(*game.mainWindow(), 1.0).pixel(300, 200); };
  const auto plain = hintPixel();
  switch (GetParam()) {
    case HintsMeanwhile::Nothing:
      break;
    case HintsMeanwhile::SwitchedOff:
      openEditor();
      openSettings();
      tapSegment(*settings->generalView()->keyViewSegment(), 1);  // 隐藏
      pressKeyboardSettingsKey();
      break;
    case HintsMeanwhile::PadGone:
      pads.switchOff(
          plat::stringFor(VMTouchBluetoothManager::sharedManager()->connectedController().front(), "deviceId"));
      break;
  }
  const double started = VMTouchManager::sharedManager()->startTime();
  ASSERT_LT(plat::wallClockNow() - started, VMButtonDisplayView::kFirstShowDelay) << "the hints still wait";
  world.advance(started + VMButtonDisplayView::kFirstShowDelay + 2 * VMButtonDisplayView::kWaitStep -
                plat::wallClockNow());
  if (GetParam() == HintsMeanwhile::Nothing)
    EXPECT_NE(hintPixel(), plain) << "key A's hint over its point";
  else
    EXPECT_EQ(hintPixel(), plain) << "a hint over key A's point";
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, VMSettingViewControllerHintWaitTest,
                         ::testing::Values(HintsMeanwhile::Nothing, HintsMeanwhile::SwitchedOff,
                                           HintsMeanwhile::PadGone),
                         hintsMeanwhileName);

TEST_F(VMSettingViewControllerTest, ALongPressOnThePageHidesTheBallAndASecondOneShowsItAgain) {
  startWithPad();
  auto ball = VMFloatingBall::sharedInstance();
  openEditor();
  openSettings();
  longPressOnPage();
  EXPECT_TRUE(toastShown("悬浮球已隐藏"));
  EXPECT_TRUE(VMTouchManager::sharedManager()->floatingBallIsHide());
  pressKeyboardSettingsKey();
  EXPECT_TRUE(ball->window()->isHidden());

  pressKeyboardSettingsKey();  // the hidden ball cannot be tapped: the keyboards' key opens the editor
  openSettings();
  longPressOnPage();
  EXPECT_TRUE(toastShown("悬浮球已取消隐藏"));
  EXPECT_FALSE(VMTouchManager::sharedManager()->floatingBallIsHide());
  pressKeyboardSettingsKey();
  EXPECT_FALSE(ball->window()->isHidden());
}

// How the defaults fail to keep the function key pressed on the page: grown
// by the game to their limit, or with a file that cannot be written.
enum class KeyNotKept { AtTheLimit, FileNotWritten };

static std::string keyNotKeptName(const ::testing::TestParamInfo<KeyNotKept>& param) {
  return param.param == KeyNotKept::AtTheLimit ? "AtTheLimit" : "FileNotWritten";
}

class VMSettingViewControllerKeyNotKeptTest : public VMSettingViewControllerTest,
                                              public ::testing::WithParamInterface<KeyNotKept> {};

// R1 pressed while the defaults cannot keep it: no "修改成功", the page shows
// the key stored and is idle again, an alert says the key was not changed,
// and select still starts the chords. L1 once they can keep it (at the limit
// a key of one digit still fits) is stored and confirmed as ever.
TEST_P(VMSettingViewControllerKeyNotKeptTest, AKeyTheDefaultsDoNotKeepIsToldAsNotChangedAndALaterOneIsConfirmed) {
  const bool atTheLimit = GetParam() == KeyNotKept::AtTheLimit;
  startWithPad();
  openEditor();
  openSettings();
  if (atTheLimit)
    fillDefaultsLeaving(plat::plist::memberCost("combKeyVex", "8").bytes);
  else
    defaultsFileCannotBeWritten();
  auto page = settings->generalView();
  tap(*page->changeCombButton());
  chooseMenuRow(0);  // 修改
  key(11, true);     // R1
  key(11, false);
  EXPECT_EQ(page->combLabel()->text(), "select");
  EXPECT_EQ(page->changeCombButton()->currentTitle(), "设置");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 15);
  world.advance(plat::ModalContainer::kAnimationDuration);
  if (atTheLimit)
    EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "settings-key-not-changed.png");
  answerKeyNotChangedAlert();

  pressKeyboardSettingsKey();
  std::size_t seen = game.events().size();
  for (const std::int64_t held : {11, 15}) {
    key(held, true);
    key(4, true);
    key(4, false);
    key(held, false);
  }
  EXPECT_EQ(beganPoints(seen), (std::vector<Point>{{300, 200}, {500, 100}}))
      << "R1 + A taps A's own point, select + A the combination's";

  if (!atTheLimit) defaultsFileCanBeWrittenAgain();
  pressKeyboardSettingsKey();
  openSettings();
  page = settings->generalView();
  tap(*page->changeCombButton());
  chooseMenuRow(0);
  key(8, true);  // L1
  key(8, false);
  EXPECT_EQ(page->combLabel()->text(), "L1");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 8);
  ASSERT_EQ(alertsShown().size(), 1u);
  EXPECT_EQ(alertShown()->titleLabel()->text(), "修改成功");
  answerAlert("确定");
}

INSTANTIATE_TEST_SUITE_P(Defaults, VMSettingViewControllerKeyNotKeptTest,
                         ::testing::Values(KeyNotKept::AtTheLimit, KeyNotKept::FileNotWritten), keyNotKeptName);

// The defaults at their limit: the reset, the key hints' switch and the
// ball's long press, hiding or showing it, are each told as not made, and
// the page and the game show what is stored. Once the game has dropped its
// value each is made and told as ever.
TEST_F(VMSettingViewControllerTest, TheResetTheHintsAndTheBallAreToldAsNotMadeWhileTheDefaultsCannotKeepThem) {
  fillDefaultsLeaving(0);  // already at the start: the ball's flag was not stored at its showing either
  startWithPad();
  auto ball = VMFloatingBall::sharedInstance();
  const auto hintPixel = [&] { return plat::Renderer::renderView(*game.mainWindow(), 1.0).pixel(300, 200); };
  world.advance(30);  // the hints wait 30 s after the start
  const auto plain = hintPixel();
  openEditor();
  openSettings();
  auto page = settings->generalView();
  tap(*page->changeCombButton());
  chooseMenuRow(1);  // 重置
  EXPECT_EQ(page->combLabel()->text(), "select");
  EXPECT_EQ(page->changeCombButton()->currentTitle(), "设置");
  EXPECT_EQ(VMTouchManager::sharedManager()->getCombKey(), 15);
  answerKeyNotChangedAlert();

  tapSegment(*page->keyViewSegment(), 0);  // 显示
  EXPECT_EQ(page->keyViewSegment()->selectedSegmentIndex(), 1) << "back on 隐藏";
  EXPECT_TRUE(toastShown("数据写入失败，按键提示未修改"));
  longPressOnPage();
  EXPECT_TRUE(toastShown("数据写入失败，悬浮球未隐藏"));
  EXPECT_FALSE(toastShown("悬浮球已取消隐藏")) << "nothing changed, nothing told as changed";
  pressKeyboardSettingsKey();
  world.advance(1.0);
  EXPECT_FALSE(ball->window()->isHidden());
  EXPECT_EQ(hintPixel(), plain) << "no hint over key A's point";

  plat::UserDefaults::standard()->removeObjectForKey("game");
  pressKeyboardSettingsKey();
  openSettings();
  page = settings->generalView();
  tap(*page->changeCombButton());
  chooseMenuRow(1);
  EXPECT_EQ(page->combLabel()->text(), "未设置");
  EXPECT_TRUE(alertsShown().empty());
  tapSegment(*page->keyViewSegment(), 0);
  EXPECT_EQ(page->keyViewSegment()->selectedSegmentIndex(), 0);
  longPressOnPage();
  EXPECT_TRUE(toastShown("悬浮球已隐藏"));
  pressKeyboardSettingsKey();
  world.advance(1.0);
  EXPECT_TRUE(ball->window()->isHidden());
  EXPECT_NE(hintPixel(), plain) << "a hint over key A's point";

  // Shown again is the flag taken out, which frees room: at the limit once
  // more, the ball is shown again all the same.
  fillDefaultsLeaving(0);
  pressKeyboardSettingsKey();
  openSettings();
  longPressOnPage();
  EXPECT_TRUE(toastShown("悬浮球已取消隐藏"));
  EXPECT_FALSE(toastShown("数据写入失败，悬浮球未取消隐藏"));
  pressKeyboardSettingsKey();
  world.advance(1.0);
  EXPECT_FALSE(ball->window()->isHidden());
}

TEST_F(VMSettingViewControllerMobaTest, TheSkillAidLinePageIsOfferedInTheMobaGameAndShowsTheLineOff) {
  openSkillLinePage();
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{"基本设置", "测试", "技能辅助线"}));
  EXPECT_FALSE(settings->magicLineScrollView()->isHidden());
  EXPECT_TRUE(settings->generalView()->isHidden());
  EXPECT_FALSE(settings->mageicLineView()->openView()->isHidden()) << "the line is off";
  EXPECT_EQ(settings->mageicLineView()->combKeyNameLabel()->text(), "select");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "settings-skill-line-off.png");
}

// The skill aid line aims with a stick: it is offered for the pads (kind
// "0") and the touch-pad pad (kind "3"), not for the mice, the keyboards or
// the one-hand pads.
struct SkillLineRowsCase {
  const char* controller;  // the connected controller's advertised name
  const char* kind;        // its device kind
  bool offered;
};
void PrintTo(const SkillLineRowsCase& c, std::ostream* os) { *os << c.controller; }

class VMSettingViewControllerKindsTest : public VMSettingViewControllerMobaTest,
                                         public ::testing::WithParamInterface<SkillLineRowsCase> {};

TEST_P(VMSettingViewControllerKindsTest, TheSkillAidLineRowIsOfferedOnlyForTheKindsThatAimWithAStick) {
  const SkillLineRowsCase& c = GetParam();
  launchWith(nullptr, ControllersInRange::makeDevice(c.controller));
  VMTouchManager::sharedManager()->setAlert("vm_tz_alert2", true);  // the first run's notice was seen
  openEditor();
  ASSERT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), c.kind);
  openSettings();
  std::vector<std::string> rows = {"基本设置", "测试"};
  if (c.offered) rows.push_back("技能辅助线");
  EXPECT_EQ(rowTitles(), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VMSettingViewControllerKindsTest,
    ::testing::Values(SkillLineRowsCase{"Velmora VexLE", "0", true}, SkillLineRowsCase{"VM Brio 01", "1", false},
                      SkillLineRowsCase{"VM Lark1", "2", false}, SkillLineRowsCase{"VM Dusk", "3", true},
                      SkillLineRowsCase{"VM Fern", "4", false}, SkillLineRowsCase{"VM Wisp", "5", false}));

TEST_F(VMSettingViewControllerMobaTest, TheSkillAidLinePageShowsTheEditedLine) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  EXPECT_TRUE(settings->mageicLineView()->openView()->isHidden());
  EXPECT_EQ(settings->mageicLineView()->sizeNameLabel()->text(), "锤球大小");
  EXPECT_EQ(settings->mageicLineView()->hotKeyNameLabel()->text(), "Y");
  EXPECT_EQ(settings->mageicLineView()->rValueLabel()->text(), "300");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "settings-skill-line.png");
}

TEST_F(VMSettingViewControllerMobaTest, HoldingTheLengthSliderShowsTheLineOnTheGroundUntilItIsReleased) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  auto page = settings->mageicLineView();
  const int finger = holdSlider(*page->rSlider(), -120);
  auto preview = page->rIndicatorView();
  ASSERT_NE(preview->superview(), nullptr);
  ASSERT_NE(preview->drawView(), nullptr);
  EXPECT_EQ(preview->drawView()->paths().size(), 1u);
  EXPECT_NE(page->rValueLabel()->text(), "300");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "skill-line-length-preview.png");
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr) << "released, the preview is gone";
}

TEST_F(VMSettingViewControllerMobaTest, TheSkillAidLinePageChangesTheStoredLineWhenTheEditorCloses) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  auto page = settings->mageicLineView();
  const int finger = holdSlider(*page->rSlider(), 40);
  fingers.up(finger);
  world.runUntilIdle();
  const std::string length = page->rValueLabel()->text();
  EXPECT_NE(length, "300");
  // The ball style's size slider shows the ball while held; its plus button
  // steps the size without a preview.
  auto size = page->sizeSlider();
  const int sizeFinger = holdSlider(*size, 0);
  auto disc = page->sizeIndicatorView();
  ASSERT_NE(disc->superview(), nullptr);
  EXPECT_EQ(disc->indView()->frame().size.width, 2 * size->value());
  fingers.up(sizeFinger);
  world.runUntilIdle();
  EXPECT_EQ(disc->superview(), nullptr);
  std::shared_ptr<plat::Button> plus;
  for (const auto& view : page->subviews())
    if (auto b = std::dynamic_pointer_cast<plat::Button>(view);
        b && b->currentTitle() == "+" && b->frame().origin.y == size->frame().origin.y + 4)
      plus = b;
  ASSERT_NE(plus, nullptr);
  tap(*plus);
  EXPECT_EQ(page->sizeValueLabel()->text(), "21");

  // Closing the editor with the settings screen still open stores the items.
  pressKeyboardSettingsKey();
  const Json lines = VMTouchDataManager::sharedManager()->currentDataDict()["data"]["globalConfig"]["wzryLines"];
  EXPECT_EQ(lines["enable"], 1);
  EXPECT_EQ(lines["style"], 1);
  EXPECT_EQ(lines["keys"][1], "7");
  EXPECT_EQ(plat::format("%.0f", {lines["r"].get<double>()}), length);
  EXPECT_EQ(lines["size"], 21);
}

// The line the game shows after the editor closes: on at once, a ball at the
// end of the new, shorter length, pointed right by the stick, under the
// once-only notice that the line is on (over the game: the editor is gone).
TEST_F(VMSettingViewControllerMobaTest, AfterClosingTheGameShowsTheLineAtItsNewLengthWithTheBall) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  auto page = settings->mageicLineView();
  fingers.up(holdSlider(*page->rSlider(), -120));
  world.runUntilIdle();
  pressKeyboardSettingsKey();
  VMGameControllerManager::sharedManager()->delegate()->onVMEvent(rightStickEvent(1, 0));
  world.runUntilIdle();
  game.mainWindow()->setBackgroundColor(plat::Color::rgb(58, 96, 64));  // the game's grass
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kPictures / "skill-line-in-play.png");
}

// The pad's link drops and comes back while the player is on the page: the
// touch editor under it reloads the stored layout for the controller that
// came, and what the page had changed goes into that layout first; the page
// goes with the items it edited.
TEST_F(VMSettingViewControllerMobaTest, WhatThePageChangedIsKeptWhenThePadGoesAndComesBackMeanwhile) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  padGoesAndComesBack();
  if (HasFatalFailure()) return;
  ASSERT_EQ(VMTouchViewManager::sharedManager()->tb()->selectedIndex(), VMTabBarViewController::kTouchTab);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(VMTouchManager::sharedManager()->touchSettingViewLoadST(), VMScreenLoadState::Closed);

  const auto storedLines = [] {
    return VMTouchDataManager::sharedManager()->currentDataDict()["data"]["globalConfig"]["wzryLines"];
  };
  pressKeyboardSettingsKey();
  EXPECT_EQ(storedLines()["enable"], 1);
  EXPECT_EQ(storedLines()["style"], 1);
  EXPECT_EQ(storedLines()["keys"][1], "7");

  // Opened again, the page edits the line the editor holds.
  openEditor();
  openSettings();
  selectRow(2);
  auto page = settings->mageicLineView();
  EXPECT_TRUE(page->openView()->isHidden()) << "the line is on";
  tapSegment(*page->styleSegment(), 0);
  pressKeyboardSettingsKey();
  EXPECT_EQ(storedLines()["enable"], 1);
  EXPECT_EQ(storedLines()["style"], 0);
  EXPECT_EQ(storedLines()["keys"][1], "7");
}

// The pad comes back while the page's hot-key menu is open: the menu goes
// with the page, whose line the reload has replaced; a row chosen there
// would set the hot key of a line nothing stores any more.
TEST_F(VMSettingViewControllerMobaTest, AMenuOpenOnThePageGoesWithItWhenThePadGoesAndComesBack) {
  openSkillLinePage();
  auto page = settings->mageicLineView();
  tapSegment(*page->openSegment(), 1);
  tap(*page->hotKeySettingButton());
  world.advance(plat::PopoverMenu::kAnimationDuration);
  ASSERT_EQ(menusShown(), 1u);
  padGoesAndComesBack();
  if (HasFatalFailure()) return;
  ASSERT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(menusShown(), 0u) << "the page's menu stayed over the touch editor";
}

// The player holds the length slider and, with another finger, goes back:
// the screen goes under the held finger, and so does the preview it showed,
// which would else lie over the touch editor with nobody left to take it
// away. Another row chosen meanwhile only hides the page: the release ends
// the preview there.
TEST_F(VMSettingViewControllerMobaTest, ThePreviewOfAHeldSliderGoesWhenTheScreenGoesUnderTheFinger) {
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  auto page = settings->mageicLineView();
  int finger = holdSlider(*page->rSlider(), -60);
  auto preview = page->rIndicatorView();
  ASSERT_NE(preview->superview(), nullptr);
  selectRow(0);
  EXPECT_TRUE(settings->magicLineScrollView()->isHidden());
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr) << "released on the hidden page";

  selectRow(2);
  finger = holdSlider(*page->rSlider(), 30);
  ASSERT_NE(preview->superview(), nullptr);
  const Point back = centreOnScreen(*settings->navigationItem()->leftBarButtonItem()->customView());
  // Only the window holds the screen now, as it does in play.
  page.reset();
  settings.reset();
  fingers.tap(back);
  world.advance(plat::ViewController::kTransitionDuration);
  ASSERT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(preview->superview(), nullptr) << "gone with the screen";
  fingers.up(finger);
  world.runUntilIdle();
  EXPECT_EQ(preview->superview(), nullptr);
}

// On both phones: the player holds the ball's size slider, which shows the
// ball over the page, and with another finger switches the style to the
// sector. Released, the slider takes the ball away with it: left over the
// page it would hide the values under it until the screen closes.
class VMSettingViewControllerPhonesTest : public VMSettingViewControllerMobaTest,
                                          public ::testing::WithParamInterface<plat::Size> {};

TEST_P(VMSettingViewControllerPhonesTest, TheBallShownWhileTheSizeSliderIsHeldGoesAtItsReleaseWhateverTheStyle) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(GetParam()));
  openSkillLinePage();
  switchLineOnAsBallWithHotKeyY();
  auto page = settings->mageicLineView();
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "released above the slider" : "released on it");
    tapSegment(*page->styleSegment(), 1);
    const int finger = holdSlider(*page->sizeSlider(), 40);
    auto disc = page->sizeIndicatorView();
    ASSERT_NE(disc->superview(), nullptr) << "the ball shows while the slider is held";
    tapSegment(*page->styleSegment(), 0);
    ASSERT_EQ(page->sizeNameLabel()->text(), "扇形角度");
    if (outside) {
      const plat::Rect slider = frameOnScreen(*page->sizeSlider());
      fingers.move(finger, {slider.center().x, slider.minY() - 120});
    }
    fingers.up(finger);
    world.runUntilIdle();
    EXPECT_EQ(disc->superview(), nullptr) << "the ball stayed over the page";
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, VMSettingViewControllerPhonesTest, ::testing::Values(kDrawnFor, kSmallest),
                         [](const ::testing::TestParamInfo<plat::Size>& param) {
                           return onScreenName("Phone", param.param, '_');
                         });
