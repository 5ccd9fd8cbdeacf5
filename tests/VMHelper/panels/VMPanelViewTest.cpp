// What every settings panel shares, worked by fingers on a panel made for
// this test: value rows of all four kinds, segments stored as index text or
// index, the preview hand-shake, help pop-ups and key-capture slots. The
// panel edits a mouse view-control item, whose numbers cover every row kind.
#include "VMHelper/panels/VMPanelView.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/layouts/VMTouchItemCreater.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMDrawView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "support/EditorOverGame.h"
#include "support/WorldTest.h"

using plat::Point;

// A panel of no item kind: its section is none of the editor's, so no item
// ever gets it from the registry.
class VMPanelSkeletonTestView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMPanelSkeletonTestView";
  VMPanelSkeletonTestView() : VMPanelView(kPanelClass) {}

  std::vector<std::pair<std::size_t, bool>> sectionChanges;

 protected:
  void captureSectionDidChange(std::size_t section, bool on) override { sectionChanges.emplace_back(section, on); }
};

namespace {

using Item = VMMouseFPSItem;
const char* const kSkeletonHelp = "帮助文字";

const VMPanelClass<VMPanelSkeletonTestView> kVMPanelSkeletonTestViewPanel(
    VMPanelDescription(VMPanelSkeletonTestView::kPanelClass, "VMMouseFPSItem", "panelTestConfig",
                       VMPanelHeight::fixed(400))
        .withBlock(VMPanelBlock::Radius)
        .withRows({
            VMValueRow(VMValueRowKind::WholeNumber, itemNumber<&Item::mouseR, &Item::setMouseR>("mouseR"), "rSlider",
                       "rValueLabel", "rSliderChanged:", "rMinusClicked:", "rPlusClicked:")
                .writing(itemRadius())
                .writing(itemDottedCircleR())
                .previewing(VMRowPreview::Ring, "rTouchDown:", "rTouchUpInside:", "rTouchUpOutside:"),
            VMValueRow(VMValueRowKind::Integer, itemNumber<&Item::speed, &Item::setSpeed>("speed"), "speedSlider",
                       "speedValueLabel", "speedSliderChanged:", "speedMinusClicked:", "speedPlusClicked:")
                .bounded(0, 10),
            VMValueRow(VMValueRowKind::Hundredths, itemNumber<&Item::mouseV, &Item::setMouseV>("mouseV"), "vSlider",
                       "vValueLabel", "vSliderChanged:", "vMinusClicked:", "vPlusClicked:"),
            VMValueRow(VMValueRowKind::Thousandths,
                       itemNumber<&Item::mouseSpeialV, &Item::setMouseSpeialV>("mouseSpeialV"), "svSlider",
                       "svValueLabel", "svSliderChanged:", "svMinusClicked:", "svPlusClicked:"),
        })
        .withSegments({
            VMSegmentRow::asText("modeSegment",
                                 "modeSegmentChanged:", itemText<&Item::mouseMode, &Item::setMouseMode>("mouseMode")),
            VMSegmentRow::asNumber("scrollSegment", "scrollSegmentChanged:",
                                   itemNumber<&Item::canScroll, &Item::setCanScroll>("canScroll")),
        })
        .withHelps({{"helpButtonClicked:", kSkeletonHelp}})
        .withCapture(
            {{
                 VMCaptureSlot::labelled("aimButton", "aimNameLabel",
                                         "aimButtonClicked:", itemText<&Item::aimKey, &Item::setAimKey>("aimKey"), 0),
                 VMCaptureSlot::labelled("switchButton", "switchNameLabel", "switchButtonClicked:",
                                         itemText<&Item::switchModeKey, &Item::setSwitchModeKey>("switchModeKey"), 0),
                 VMCaptureSlot::direction("directionButton", "directionButtonClicked:",
                                          itemText<&Item::direction, &Item::setDirection>("direction")),
             },
             {{"aimSwitch", "aimCover", "aimSwitchChanged:"}},
             true}),
    [](auto&) {}, plat::NibRole::None);

// Rows of four controls at y, then the segments, the help button and the slots.
std::string rowObjects(const std::string& name, double y, double minimum, double maximum) {
  return R"({"id": ")" + name + R"(", "class": "UISlider", "frame": [120, )" + std::to_string(y) +
         R"(, 260, 30], "properties": {"minimumValue": )" + std::to_string(minimum) + R"(, "maximumValue": )" +
         std::to_string(maximum) + R"(}},
    {"id": ")" +
         name + R"(Value", "class": "UILabel", "frame": [20, )" + std::to_string(y) + R"(, 60, 30]},
    {"id": ")" +
         name + R"(Minus", "class": "UIButton", "frame": [80, )" + std::to_string(y) +
         R"(, 30, 30], "properties": {"title": "-"}},
    {"id": ")" +
         name + R"(Plus", "class": "UIButton", "frame": [390, )" + std::to_string(y) +
         R"(, 30, 30], "properties": {"title": "+"}},)";
}
std::string rowWiring(const std::string& name) {
  return R"({"object": "panel", "name": ")" + name + R"(Slider", "destination": ")" + name + R"("},
    {"object": "panel", "name": ")" +
         name + R"(ValueLabel", "destination": ")" + name + R"(Value"},)";
}
std::string rowActions(const std::string& name, const std::string& prefix) {
  return R"({"control": ")" + name + R"(", "event": "valueChanged", "target": "panel", "selector": ")" + prefix +
         R"(SliderChanged:"},
    {"control": ")" +
         name + R"(Minus", "event": "touchUpInside", "target": "panel", "selector": ")" + prefix +
         R"(MinusClicked:"},
    {"control": ")" +
         name + R"(Plus", "event": "touchUpInside", "target": "panel", "selector": ")" + prefix + R"(PlusClicked:"},)";
}

