// The load and save-as screens, opened from the touch editor's tool bar and
// worked with fingers, the on-screen keyboard and the controller's keys.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMFloatingBallController.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "VMHelper/editor/screens/VMTDLoadViewController.h"
#include "VMHelper/editor/screens/VMTDSaveViewController.h"
#include "VMHelper/editor/screens/VMTDTableViewCell.h"
#include "VMHelper/editor/screens/VMToolBarView.h"
#include "VMHelper/editor/screens/VMTouchActionListView.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Values.h"
#include "platform/services/AdvertisingIdentifier.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorInGame.h"
#include "support/EditorToasts.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"

using plat::Json;
using plat::Point;

namespace {

const std::filesystem::path kLayoutScreenPictures = std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures";

// An own layout of kind "0": key 4 (A) taps `at`.
Json ownLayout(const std::string& name, Point at) {
  return {{"info", {{"name", name}, {"type", "1"}, {"kind", "0"}}},
          {"data",
           {{"keysConfig",
             {{"4",
               {{"keyType", "normal"},
                {"normal",
                 {{"down",
                   {{{"x", std::to_string(static_cast<int>(at.x))}, {"y", std::to_string(static_cast<int>(at.y))}}}},
                  {"backpackMode", "0"}}}}}}}}}};
}

std::string currentLayoutName() {
  return plat::stringFor(plat::valueRefFor(VMTouchDataManager::sharedManager()->currentDataDict(), "info"), "name");
}

bool toastShown(const std::string& text) {
  const auto texts = editorToastTexts(*VMNoStateBarWindow::visibleTouchWindow());
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> userLayoutNames() {
  std::vector<std::string> names;
  for (const auto& record : VMTouchDataManager::sharedManager()->allUserDatas())
    names.push_back(plat::stringFor(plat::valueRefFor(record, "info"), "name"));
  return names;
}

}  // namespace

// The served game (its default layout for kind "0": A taps (200, 250)) with a
// pad connected and two own layouts, "我的" current; the editor open.
class VMTDLayoutScreensTest : public EditorInGameTest {
 protected:
  VMTDLayoutScreensTest() : EditorInGameTest(worldOfGame("com.xd.Sausage")) {}

  void SetUp() override {
    EditorInGameTest::SetUp();
    // Each goes to the front: "我的" stands first, and is chosen on connecting.
    launchWithLayouts({ownLayout("备用", {400, 100}), ownLayout("我的", {300, 200})});
    if (HasFatalFailure()) return;
    openEditor();
  }

  // The tool bar's layout button.
  std::shared_ptr<VMTDLoadViewController> openLoadScreen() {
    tap(*editor()->toolBarView()->dataTypeLabel());
    world.advance(plat::ViewController::kTransitionDuration);
    auto load = std::dynamic_pointer_cast<VMTDLoadViewController>(editor()->presentedViewController());
    EXPECT_NE(load, nullptr);
    return load;
  }
  // The tool bar's More button, then its "数据另存" row.
  std::shared_ptr<VMTDSaveViewController> openSaveScreen() {
    chooseInToolBarMenu("barmore", 0);
    auto save = std::dynamic_pointer_cast<VMTDSaveViewController>(editor()->presentedViewController());
    EXPECT_NE(save, nullptr);
    return save;
  }
  static std::shared_ptr<VMTDTableViewCell> row(plat::TableView& table, long section, long row) {
    return std::dynamic_pointer_cast<VMTDTableViewCell>(
        table.cellForRowAtIndexPath(plat::IndexPath::indexPathForRow(row, section)));
  }
  static std::vector<std::string> rowNames(plat::TableView& table, long section) {
    std::vector<std::string> names;
    for (long r = 0; r < table.numberOfRowsInSection(section); ++r)
      if (auto cell = row(table, section, r)) names.push_back(cell->nameLabel()->text());
    return names;
  }
  // The user-layout file can no longer be written: a folder has taken its
  // place, as a full or failing disk would refuse it.
  static void layoutFileCannotBeWritten() {
    const auto file = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
    ASSERT_TRUE(plat::files::remove(file));
    std::filesystem::create_directories(file / "in-the-way");
  }
  // The system alert of a save (or a delete) that could not be written, and its button.
  static void expectNotWrittenAlert(const char* title = "保存失败",
                                    const char* message = "数据写入失败，配置未保存。") {
    ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->title(), title);
    EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->message(), message);
    plat::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0);
  }
  // The save-as screen's name field takes the keyboard, and the pad's
  // settings-window keys close the editor over it; the keyboard is gone.
  void closeTheEditorWhileTheNameIsTyped() {
    auto save = openSaveScreen();
    ASSERT_NE(save, nullptr);
    tap(*save->nameTextField());
    world.advance(plat::Keyboard::kAnimationDuration);
    ASSERT_TRUE(plat::Keyboard::current()->isVisible());
    pressStartAndSelect();
    ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Closed);
    world.advance(plat::Keyboard::kAnimationDuration);
    ASSERT_FALSE(plat::Keyboard::current()->isVisible());
  }
  // Closes the editor with the keyboards' settings-window key and presses A:
  // where the game is tapped.
  std::vector<Point> tapsOfKeyA() {
    pressKeyboardSettingsKey();
    const std::size_t from = game.events().size();
    key(4, true), world.advance(0.05), key(4, false), world.advance(0.1);
    return beganPoints(from);
  }
};

