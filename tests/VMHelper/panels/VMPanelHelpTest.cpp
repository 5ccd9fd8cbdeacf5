// The help of every panel that has some, as the player reaches it: the item
// made from a layout of the pad that drives it, its button tapped in the
// open editor, then the "?" beside a section's caption tapped with a finger.
// The pop-up shows that section's text letter for letter (each text its own
// strings-table key, so one wrong blank or break is another text), a tap
// beside the card goes nowhere, and "关闭" takes it away and changes nothing
// else. The game is one where the click keys' re-touch section is usable:
// elsewhere its cover lies over that section's "?" as well. Each panel is
// worked on the screen its layout is drawn for and on the smallest landscape
// phone, where the panel is narrower and every "?" must still take a finger.
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/panels/VMPanelRegistry.h"
#include "VMHelper/panels/VMPanelView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "sim/devices/SimGamepad.h"
#include "support/EditorInGame.h"
#include "support/ServedGameTest.h"

using plat::Json;

namespace {

// The texts as the player reads them.
const char* const kBackpackHelp =
    ". 不启用：不关联鼠标显示与隐藏，仅做为普通点击。\n. 鼠标显示：点击按键后，会显示鼠标\n. "
    "鼠标隐藏：点击按键后，会隐藏鼠标\n. 自动：点击按键后，若鼠标是显示状态，会自动隐藏鼠标；若鼠标是隐藏状态，"
    "会自动显示鼠标";
const char* const kReTouchHelp = "仅在使用当前按键模拟点击后，出现视角失灵的情况的情况下，才需要尝试开启此功能。";
const char* const kSlowStepHelp =
    "缩短摇杆距离，实现减速移动。适用于穿越火线等需要隐藏脚步声的游戏。\n\n按下静步：按下该键时，缩短摇杆距离，"
    "实现静步；抬起该键时，摇杆距离复原，退出静步。\n\n锁定静步：点击该键时，缩短摇杆距离，实现静步；再次点击该键时，"
    "摇杆距离复原，退出静步。";
// The d-pad's run text goes on after a blank, the movement stick's straight
// away, the touchpad stick's not at all.
const char* const kDpadRunHelp =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，"
    "摇杆距离复原，退出疾跑。 \n\n自动疾跑：点击疾跑键后，自动疾跑。";
const char* const kStickRunHelp =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，"
    "摇杆距离复原，退出疾跑。\n\n自动疾跑：点击疾跑键后，自动疾跑。";
const char* const kPadStickRunHelp =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，"
    "摇杆距离复原，退出疾跑。";
const char* const kPointerAimHelp =
    "开启后，按下设置的键，视角移动速度会降低，抬起恢复。一般用于荒野行动的开镜，在开镜之后，移动过快，无法瞄准，"
    "可尝试使用此功能降低速度。\n\n若系数设置为0.5，即表示，减速后的速度为原始速度的一半";
const char* const kStickAimHelp =
    "开启后，按下设置的键，视角移动速度会降低，抬起恢复。\n\n一般用于荒野行动的开镜，在开镜之后，移动过快，"
    "无法瞄准，可尝试使用此功能降低速度。\n\n系数设置为0.5，即表示，减速后的速度为原始速度的一半";

// One "?" of a panel: the caption of its section, as the panel shows it
// without the leading blanks, and the text its pop-up shows.
struct SectionHelp {
  const char* caption;
  const char* text;
};

struct PanelHelpCase {
  const char* panel;
  const char* data;  // the layout's data: the panel's item alone, where either screen shows its button
  std::vector<SectionHelp> helps;
  sim::GamepadModel pad = sim::GamepadModel::Vex;
  const char* kind = "0";
};

const std::vector<PanelHelpCase>& panelHelpCases() {
  static const std::vector<PanelHelpCase> cases = {
      {"VMKeyNormalView",
       R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}]}}}})",
       {{"背包模式:", kBackpackHelp}, {"防失灵:", kReTouchHelp}}},
      {"VMCombineKeyNormalView",
       R"({"combinedKeysConfig": [{"type": "setting", "setting": {"funKey": 15}},
       {"type": "normal", "normal": {"x": 300, "y": 200, "keys": ["15", "4"]}}]})",
       {{"背包模式:", kBackpackHelp}, {"防失灵:", kReTouchHelp}}},
      {"VMKeyMultiClickView",
       R"({"keysConfig": {"5": {"keyType": "multiClick", "multiClick": {"x": 300, "y": 200, "interval": 100}}}})",
       {{"防失灵:", kReTouchHelp}}},
      {"VMCombineKeyMultiClickView",
       R"({"combinedKeysConfig": [{"type": "setting", "setting": {"funKey": 15}},
       {"type": "multiClick", "multiClick": {"x": 300, "y": 200, "interval": 100, "keys": ["15", "5"]}}]})",
       {{"防失灵:", kReTouchHelp}}},
      {"VMKeyDivideClickView",
       R"({"keysConfig": {"6": {"keyType": "divideClick", "divideClick": {"points": [{"x": 300, "y": 200},
           {"x": 400, "y": 200}]}}}})",
       {{"背包模式:", kBackpackHelp}, {"防失灵:", kReTouchHelp}}},
      {"VMKeyTwoPointView",
       R"({"keysConfig": {"8": {"keyType": "twoPoint", "twoPoint": {"down_x": 300, "down_y": 200, "up_x": 400,
           "up_y": 200}}}})",
       {{"防失灵:", kReTouchHelp}}},
      {"VMCombineKeyTwoPointView",
       R"({"combinedKeysConfig": [{"type": "setting", "setting": {"funKey": 15}},
       {"type": "twoPoint", "twoPoint": {"down_x": 300, "down_y": 200, "up_x": 400, "up_y": 200,
           "keys": ["15", "8"]}}]})",
       {{"防失灵:", kReTouchHelp}}},
      {"VMDpadNormalView",
       R"({"dpadsConfig": [{"dpadType": "normal", "normal": {"x": 150, "y": 250, "r": 60, "up": 0, "down": 1,
           "left": 2, "right": 3}}]})",
       {{"静步模式:", kSlowStepHelp}, {"疾跑模式:", kDpadRunHelp}}},
      {"VMJoyStickNormalView",
       R"({"joySticksConfig": {"0": {"joyStickType": "normal", "normal": {"x": 150, "y": 250, "r": 60}}}})",
       {{"静步模式:", kSlowStepHelp}, {"疾跑模式:", kStickRunHelp}}},
      {"VMJoyStickFpsView",
       R"({"joySticksConfig": {"1": {"joyStickType": "fps", "fps": {"x": 450, "y": 200, "r": 90, "v": 1,
           "mode": "0", "aimModeKey": "-1", "aimModeV": 0.5}}}})",
       {{"瞄准减速:", kStickAimHelp}}},
      {"VMMouseFPSView",
       R"({"mouseConfig": {"mouseXY": {"switchModeKey": "27", "normalMouse": {"v": 2, "clickKeyId": 25},
           "specialMouse": {"specialMode": "fps", "fps": {"x": 450, "y": 200, "r": 90, "v": 1, "mode": "0"}}}}})",
       {{"瞄准减速:", kPointerAimHelp}}},
      {"VMTPadStickView",
       R"({"touchpadConfig": {"mode": "normal", "normal": {"x": 150, "y": 250, "r": 60, "mouse_v": 1}}})",
       {{"静步:", kSlowStepHelp}, {"疾跑:", kPadStickRunHelp}},
       sim::GamepadModel::Dusk,
       "3"},
      {"VMTPadMouseView",
       R"({"touchpadConfig": {"mode": "fps", "fps": {"x": 450, "y": 200, "r": 90, "v": 1, "mode": "0",
           "mouse_v": 1}}})",
       {{"瞄准减速:", kPointerAimHelp}},
       sim::GamepadModel::Dusk,
       "3"},
  };
  return cases;
}