std::string skeletonNib() {
  return R"({"objects": [{"id": "panel", "class": "VMPanelSkeletonTestView", "frame": [0, 0, 541, 400],
    "properties": {"backgroundColor": [244, 244, 244]}, "subviews": [
    {"id": "info", "class": "UILabel", "frame": [8, 0, 500, 20]},)" +
         rowObjects("r", 20, 50, 300) + rowObjects("speed", 55, 0, 1) + rowObjects("v", 90, 0, 2) +
         rowObjects("sv", 125, 0, 1) + R"(
    {"id": "mode", "class": "UISegmentedControl", "frame": [20, 160, 200, 30],
     "properties": {"segments": ["a", "b", "c"]}},
    {"id": "scroll", "class": "UISegmentedControl", "frame": [240, 160, 120, 30],
     "properties": {"segments": ["off", "on"]}},
    {"id": "help", "class": "UIButton", "frame": [380, 160, 30, 30], "properties": {"title": "?"}},
    {"id": "aimSwitch", "class": "UISwitch", "frame": [20, 200, 50, 30]},
    {"id": "aim", "class": "UIButton", "frame": [80, 240, 80, 30]},
    {"id": "aimName", "class": "UILabel", "frame": [170, 240, 200, 30]},
    {"id": "switch", "class": "UIButton", "frame": [80, 280, 80, 30]},
    {"id": "switchName", "class": "UILabel", "frame": [170, 280, 200, 30]},
    {"id": "aimCover", "class": "UIView", "frame": [0, 235, 10, 10]},
    {"id": "direction", "class": "UIButton", "frame": [80, 330, 80, 30]}
  ]}],
  "outlets": [{"object": "panel", "name": "infoLabel", "destination": "info"},)" +
         rowWiring("r") + rowWiring("speed") + rowWiring("v") + rowWiring("sv") +
         R"({"object": "panel", "name": "modeSegment", "destination": "mode"},
    {"object": "panel", "name": "scrollSegment", "destination": "scroll"},
    {"object": "panel", "name": "aimSwitch", "destination": "aimSwitch"},
    {"object": "panel", "name": "aimCover", "destination": "aimCover"},
    {"object": "panel", "name": "aimButton", "destination": "aim"},
    {"object": "panel", "name": "aimNameLabel", "destination": "aimName"},
    {"object": "panel", "name": "switchButton", "destination": "switch"},
    {"object": "panel", "name": "switchNameLabel", "destination": "switchName"},
    {"object": "panel", "name": "directionButton", "destination": "direction"}],
  "actions": [)" +
         rowActions("r", "r") + rowActions("speed", "speed") + rowActions("v", "v") + rowActions("sv", "sv") +
         R"({"control": "r", "event": "touchDown", "target": "panel", "selector": "rTouchDown:"},
    {"control": "r", "event": "touchUpInside", "target": "panel", "selector": "rTouchUpInside:"},
    {"control": "r", "event": "touchUpOutside", "target": "panel", "selector": "rTouchUpOutside:"},
    {"control": "mode", "event": "valueChanged", "target": "panel", "selector": "modeSegmentChanged:"},
    {"control": "scroll", "event": "valueChanged", "target": "panel", "selector": "scrollSegmentChanged:"},
    {"control": "help", "event": "touchUpInside", "target": "panel", "selector": "helpButtonClicked:"},
    {"control": "aimSwitch", "event": "valueChanged", "target": "panel", "selector": "aimSwitchChanged:"},
    {"control": "aim", "event": "touchUpInside", "target": "panel", "selector": "aimButtonClicked:"},
    {"control": "switch", "event": "touchUpInside", "target": "panel", "selector": "switchButtonClicked:"},
    {"control": "direction", "event": "touchUpInside", "target": "panel", "selector": "directionButtonClicked:"}]})";
}