TEST_F(VMTDLayoutScreensTest, TheLoadScreenListsTheDefaultAndOwnLayoutsOfTheKindWithTheBlankOneFirst) {
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  EXPECT_EQ(table.numberOfRowsInSection(VMTDLoadViewController::kBlankSection), 0);
  EXPECT_EQ(rowNames(table, VMTDLoadViewController::kDefaultSection), (std::vector<std::string>{"内置手柄配置"}));
  EXPECT_EQ(rowNames(table, VMTDLoadViewController::kUserSection),
            (std::vector<std::string>{"空白数据", "我的", "备用"}));
  // Only an own layout that is neither current nor blank offers "删除".
  EXPECT_TRUE(row(table, 1, 0)->actionButton1()->isHidden()) << "a default layout";
  EXPECT_TRUE(row(table, 2, 0)->actionButton1()->isHidden()) << "the blank layout";
  EXPECT_TRUE(row(table, 2, 1)->actionButton1()->isHidden()) << "the current layout";
  EXPECT_FALSE(row(table, 2, 2)->actionButton1()->isHidden());
  EXPECT_EQ(row(table, 2, 2)->actionButton1()->currentTitle(), "删除");
  EXPECT_EQ(row(table, 2, 1)->backgroundColor(), VMTDTableViewCell::kCurrentBackground);
  EXPECT_EQ(row(table, 2, 0)->nameLabel()->textColor(), VMTDTableViewCell::kBlankName);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kLayoutScreenPictures / "load-screen.png");
}

TEST_F(VMTDLayoutScreensTest, ARowTappedOnTheLoadScreenBecomesTheLayoutTheKeysPlayAndTheScreenStaysOpen) {
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  tap(*row(table, VMTDLoadViewController::kDefaultSection, 0)->nameLabel());
  EXPECT_EQ(editor()->presentedViewController(), load) << "the screen stays open";
  EXPECT_EQ(plat::stringFor(plat::valueRefFor(VMTouchDataManager::sharedManager()->currentDataDict(), "info"), "name"),
            "内置手柄配置");
  EXPECT_EQ(editor()->toolBarView()->dataTypeLabel()->text(), "内置手柄配置") << "the editor shows what was loaded";
  EXPECT_TRUE(row(table, 2, 1)->actionButton1()->isHidden() == false) << "\"我的\" is no longer current: deletable";
  tap(*load->backButton());
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(tapsOfKeyA(), (std::vector<Point>{{200, 250}})) << "the default layout's point";
}