void PrintTo(const PanelHelpCase& c, std::ostream* out) { *out << c.panel; }

// The phone the panels' layouts are drawn for, and the smallest one.
const plat::Size kScreens[] = {kDrawnFor, kSmallest};

}  // namespace

class VMPanelHelpTest : public EditorInGameTest,
                        public ::testing::WithParamInterface<std::tuple<PanelHelpCase, plat::Size>> {
 protected:
  VMPanelHelpTest() : EditorInGameTest(worldOfGame("com.netease.chiji")) {}

  static bool isQuestionMark(const plat::Button& button) {
    return button.currentImage() && button.currentImage()->path().stem() == "popinfo";
  }
  // The "?" whose middle is level with the section's caption.
  std::shared_ptr<plat::Button> helpButtonBeside(const std::string& caption) const {
    std::shared_ptr<plat::Label> label;
    panel->walk([&](plat::View& view) {
      auto* shown = dynamic_cast<plat::Label*>(&view);
      if (!label && shown && shown->text().ends_with(caption) &&
          shown->text().find_first_not_of(' ') == shown->text().size() - caption.size())
        label = std::static_pointer_cast<plat::Label>(shown->shared_from_this());
    });
    if (!label) return nullptr;
    const plat::Rect row = frameOnScreen(*label);
    std::shared_ptr<plat::Button> found;
    panel->walk([&](plat::View& view) {
      auto* button = dynamic_cast<plat::Button*>(&view);
      if (!found && button && isQuestionMark(*button) && centreOnScreen(*button).y >= row.minY() &&
          centreOnScreen(*button).y <= row.maxY())
        found = std::static_pointer_cast<plat::Button>(button->shared_from_this());
    });
    return found;
  }
};