Point centreOf(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

class VMPanelViewTest : public WorldTest {
 protected:
  void SetUp() override {
    item = newItem<VMMouseFPSItem>();
    item->setX(400);
    item->setY(200);
    item->setMouseR(120);
    item->setSpeed(3);
    item->setMouseV(0.5f);
    item->setMouseSpeialV(0.5f);
    item->setMouseMode("2");
    item->setAimKey("-1");
    item->setSwitchModeKey("-1");
    item->setDirection("4");
    scroll = std::make_shared<plat::ScrollView>(plat::Rect::make(812.0 / 3, 0, 812.0 / 3 * 2, 375));
    screen.editor->addSubview(scroll);
    place();
  }
  void place() {
    auto loading =
        plat::Nib::loadText(skeletonNib(), "VMPanelSkeletonTestView.nib.json", VMBundle::pUhAYaMzREMyUfcE(), nullptr);
    ASSERT_FALSE(loading.error) << loading.error->message();
    panel = loading.first<VMPanelSkeletonTestView>();
    ASSERT_NE(panel, nullptr);
    panel->setTouchItem(item);
    panel->reloadViewIn(scroll);
    panel->setRChangedBlock([this](bool shown) { hostShown.push_back(shown); });
  }
  std::shared_ptr<plat::Slider> slider(const char* name) const { return panel->outlet<plat::Slider>(name); }
  std::string label(const char* name) const { return panel->outlet<plat::Label>(name)->text(); }
  void tap(const char* outlet) {
    fingers.tap(centreOf(*panel->outlet<plat::View>(outlet)));
    world.runUntilIdle();
  }
  // A finger on the thumb moved so that the slider lands near `value`.
  void drag(const char* name, double value) {
    auto s = slider(name);
    const Point thumb = s->convertPointToScreen(s->thumbRect().center());
    const double travel = s->bounds().size.width - s->thumbRect().size.width;
    const double dx = (value - s->value()) / (s->maximumValue() - s->minimumValue()) * travel;
    const int finger = fingers.down(thumb);
    world.advance(0.2);  // held past the scroll view's wait: the slider has it
    fingers.move(finger, {thumb.x + dx, thumb.y});
    fingers.up(finger);
  }
  // The minus and plus buttons of a row, where the nib puts them.
  void tapStep(const char* slider, int direction) {
    auto s = panel->outlet<plat::Slider>(slider);
    const double y = s->frame().center().y;
    fingers.tap(panel->convertPointToScreen({direction < 0 ? 95.0 : 405.0, y}));
    world.runUntilIdle();
  }
  void tapSegment(const char* name, std::size_t index) {
    auto control = panel->outlet<plat::SegmentedControl>(name);
    const plat::Rect b = control->bounds();
    const double w = b.size.width / static_cast<double>(control->numberOfSegments());
    fingers.tap(control->convertPointToScreen({w * (static_cast<double>(index) + 0.5), b.size.height / 2}));
  }
  // Learn-by-press as the editor posts it: the item of the pressed key.
  static void press(std::shared_ptr<VMDragItem> pressed) {
    plat::NotificationCenter::defaultCenter()->post(VMTouchItemCreater::kKeyEvent, plat::Id(std::move(pressed)));
  }
  static std::shared_ptr<VMDragItem> plainKey(const char* key) {
    return itemWithTouchID<VMKeyNormalItem>(key, 100, 100);
  }

  EditorOverGame screen;
  testing_ui::Fingers fingers{world};
  std::shared_ptr<VMMouseFPSItem> item;
  std::shared_ptr<plat::ScrollView> scroll;
  std::shared_ptr<VMPanelSkeletonTestView> panel;
  std::vector<bool> hostShown;
};

TEST_F(VMPanelViewTest, APanelTakesTwoThirdsOfTheScreenAndItsHeightAndReplacesThePreviousOne) {
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 812.0 / 3 * 2);
  EXPECT_DOUBLE_EQ(panel->frame().size.height, 400);
  EXPECT_DOUBLE_EQ(scroll->contentSize().width, 812.0 / 3 * 2 - 10);
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, 400);
  const auto first = panel;
  place();
  ASSERT_EQ(scroll->subviews().size(), 1u);
  EXPECT_EQ(scroll->subviews()[0], panel);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(label("infoLabel"), item->keyTypeInfo());
}