// The same layouts, "我的" with a reset key on B, and the editor still
// closed: the player lets go of B in the pad's report whose Select completes
// Start+Select, so the reset rebuilds the mapping while the editor opens.
class VMTDLayoutScreensAfterAResetTest : public VMTDLayoutScreensTest {
 protected:
  void SetUp() override {
    EditorInGameTest::SetUp();
    Json mine = ownLayout("我的", {300, 200});
    mine["data"]["keysConfig"]["5"] = {{"keyType", "touchreset"}, {"touchreset", Json::object()}};
    launchWithLayouts({ownLayout("备用", {400, 100}), mine});
  }
  // Events of one report reach the library in one turn of the main queue.
  static void inOneReport(std::initializer_list<std::pair<std::int64_t, bool>> keys) {
    for (const auto& [id, pressed] : keys)
      VMGameControllerManager::sharedManager()->delegate()->onVMEvent(keyEvent(id, pressed));
    plat::dispatcher().runUntilIdle();
  }
};

TEST_F(VMTDLayoutScreensAfterAResetTest, ALayoutLoadedInTheEditorThatOpenedAsTheResetKeyWentUpPlaysWhenItCloses) {
  inOneReport({{5, true}, {14, true}});
  inOneReport({{5, false}, {15, true}});
  world.advance(1.0);
  ASSERT_EQ(VMTouchManager::sharedManager()->touchViewLoadST(), VMEditorLoadState::Loaded);
  inOneReport({{15, false}, {14, false}});

  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  tap(*row(*load->leftTableView(), VMTDLoadViewController::kUserSection, 2)->nameLabel());
  ASSERT_EQ(currentLayoutName(), "备用");
  tap(*load->backButton());
  world.advance(plat::ViewController::kTransitionDuration);

  EXPECT_EQ(tapsOfKeyA(), (std::vector<Point>{{400, 100}})) << "the layout loaded, not the one before the editor";
}

TEST_F(VMTDLayoutScreensTest, DeletingAnOwnLayoutAsksFirstAndCancelKeepsIt) {
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  tap(*row(table, 2, 2)->actionButton1());
  EXPECT_EQ(alertMessage(), "确定要删除“备用”？");
  answerAlert("取消");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"空白数据", "我的", "备用"}));

  tap(*row(table, 2, 2)->actionButton1());
  answerAlert("确定");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"空白数据", "我的"}));
  EXPECT_EQ(rowNames(table, 2), (std::vector<std::string>{"空白数据", "我的"}));
  // Stored at once: a new process reads the same.
  const auto stored = plat::files::read(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find("备用"), std::string::npos);
}

// The layout file cannot be written: the delete says so instead of "已删除",
// and the layout stays listed, as the file still holds it for the next start;
// once the disk takes the file again the same row is deleted.
TEST_F(VMTDLayoutScreensTest, ADeleteThatCannotBeWrittenSaysItFailedAndKeepsTheRow) {
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  const auto cloud = VMYunConfigManager::sharedManager();
  world.runUntilIdle();
  const std::int64_t pushes = cloud->pushCount();
  layoutFileCannotBeWritten();

  tap(*row(table, 2, 2)->actionButton1());
  answerAlert("确定");
  expectNotWrittenAlert("删除失败", "数据写入失败，配置未删除。");
  EXPECT_FALSE(toastShown("已删除"));
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"空白数据", "我的", "备用"}));
  ASSERT_EQ(rowNames(table, 2), (std::vector<std::string>{"空白数据", "我的", "备用"}));
  world.runUntilIdle();
  EXPECT_EQ(cloud->pushCount(), pushes) << "the backup is not told of a delete that did not happen";

  std::filesystem::remove_all(VMTouchUserDataManager::sharedManager()->userDatasFilePath());
  tap(*row(table, 2, 2)->actionButton1());
  answerAlert("确定");
  EXPECT_TRUE(plat::AlertView::visibleAlerts().empty());
  EXPECT_TRUE(toastShown("已删除"));
  EXPECT_EQ(rowNames(table, 2), (std::vector<std::string>{"空白数据", "我的"}));
  world.runUntilIdle();
  EXPECT_EQ(cloud->pushCount(), pushes + 1);
}