TEST_P(VMPanelHelpTest, EachQuestionMarkShowsItsSectionsTextUntilCloseIsTapped) {
  const auto& [c, screen] = GetParam();
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(screen));
  launchWith({{"info", {{"name", "帮助"}, {"type", "1"}, {"kind", c.kind}}}, {"data", Json::parse(c.data)}},
             sim::SimGamepad::make(c.pad));
  openEditor();
  // The touchpad pad's first editor says how its pad maps; the player reads it.
  if (auto notice = alertShown()) tapAlertButton(*notice, VMTouchViewController::kNoticeButton);
  const auto item = firstItemWhere([&](const VMDragItem& candidate) {
    const auto* entry = VMPanelRegistry::entryForItem(candidate);
    return entry && std::string(entry->description.panelClass) == c.panel;
  });
  ASSERT_NE(item, nullptr) << "the layout made no item of the panel's kind";
  ASSERT_NE(openPanelOf(item), nullptr);
  ASSERT_EQ(panel->className(), c.panel);
  const std::shared_ptr<VMPanelView> opened = panel;
  const std::vector<std::string> looks = panelLooks(*panel);
  std::size_t questionMarks = 0;
  panel->walk([&](plat::View& view) {
    auto* button = dynamic_cast<plat::Button*>(&view);
    questionMarks += button && isQuestionMark(*button);
  });
  EXPECT_EQ(questionMarks, c.helps.size()) << "every ? of the panel is in its row";

  for (const SectionHelp& help : c.helps) {
    SCOPED_TRACE(help.caption);
    const auto button = helpButtonBeside(help.caption);
    ASSERT_NE(button, nullptr) << "no ? beside the caption";
    tapInSight(*button);
    const auto alert = alertShown();
    ASSERT_NE(alert, nullptr) << "the ? showed nothing";
    EXPECT_EQ(alertsShown().size(), 1u);
    EXPECT_EQ(alert->titleLabel()->text(), "功能介绍");
    EXPECT_EQ(alert->detailText()->text(), help.text);
    ASSERT_EQ(alert->buttonArray().size(), 1u);
    EXPECT_EQ(alert->buttonArray()[0]->currentTitle(), "关闭");

    // Beside the card, where the detail screen's back button lies under the cover.
    fingers.tap(centreOnScreen(*detail->backButton()));
    world.advance(1.0);
    EXPECT_NE(alert->dialogContainer(), nullptr) << "a tap beside the card closes nothing";
    EXPECT_EQ(editor()->presentedViewController(), detail) << "nor reaches the screen under it";

    tapAlertButton(*alert, "关闭");
    EXPECT_EQ(alert->dialogContainer(), nullptr);
    EXPECT_TRUE(alertsShown().empty());
    EXPECT_EQ(editor()->presentedViewController(), detail);
    EXPECT_EQ(detail->panel(), opened);
    EXPECT_EQ(panelLooks(*opened), looks) << "closing changes nothing on the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPanelWithHelp, VMPanelHelpTest,
                         ::testing::Combine(::testing::ValuesIn(panelHelpCases()), ::testing::ValuesIn(kScreens)),
                         [](const ::testing::TestParamInfo<std::tuple<PanelHelpCase, plat::Size>>& c) {
                           const plat::Size screen = std::get<1>(c.param);
                           return std::string(std::get<0>(c.param).panel) + "_" +
                                  std::to_string(static_cast<int>(screen.width)) + "x" +
                                  std::to_string(static_cast<int>(screen.height));
                         });