TEST_F(VMPanelViewTest, FillingShowsEachRowInItsFormatAndAValueBeyondTheRangeClampedWhileTheItemKeepsIt) {
  EXPECT_EQ(label("rValueLabel"), "120");
  EXPECT_EQ(label("speedValueLabel"), "3");
  EXPECT_EQ(label("vValueLabel"), "0.50");
  EXPECT_EQ(label("svValueLabel"), "0.500");
  // The speed row's range comes from its description (0..10), not the nib's 0..1.
  EXPECT_DOUBLE_EQ(slider("speedSlider")->maximumValue(), 10);

  item->setMouseR(900);
  place();
  EXPECT_EQ(label("rValueLabel"), "300");
  EXPECT_FLOAT_EQ(item->mouseR(), 900) << "the item keeps its value until the row is used";
}

// One row of each kind, dragged and then stepped by its buttons.
struct RowCase {
  const char* name;
  const char* slider;
  const char* label;
  int step;  // -1 minus, +1 plus
  double dragTo;
  const char* afterDrag;
  const char* afterStep;
};

TEST_F(VMPanelViewTest, EachRowKindStepsFormatsAndStoresAsItsKindSays) {
  const RowCase cases[] = {
      {"a whole-number row stores the fraction its label hides", "rSlider", "rValueLabel", -1, 37.42 + 50, "87", "86"},
      {"an integer row stores the truncated value", "speedSlider", "speedValueLabel", +1, 2.7, "2", "3"},
      {"a hundredths row steps by 0.01", "vSlider", "vValueLabel", +1, 0.5, "0.50", "0.51"},
      {"a thousandths row steps by 0.001", "svSlider", "svValueLabel", -1, 0.5, "0.500", "0.499"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    drag(c.slider, c.dragTo);
    EXPECT_EQ(label(c.label), c.afterDrag);
    tapStep(c.slider, c.step);
    EXPECT_EQ(label(c.label), c.afterStep);
  }
  EXPECT_NE(item->mouseR(), std::trunc(item->mouseR())) << "stored with its fraction";
  EXPECT_FLOAT_EQ(item->mouseR(), static_cast<float>(slider("rSlider")->value()));
  EXPECT_EQ(item->r(), item->mouseR()) << "the radius companions follow";
  EXPECT_EQ(item->dottedCircleR(), item->mouseR());
  EXPECT_EQ(item->speed(), 3);
  EXPECT_FLOAT_EQ(item->mouseV(), 0.51f);
  EXPECT_FLOAT_EQ(item->mouseSpeialV(), 0.499f);
}

TEST_F(VMPanelViewTest, PlusAtTheMaximumLeavesTheSliderWhereItIsAndWritesTheMaximumAgain) {
  drag("vSlider", 2);
  ASSERT_EQ(label("vValueLabel"), "2.00");
  item->setMouseV(1.0f);
  tapStep("vSlider", +1);
  EXPECT_EQ(label("vValueLabel"), "2.00");
  EXPECT_FLOAT_EQ(item->mouseV(), 2.0f);
}

TEST_F(VMPanelViewTest, HoldingARadiusSliderShowsTheRingAndHidesTheHostUntilTheFingerLiftsEvenOutsideTheSlider) {
  auto s = slider("rSlider");
  const Point thumb = s->convertPointToScreen(s->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.2);
  ASSERT_EQ(hostShown, std::vector<bool>{false});
  auto ring = panel->rIndicatorView();
  EXPECT_NE(ring->superview(), nullptr) << "the ring is on the editor window";
  fingers.move(finger, {thumb.x + 30, thumb.y + 80});  // off the slider
  fingers.up(finger);
  EXPECT_EQ(hostShown, (std::vector<bool>{false, true}));
  EXPECT_EQ(ring->superview(), nullptr);
  // Minus and plus never show a preview.
  tapStep("rSlider", +1);
  EXPECT_EQ(hostShown.size(), 2u);
}

TEST_F(VMPanelViewTest, SegmentsStoreTheirIndexAsTextOrAsTheIndex) {
  EXPECT_EQ(panel->outlet<plat::SegmentedControl>("modeSegment")->selectedSegmentIndex(), 2);
  tapSegment("modeSegment", 1);
  EXPECT_EQ(item->mouseMode(), "1");
  tapSegment("scrollSegment", 1);
  EXPECT_TRUE(item->canScroll());

  item->setMouseMode("no number");
  place();
  EXPECT_EQ(panel->outlet<plat::SegmentedControl>("modeSegment")->selectedSegmentIndex(), 0);
}

TEST_F(VMPanelViewTest, AnInfoButtonShowsItsHelpUnderTheFunctionTitleWithOneCloseButton) {
  fingers.tap(panel->convertPointToScreen({395, 175}));  // the nib's "?" button
  world.runUntilIdle();
  std::vector<std::shared_ptr<VMCAlertView>> shown;
  screen.editor->walk([&](plat::View& view) {
    if (auto* alert = dynamic_cast<VMCAlertView*>(&view))
      shown.push_back(std::static_pointer_cast<VMCAlertView>(alert->shared_from_this()));
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->titleLabel()->text(), "功能介绍");
  EXPECT_EQ(shown[0]->detailText()->text(), kSkeletonHelp);
  ASSERT_EQ(shown[0]->buttonArray().size(), 1u);
  EXPECT_EQ(shown[0]->buttonArray()[0]->currentTitle(), "关闭");
  fingers.tap(centreOf(*shown[0]->buttonArray()[0]));
  world.advance(1.0);  // the dialog's fade
  EXPECT_EQ(shown[0]->dialogContainer(), nullptr) << "closing does nothing else";
}

// The key-capture slots: each case starts from a fresh panel.
struct CaptureCase {
  const char* name;
  std::vector<const char*> taps;  // slot buttons tapped, in order, before the press
  const char* pressedKey;         // a plain key; nullptr: a stick direction item
  const char* aimKey;             // what the item holds afterwards
  const char* switchKey;
  const char* aimLabel;
  const char* switchLabel;
};

TEST_F(VMPanelViewTest, AKeyPressFillsTheOneWaitingSlotAndNothingElse) {
  const CaptureCase cases[] = {
      {"an armed slot takes the key's id and shows its name", {"aimButton"}, "4", "4", "-1", "A", "未设置"},
      {"a second armed slot disarms the first", {"aimButton", "switchButton"}, "5", "-1", "5", "未设置", "B"},
      {"a tap on the waiting slot cancels the wait", {"aimButton", "aimButton"}, "4", "-1", "-1", "未设置", "未设置"},
      {"a press with no slot armed changes nothing", {}, "4", "-1", "-1", "未设置", "未设置"},
      {"a stick direction leaves the slot waiting",
       {"aimButton"},
       nullptr,
       "-1",
       "-1",
       "按手柄/鼠标按键即可设置",
       "未设置"},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    item->setAimKey("-1");
    item->setSwitchModeKey("-1");
    place();
    for (const char* slot : c.taps) tap(slot);
    if (c.pressedKey) {
      press(plainKey(c.pressedKey));
    } else {
      press(itemWithTouchID<VMJoyStickNormalItem>("16", 100, 100));
    }
    EXPECT_EQ(item->aimKey(), c.aimKey);
    EXPECT_EQ(item->switchModeKey(), c.switchKey);
    EXPECT_EQ(label("aimNameLabel"), c.aimLabel);
    EXPECT_EQ(label("switchNameLabel"), c.switchLabel);
  }
}

TEST_F(VMPanelViewTest, ACapturedSlotReadsChangeAndTheDirectionSlotShowsItsKeyOnItsButton) {
  auto aim = panel->outlet<plat::Button>("aimButton");
  EXPECT_EQ(aim->titleForState(plat::ControlStateNormal), "设置");
  EXPECT_EQ(aim->titleForState(plat::ControlStateSelected), "取消");
  tap("aimButton");
  EXPECT_TRUE(aim->isSelected());
  EXPECT_EQ(label("aimNameLabel"), "按手柄/鼠标按键即可设置");
  press(plainKey("6"));
  EXPECT_FALSE(aim->isSelected());
  EXPECT_EQ(aim->titleForState(plat::ControlStateNormal), "修改");

  auto direction = panel->outlet<plat::Button>("directionButton");
  EXPECT_EQ(direction->titleForState(plat::ControlStateNormal), "A");
  tap("directionButton");
  press(plainKey("7"));
  EXPECT_EQ(item->direction(), "7");
  EXPECT_EQ(direction->titleForState(plat::ControlStateNormal), "Y");
}

TEST_F(VMPanelViewTest, ASectionOpensWithItsKeysAndSwitchedOffClearsThemAndDisarmsItsSlot) {
  auto onSwitch = panel->outlet<plat::Switch>("aimSwitch");
  auto cover = panel->outlet<plat::View>("aimCover");
  EXPECT_FALSE(onSwitch->isOn()) << "no key bound: off";
  EXPECT_FALSE(cover->isHidden());

  item->setSwitchModeKey("9");
  place();
  onSwitch = panel->outlet<plat::Switch>("aimSwitch");
  cover = panel->outlet<plat::View>("aimCover");
  EXPECT_TRUE(onSwitch->isOn());
  EXPECT_TRUE(cover->isHidden());

  tap("aimButton");
  tap("aimSwitch");
  EXPECT_FALSE(onSwitch->isOn());
  EXPECT_FALSE(cover->isHidden());
  EXPECT_EQ(item->switchModeKey(), "-1");
  EXPECT_EQ(item->aimKey(), "-1");
  EXPECT_FALSE(panel->outlet<plat::Button>("aimButton")->isSelected());
  EXPECT_EQ(label("switchNameLabel"), "未设置");
  EXPECT_EQ(panel->outlet<plat::Button>("switchButton")->titleForState(plat::ControlStateNormal), "设置");
  EXPECT_EQ(panel->sectionChanges, (std::vector<std::pair<std::size_t, bool>>{{0, false}}));
  press(plainKey("4"));
  EXPECT_EQ(item->aimKey(), "-1") << "the disarmed slot captures nothing";
}

TEST_F(VMPanelViewTest, AReplacedPanelCapturesNothingMore) {
  tap("aimButton");
  std::weak_ptr<VMPanelView> first = panel;
  place();
  world.runUntilIdle();
  EXPECT_TRUE(first.expired()) << "the scroll view held the panel alone";
  press(plainKey("4"));
  EXPECT_EQ(item->aimKey(), "-1");
}

// ---- The FPS-point re-touch section, by game ----

class VMPanelRetouchTestView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMPanelRetouchTestView";
  VMPanelRetouchTestView() : VMPanelView(kPanelClass) {}
};

namespace {

using RetouchItem = VMKeyNormalItem;
const VMPanelClass<VMPanelRetouchTestView> kVMPanelRetouchTestViewPanel(
    VMPanelDescription(VMPanelRetouchTestView::kPanelClass, "VMKeyNormalItem", "panelTestConfig",
                       VMPanelHeight::fixed(200))
        .withRetouch(VMRetouchSection("retouchSegment", "retouchSegmentChanged:", "retouchInfoButtonClicked:",
                                      itemText<&RetouchItem::retouchFps, &RetouchItem::setRetouchFps>("retouchFps"))),
    [](auto&) {}, plat::NibRole::None);

const char* const kRetouchTestNib = R"({"objects": [{"id": "panel", "class": "VMPanelRetouchTestView",
  "frame": [0, 0, 541, 200], "subviews": [
    {"id": "segment", "class": "UISegmentedControl", "frame": [20, 20, 120, 30],
     "properties": {"segments": ["关闭", "开启"]}},
    {"id": "label", "class": "UILabel", "frame": [20, 60, 500, 80], "properties": {"text": "nib", "numberOfLines": 0}},
    {"id": "cover", "class": "UIView", "frame": [0, 0, 541, 150], "properties": {"alpha": 0.5}}]}],
  "outlets": [{"object": "panel", "name": "retouchSegment", "destination": "segment"},
    {"object": "panel", "name": "retouchLabel", "destination": "label"},
    {"object": "panel", "name": "retouchEnableView", "destination": "cover"}],
  "actions": [{"control": "segment", "event": "valueChanged", "target": "panel",
               "selector": "retouchSegmentChanged:"}]})";