TEST_F(VMTDLayoutScreensTest, SaveAsStoresTheEditedLayoutUnderTheTypedNameAndRefusesANameUsedTwice) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  auto field = save->nameTextField();
  const std::string proposed = field->text();
  EXPECT_EQ(proposed, "自定义1");
  tap(*field);
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_EQ(field->selectedRange(), (plat::TextRange{0, plat::utf8::length(proposed)})) << "the whole name selected";
  plat::Keyboard::current()->typeText("我的布局");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kLayoutScreenPictures / "save-as-screen.png");
  tap(*save->saveButton());
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的布局", "我的", "备用"}));
  EXPECT_EQ(plat::stringFor(plat::valueRefFor(VMTouchDataManager::sharedManager()->currentDataDict(), "info"), "name"),
            "我的布局");
  // The first proposal of an installation already moved the counter to 2;
  // a name without 自定义 moves it no further.
  EXPECT_EQ(field->text(), "自定义2");
  EXPECT_EQ(rowNames(*save->tableView(), 0), (std::vector<std::string>{"我的布局", "我的", "备用"}));

  field->setText("");
  tap(*field);
  plat::Keyboard::current()->typeText("备用");
  tap(*save->saveButton());
  ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->title(), "保存失败");
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->message(), "配置名称重名，请换一个名称。");
  plat::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0);
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的布局", "我的", "备用"})) << "nothing added";
  EXPECT_EQ(VMTouchUserDataManager::sharedManager()->userDatas()[2]["data"], ownLayout("备用", {400, 100})["data"])
      << "nothing overwritten";
}

// The layout file cannot be written (a folder has taken its place, as a
// full or failing disk would refuse it): the save says so instead of
// "已保存" and changes nothing, so that the same name is saved once the disk
// takes it again.
TEST_F(VMTDLayoutScreensTest, ASaveThatCannotBeWrittenSaysItFailedAndLeavesNameListAndCurrentLayoutAsTheyWere) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  auto field = save->nameTextField();
  ASSERT_EQ(field->text(), "自定义1");
  layoutFileCannotBeWritten();

  tap(*save->saveButton());
  expectNotWrittenAlert();
  EXPECT_FALSE(toastShown("已保存"));
  EXPECT_EQ(field->text(), "自定义1") << "the proposed name is still free";
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"}));
  EXPECT_EQ(rowNames(*save->tableView(), 0), (std::vector<std::string>{"我的", "备用"}));
  EXPECT_EQ(currentLayoutName(), "我的");

  world.advance(VMTDSaveViewController::kToastSeconds);
  const auto file = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  std::filesystem::remove_all(file);
  tap(*save->saveButton());
  EXPECT_TRUE(plat::AlertView::visibleAlerts().empty());
  EXPECT_TRUE(toastShown("已保存"));
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"自定义1", "我的", "备用"}));
  EXPECT_EQ(currentLayoutName(), "自定义1");
  // The first proposal had moved the counter to 2; the one save moves it once.
  EXPECT_EQ(field->text(), "自定义3");
  const auto stored = plat::files::read(file);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("自定义1"), std::string::npos);
}

// The same for an overwrite: the old layout stays as it was, under its name.
TEST_F(VMTDLayoutScreensTest, AnOverwriteThatCannotBeWrittenSaysItFailedAndKeepsTheOldLayout) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  layoutFileCannotBeWritten();

  tap(*row(*save->tableView(), 0, 1)->actionButton1());
  answerAlert("确定");
  expectNotWrittenAlert();
  EXPECT_FALSE(toastShown("已覆盖"));
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"}));
  EXPECT_EQ(VMTouchUserDataManager::sharedManager()->userDatas()[1]["data"], ownLayout("备用", {400, 100})["data"]);
  EXPECT_EQ(currentLayoutName(), "我的");
}

// The blank layout and the auto-save take their names back at the next load
// screen or auto-save: a layout saved under one of them would be lost. So
// would one under the names the cloud backup leaves out: in the file alone.
TEST_F(VMTDLayoutScreensTest, TheNamesOfTheBlankLayoutTheAutoSaveAndThoseNeverBackedUpAreTaken) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  for (const char* name : {"空白数据", "自动存档", "鼠标-自动存档", "手柄-自动存档"}) {
    auto field = save->nameTextField();
    field->setText("");
    tap(*field);
    plat::Keyboard::current()->typeText(name);
    tap(*save->saveButton());
    ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u) << name;
    EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->message(), "配置名称重名，请换一个名称。") << name;
    plat::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"})) << name << ": nothing stored";
  }
}