struct RetouchGame {
  const char* game;
  bool usable;
  const char* advice;  // the label's text
};
void PrintTo(const RetouchGame& g, std::ostream* os) { *os << g.game; }

}  // namespace

class VMPanelRetouchTest : public WorldTest, public ::testing::WithParamInterface<RetouchGame> {
 protected:
  VMPanelRetouchTest() : WorldTest(worldOf(GetParam().game)) {}
  static plat::WorldOptions worldOf(const char* game) {
    plat::WorldOptions options;
    options.bundleIdentifier = game;
    return options;
  }
  EditorOverGame screen;
  testing_ui::Fingers fingers{world};
};

TEST_P(VMPanelRetouchTest, TheSectionIsUsableOnlyInTheGamesThatLoseTheirViewAndStoresItsSegmentAsText) {
  auto item = newItem<VMKeyNormalItem>();
  item->setRetouchFps("1");
  auto scroll = std::make_shared<plat::ScrollView>(plat::Rect::make(0, 0, 541, 375));
  screen.editor->addSubview(scroll);
  auto panel = plat::Nib::loadText(kRetouchTestNib, "VMPanelRetouchTestView.nib.json", nullptr, nullptr)
                   .first<VMPanelRetouchTestView>();
  ASSERT_NE(panel, nullptr);
  panel->setTouchItem(item);
  panel->reloadViewIn(scroll);
  auto segment = panel->outlet<plat::SegmentedControl>("retouchSegment");
  EXPECT_EQ(segment->selectedSegmentIndex(), 1);
  EXPECT_EQ(panel->outlet<plat::View>("retouchEnableView")->isHidden(), GetParam().usable);
  EXPECT_EQ(panel->outlet<plat::Label>("retouchLabel")->text(), GetParam().advice);
  if (!GetParam().usable) return;
  fingers.tap(segment->convertPointToScreen({30, 15}));
  EXPECT_EQ(item->retouchFps(), "0");
}