TEST_F(VMTDLayoutScreensTest, AnEmptyNameIsRefusedWithItsOwnMessage) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  tap(*save->nameTextField());
  plat::Keyboard::current()->typeDeleteBackward();
  EXPECT_EQ(save->nameTextField()->text(), "");
  tap(*save->saveButton());
  ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->message(), "请输入数据名称。");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"}));
}

TEST_F(VMTDLayoutScreensTest, OverwritingAnOwnLayoutAsksAndPutsTheEditedLayoutInItsPlaceUnderItsName) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  auto& table = *save->tableView();
  EXPECT_TRUE(row(table, 0, 0)->actionButton1()->isHidden()) << "the current layout";
  ASSERT_FALSE(row(table, 0, 1)->actionButton1()->isHidden());
  EXPECT_EQ(row(table, 0, 1)->actionButton1()->currentTitle(), "覆盖");
  tap(*row(table, 0, 1)->actionButton1());
  EXPECT_EQ(alertMessage(), "确定要用“我的”覆盖“备用”？");
  answerAlert("取消");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"}));

  tap(*row(table, 0, 1)->actionButton1());
  answerAlert("确定");
  // The old name with the edited layout's contents, moved to the front and current.
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"备用", "我的"}));
  tap(*save->backButton());
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(tapsOfKeyA(), (std::vector<Point>{{300, 200}})) << "备用 now holds what 我的 held";
}

// The player had tapped the game, so the "?" placeholder waits for a key,
// and a key of the pad in hand is pressed while a load or save-as screen
// asks to confirm: nothing is learned unseen under the screen, and the answer
// acts on the layout the question named, not on the one now at its place.
TEST_F(VMTDLayoutScreensTest, AKeyPressedUnderAQuestionOfTheLayoutScreensLeavesTheNamedLayoutTheOneAnswered) {
  const auto placeholderWaits = [this] {
    fingers.tap({600, 330});
    world.advance(1.0);
    ASSERT_NE(editor()->anyButton(), nullptr);
  };
  const auto stored = [](const std::string& name) {
    return VMTouchDataManager::sharedManager()->findDataAtName(name, "1", "0")["data"];
  };

  placeholderWaits();
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  tap(*row(*save->tableView(), 0, 1)->actionButton1());
  ASSERT_EQ(alertMessage(), "确定要用“我的”覆盖“备用”？");
  press(5);
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"我的", "备用"})) << "nothing auto-saved";
  answerAlert("确定");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"备用", "我的"}));
  EXPECT_EQ(stored("我的"), ownLayout("我的", {300, 200})["data"]);
  EXPECT_EQ(stored("备用"), ownLayout("我的", {300, 200})["data"]);
  tap(*save->backButton());
  world.advance(plat::ViewController::kTransitionDuration);

  placeholderWaits();  // the rebuild after the overwrite took the earlier one
  // A one-hand pad too, of a kind that has no layout yet: a key of it asks
  // the editor for that kind, which would bring a blank layout of its own.
  const std::string fern = pads.connect("VM Fern");
  ASSERT_FALSE(fern.empty());
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  ASSERT_EQ(rowNames(table, 2), (std::vector<std::string>{"空白数据", "备用", "我的"}));
  tap(*row(table, 2, 2)->actionButton1());
  ASSERT_EQ(alertMessage(), "确定要删除“我的”？");
  press(5);
  for (const bool pressed : {true, false}) {
    auto fernKey = keyEvent(5, pressed);
    fernKey->setDeviceId(fern);
    deliver(fernKey);
  }
  world.advance(1.0);
  EXPECT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "0");
  answerAlert("确定");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"空白数据", "备用"}));
  EXPECT_EQ(stored("备用"), ownLayout("我的", {300, 200})["data"]);
}

// The pad in hand goes while the load or save-as screen asks to confirm, a
// one-hand pad of a kind that has no layout yet staying connected: the
// editor loads that kind, whose blank layout goes to the front of the own
// layouts and becomes current. The screen of the old kind goes with its
// question, which named a layout by its place and another as the one to
// overwrite with: no answer is left to delete or overwrite a layout.
class VMTDLayoutScreensPadLeavesTest : public VMTDLayoutScreensTest, public testing::WithParamInterface<bool> {};

TEST_P(VMTDLayoutScreensPadLeavesTest, UnderAQuestionTheScreenGoesWithItAndEveryLayoutStays) {
  const bool overwrite = GetParam();
  const std::string vex =
      plat::stringFor(VMTouchBluetoothManager::sharedManager()->connectedController().front(), "deviceId");
  ASSERT_FALSE(pads.connect("VM Fern").empty());
  if (overwrite) {
    auto save = openSaveScreen();
    ASSERT_NE(save, nullptr);
    tap(*row(*save->tableView(), 0, 1)->actionButton1());
    ASSERT_EQ(alertMessage(), "确定要用“我的”覆盖“备用”？");
  } else {
    auto load = openLoadScreen();
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(rowNames(*load->leftTableView(), 2), (std::vector<std::string>{"空白数据", "我的", "备用"}));
    tap(*row(*load->leftTableView(), 2, 2)->actionButton1());
    ASSERT_EQ(alertMessage(), "确定要删除“备用”？");
  }

  pads.switchOff(vex);
  world.advance(3.0);
  ASSERT_NE(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "0");
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
  EXPECT_EQ(alertShown(), nullptr);
  // What an answer would have done.
  if (alertShown()) answerAlert("确定");
  const auto stored = [](const std::string& name) {
    return VMTouchDataManager::sharedManager()->findDataAtName(name, "1", "0")["data"];
  };
  EXPECT_EQ(stored("我的"), ownLayout("我的", {300, 200})["data"]);
  EXPECT_EQ(stored("备用"), ownLayout("备用", {400, 100})["data"]);
}

INSTANTIATE_TEST_SUITE_P(DeleteAndOverwrite, VMTDLayoutScreensPadLeavesTest, testing::Bool());

TEST_F(VMTDLayoutScreensTest, TheOverwriteQuestionAskedWhileTheNameIsTypedStandsAboveTheKeyboard) {
  auto save = openSaveScreen();
  ASSERT_NE(save, nullptr);
  tap(*save->nameTextField());
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_TRUE(plat::Keyboard::current()->isVisible());
  // The row's "覆盖" lies above the keyboard: the name field still edits.
  tap(*row(*save->tableView(), 0, 1)->actionButton1());
  const auto question = alertShown();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(plat::Keyboard::current()->isVisible());
  const double keyboardTop = plat::Keyboard::current()->frame().minY();
  for (const auto& button : question->buttonArray()) {
    const Point bottom = button->convertPointToScreen({0, button->bounds().size.height});
    EXPECT_LE(bottom.y, keyboardTop) << button->currentTitle();
  }
  answerAlert("确定");
  EXPECT_EQ(userLayoutNames(), (std::vector<std::string>{"备用", "我的"})) << "the tap reached 确定";
}

TEST_F(VMTDLayoutScreensTest, ClosingTheEditorWhileTheNameIsTypedTakesTheKeyboardAwayFromTheGame) {
  closeTheEditorWhileTheNameIsTyped();
  if (HasFatalFailure()) return;
  // A finger low on the screen, where the keyboard stood, reaches the game.
  const std::size_t from = game.events().size();
  fingers.tap({400, 330});
  world.runUntilIdle();
  EXPECT_EQ(beganPoints(from), (std::vector<Point>{{400, 330}}));
}

TEST_F(VMTDLayoutScreensTest, AnIdleBallTheKeyboardLiftedGoesBackToItsEdgeWhenTheEditorClosesUnderTheKeyboard) {
  // The ball rests on the bottom edge and fades there, half off it.
  pressStartAndSelect();
  auto ball = VMFloatingBall::sharedInstance();
  const int f = fingers.down(ball->ballPoint());
  fingers.move(f, {ball->ballPoint().x + 11, ball->ballPoint().y});
  fingers.move(f, {311, 300});
  fingers.up(f);
  world.advance(0.25);
  ASSERT_EQ(ball->ballPoint(), (Point{300, 343}));
  world.advance(VMFloatingBallLayout::activeDuration());
  ASSERT_EQ(ball->navigationController()->contentAlpha(), 0.4);
  openEditor();
  // The name field's keyboard lifts the hidden ball above itself; the pad's
  // keys close the editor while it is up, and it falls as the ball shows.
  closeTheEditorWhileTheNameIsTyped();
  if (HasFatalFailure()) return;

  EXPECT_EQ(ball->window()->frame(), plat::Rect::make(270, 313, 60, 60)) << "full size, back on the bottom edge";
  EXPECT_EQ(ball->ballPoint(), (Point{300, 343}));
  // Where it was stranded, the game's finger lands again.
  const std::size_t from = game.events().size();
  fingers.tap({300, 163});
  world.runUntilIdle();
  EXPECT_EQ(beganPoints(from), (std::vector<Point>{{300, 163}}));
}