INSTANTIATE_TEST_SUITE_P(Games, VMPanelRetouchTest,
                         ::testing::Values(RetouchGame{"com.netease.chiji", true, VMPanelView::kRetouchLongAdvice},
                                           RetouchGame{"com.tencent.ig", true, VMPanelView::kRetouchShortAdvice},
                                           RetouchGame{"com.netease.mc", false, "nib"}));

// ---- A length row with its line preview ----

class VMPanelLineTestView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMPanelLineTestView";
  VMPanelLineTestView() : VMPanelView(kPanelClass) {}
};

namespace {

using LineItem = VMKeySwipeItem;
const VMPanelClass<VMPanelLineTestView> kVMPanelLineTestViewPanel(
    VMPanelDescription(VMPanelLineTestView::kPanelClass, "VMKeySwipeItem", "panelTestConfig", VMPanelHeight::fixed(100))
        .withRows({VMValueRow(VMValueRowKind::WholeNumber, itemNumber<&LineItem::len, &LineItem::setLen>("len"),
                              "lenSlider", "lenValueLabel", "lenChanged:", "lenMinus:", "lenPlus:")
                       .writing(itemDottedCircleR())
                       .previewing(VMRowPreview::Line, "lenDown:", "lenUpInside:", "lenUpOutside:")
                       .angledBy(itemNumber<&LineItem::angle, &LineItem::setAngle>("angle"))}),
    [](auto&) {}, plat::NibRole::None);

const char* const kLineTestNib = R"({"objects": [{"id": "panel", "class": "VMPanelLineTestView",
  "frame": [0, 0, 541, 100], "subviews": [
    {"id": "len", "class": "UISlider", "frame": [120, 20, 300, 30],
     "properties": {"minimumValue": 0, "maximumValue": 300}},
    {"id": "value", "class": "UILabel", "frame": [20, 20, 60, 30]}]}],
  "outlets": [{"object": "panel", "name": "lenSlider", "destination": "len"},
    {"object": "panel", "name": "lenValueLabel", "destination": "value"}],
  "actions": [{"control": "len", "event": "valueChanged", "target": "panel", "selector": "lenChanged:"},
    {"control": "len", "event": "touchDown", "target": "panel", "selector": "lenDown:"},
    {"control": "len", "event": "touchUpInside", "target": "panel", "selector": "lenUpInside:"},
    {"control": "len", "event": "touchUpOutside", "target": "panel", "selector": "lenUpOutside:"}]})";

}  // namespace