TEST_F(VMTDLayoutScreensTest, AKindWithoutDefaultLayoutsShowsAPlaceholderRowWhoseTapLoadsNothing) {
  // The tool bar's device kind menu: its third row is the one-hand keyboard, kind "2".
  tap(*editor()->toolBarView()->deviceKindLabel());
  chooseMenuRow(2);
  ASSERT_EQ(plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind"), "2");
  const Json current = VMTouchDataManager::sharedManager()->currentDataDict();

  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  auto& table = *load->leftTableView();
  ASSERT_EQ(table.numberOfRowsInSection(VMTDLoadViewController::kDefaultSection), 1);
  auto placeholder = row(table, VMTDLoadViewController::kDefaultSection, 0);
  EXPECT_FALSE(placeholder->bgTipLabel()->isHidden());
  EXPECT_TRUE(placeholder->actionButton1()->isHidden());
  EXPECT_TRUE(placeholder->selectedView()->isHidden());
  EXPECT_EQ(rowNames(table, VMTDLoadViewController::kUserSection), (std::vector<std::string>{"空白数据"}));
  EXPECT_EQ(row(table, 2, 0)->iconImageView()->image()->path().stem(), "poplark1");
  // The blank layout is the current one of this kind: tinted, its name red.
  EXPECT_EQ(row(table, 2, 0)->backgroundColor(), VMTDTableViewCell::kCurrentBackground);
  EXPECT_EQ(row(table, 2, 0)->nameLabel()->textColor(), VMTDTableViewCell::kCurrentBlankName);

  tap(*placeholder);
  EXPECT_EQ(VMTouchDataManager::sharedManager()->currentDataDict(), current) << "nothing loaded";
  EXPECT_EQ(editor()->presentedViewController(), load);
}

TEST_F(VMTDLayoutScreensTest, TheCloudButtonSaysWhetherTheBackupCanWorkOnThisDevice) {
  for (const bool tracking : {true, false}) {
    SCOPED_TRACE(tracking ? "with an advertising identifier" : "ad tracking limited");
    plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingTrackingEnabled(tracking);
    auto load = openLoadScreen();
    ASSERT_NE(load, nullptr);
    auto cloud = load->cloudButton();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->currentImage()->path().stem(), tracking ? "cloudOK" : "cloudClose");
    tap(*cloud);
    const auto alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleLabel()->text(), tracking ? "云存储已开启" : "云存储未开启");
    if (tracking) {
      EXPECT_NE(alertMessage().find("“限制广告追踪”\u00a0."), std::string::npos) << alertMessage();
    }
    answerAlert("确定");
    tap(*load->backButton());
    world.advance(plat::ViewController::kTransitionDuration);
  }
}

// No row of the More menu sends its upload entry: the tool bar's call is made here.
TEST_F(VMTDLayoutScreensTest, TheMoreMenusUploadEntrySaysWhyNothingWasUploadedWithoutABackup) {
  plat::Button more;
  editor()->toolBarView_moreButtonClicked_menuIndex(*editor()->toolBarView(), more, 4);
  EXPECT_TRUE(editor()->activityIndicatorView()->isAnimating());
  world.runUntilIdle();
  EXPECT_FALSE(editor()->activityIndicatorView()->isAnimating());
  ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->title(), "上传失败");
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->message(), "domain = 0, error = , msg: 云存储未开启")
      << "no backup server is set in this world";
}