class VMPanelLinePreviewTest : public WorldTest {
 protected:
  EditorOverGame screen;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMPanelLinePreviewTest, HoldingALengthSliderDrawsTheLineAtTheItemsAngleAndFollowsTheFinger) {
  auto item = newItem<VMKeySwipeItem>();
  item->setX(400);
  item->setY(200);
  item->setAngle(90.6);
  item->setLen(100);
  auto scroll = std::make_shared<plat::ScrollView>(plat::Rect::make(812.0 / 3, 0, 812.0 / 3 * 2, 375));
  screen.editor->addSubview(scroll);
  auto panel =
      plat::Nib::loadText(kLineTestNib, "VMPanelLineTestView.nib.json", nullptr, nullptr).first<VMPanelLineTestView>();
  ASSERT_NE(panel, nullptr);
  panel->setTouchItem(item);
  panel->reloadViewIn(scroll);
  std::vector<bool> hostShown;
  panel->setRChangedBlock([&](bool shown) { hostShown.push_back(shown); });

  auto slider = panel->outlet<plat::Slider>("lenSlider");
  const Point thumb = slider->convertPointToScreen(slider->thumbRect().center());
  const int finger = fingers.down(thumb);
  world.advance(0.2);
  auto preview = panel->rIndicatorView();
  EXPECT_EQ(preview->shape(), VMRangeIndicatorView::AngledLine);
  ASSERT_NE(preview->drawView(), nullptr);
  auto lineEnd = [&] { return preview->drawView()->paths().at(0).elements().at(1).point; };
  // 90 degrees (the whole number of 90.6): straight up from the item's point
  // (90.6 would end a point to the left; the drawing's own half turn is
  // rounded).
  EXPECT_NEAR(lineEnd().x, 400, 0.1);
  EXPECT_NEAR(lineEnd().y, 100, 0.1);
  fingers.move(finger, {thumb.x + 40, thumb.y});
  EXPECT_NEAR(lineEnd().y, 200 - slider->value(), 0.1) << "the line follows the slider";
  EXPECT_EQ(item->dottedCircleR(), item->len());
  fingers.up(finger);
  EXPECT_EQ(hostShown, (std::vector<bool>{false, true}));
  EXPECT_EQ(preview->superview(), nullptr);
}