// The same on the smallest landscape phone, 568 × 320 points.
class VMTDLayoutScreensOnTheSmallestPhoneTest : public VMTDLayoutScreensTest {
 protected:
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{568, 320}));
    VMTDLayoutScreensTest::SetUp();
  }
};

TEST_F(VMTDLayoutScreensOnTheSmallestPhoneTest, TheLoadScreensHelpIsReadWholeBesideTheListWhoseRowsStillLoad) {
  auto load = openLoadScreen();
  ASSERT_NE(load, nullptr);
  std::shared_ptr<plat::Label> help;
  load->view()->walk([&help](plat::View& view) {
    auto* label = dynamic_cast<plat::Label*>(&view);
    if (!help && label && label->text().starts_with("点按一个配置"))
      help = std::static_pointer_cast<plat::Label>(label->shared_from_this());
  });
  ASSERT_NE(help, nullptr);
  const plat::Rect shown = frameOnScreen(*help);
  const plat::Rect side = frameOnScreen(*help->superview());
  EXPECT_GE(shown.minX(), side.minX());
  EXPECT_LE(shown.maxX(), side.maxX()) << "within the grey column";
  EXPECT_LE(side.maxX(), 568) << "and the column within the screen";
  EXPECT_LE(shown.maxY(), side.maxY());
  EXPECT_LE(help->sizeThatFits({shown.size.width, 0}).height, shown.size.height) << "every line of it";
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kLayoutScreenPictures / "load-screen-568x320.png");

  // The game has no default layout for this screen: the own "备用" after the blank one and "我的".
  tap(*row(*load->leftTableView(), VMTDLoadViewController::kUserSection, 2)->nameLabel());
  EXPECT_EQ(editor()->toolBarView()->dataTypeLabel()->text(), "备用") << "the list beside it still loads";
}

// No road of the editor opens the key-description list: here the touch
// editor presents it, as its More menu's fifth row would.
TEST_F(VMTDLayoutScreensTest, TheKeyDescriptionListShowsATilePerItemAndTheSkillLineAsItsAidLine) {
  auto list = std::make_shared<VMTouchActionListViewController>();
  editor()->presentViewController(list, true);
  world.advance(plat::ViewController::kTransitionDuration);
  std::shared_ptr<VMTouchActionListView> tiles;
  list->view()->walk([&tiles](plat::View& view) {
    if (auto* found = dynamic_cast<VMTouchActionListView*>(&view))
      tiles = std::static_pointer_cast<VMTouchActionListView>(found->shared_from_this());
  });
  ASSERT_NE(tiles, nullptr);
  const auto& items = VMTouchItemManager::sharedManager()->allTouchItem();
  ASSERT_EQ(tiles->numberOfItemsInSection(0), static_cast<long>(items.size()));
  std::vector<std::string> names;
  for (long i = 0; i < tiles->numberOfItemsInSection(0); ++i) {
    auto tile = std::dynamic_pointer_cast<VMTouchActionListCell>(tiles->cellForItemAtIndexPath({0, i}));
    ASSERT_NE(tile, nullptr);
    names.push_back(tile->nameLabel()->text());
  }
  // A (key 4) of "我的", and the skill line every layout carries.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "辅助线"}));
  EXPECT_EQ(tiles->frameForItemAtIndexPath({0, 1}), plat::Rect::make(812.0 / 3, 0, 812.0 / 3, 60));
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kLayoutScreenPictures / "key-description-list.png");
  tap(*list->backButton());
  world.advance(plat::ViewController::kTransitionDuration);
  EXPECT_EQ(editor()->presentedViewController(), nullptr);
}

// A row shows a record by its kind and type; the button's title by the screen.
TEST(VMTDTableViewCellTest, TheRowsIconFollowsTheDeviceKindAndAnUnknownKindShowsThePadIcon) {
  const std::pair<const char*, const char*> cases[] = {{"0", "pophandle"},  {"1", "popbrio"},    {"2", "poplark1"},
                                                       {"3", "pophandle2"}, {"4", "pophandle3"}, {"5", "pophandle4"},
                                                       {"9", "pophandle"},  {"", "pophandle"}};
  for (const auto& [kind, icon] : cases) EXPECT_STREQ(VMTDTableViewCell::iconForKind(kind), icon) << kind;
}
