// The recorded-gesture key's panel worked by fingers: it opens the gesture
// recorder over the game, keeps what the recorder hands back as the item's
// recording, and lengthens or shortens the gaps between the tracks' starts.
#include "VMHelper/panels/VMKeyTouchRecordView.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/items/VMKeyTouchRecordItem.h"
#include "VMHelper/views/VMTouchDrawView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorOverGame.h"
#include "support/EditorToasts.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Point;

namespace {

const std::filesystem::path kGesturePanelPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/gesture-record-panel.png";

// A track of one finger that starts `start` seconds after the first and taps at (x, 100).
Json tapTrack(double start, double x) {
  return Json::array({Json{{"x", x}, {"y", 100}, {"type", 0}, {"wait", start}},
                      Json{{"x", x}, {"y", 100}, {"type", 2}, {"wait", 0.1}}});
}

Point middleOf(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

// The panel where the detail screen puts it: a scroll view over the right
// two thirds of the editor's window on an 812 x 375 phone.
class VMKeyTouchRecordViewTest : public WorldTest {
 protected:
  void SetUp() override {
    item = itemWithTouchID<VMKeyTouchRecordItem>("5", 400, 200);
    scroll = std::make_shared<plat::ScrollView>(plat::Rect::make(812.0 / 3, 0, 812.0 / 3 * 2, 375));
    screen.editor->addSubview(scroll);
  }
  void place() {
    panel = VMPanelView::instanceView<VMKeyTouchRecordView>();
    ASSERT_NE(panel, nullptr);
    panel->setTouchItem(item);
    panel->reloadViewIn(scroll);
    panel->setShowOrCloseBlock([this](bool shown) { hostHeard.push_back(shown); });
  }
  // The panel's labels and buttons that the gap display added, by text.
  std::vector<std::shared_ptr<plat::Label>> gapLabels() const {
    std::vector<std::shared_ptr<plat::Label>> labels;
    for (const auto& view : panel->gapViews())
      if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) labels.push_back(label);
    return labels;
  }
  std::vector<std::shared_ptr<plat::Button>> gapButtons() const {
    std::vector<std::shared_ptr<plat::Button>> buttons;
    for (const auto& view : panel->gapViews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(view)) buttons.push_back(button);
    return buttons;
  }
  // "text@x,y" of each label of the gap display, in order.
  std::vector<std::string> gapLabelPlaces() const {
    std::vector<std::string> places;
    for (const auto& label : gapLabels())
      places.push_back(label->text() + "@" + std::to_string(static_cast<int>(label->frame().origin.x)) + "," +
                       std::to_string(static_cast<int>(label->frame().origin.y)));
    return places;
  }
  std::shared_ptr<VMTouchDrawView> recorder() const {
    for (const auto& view : screen.editor->subviews())
      if (auto overlay = std::dynamic_pointer_cast<VMTouchDrawView>(view)) return overlay;
    return nullptr;
  }
  void tapRecorderButton(const std::string& title) {
    auto overlay = recorder();
    ASSERT_NE(overlay, nullptr);
    for (const auto& view : overlay->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(view); button && button->currentTitle() == title) {
        fingers.tap(middleOf(*button));
        world.runUntilIdle();
        return;
      }
    FAIL() << "no recorder button " << title;
  }
  void tapRecord() {
    fingers.tap(middleOf(*panel->recordButton()));
    world.runUntilIdle();
  }
  std::vector<std::string> toasts() const { return editorToastTexts(*screen.editor); }

  EditorOverGame screen;
  testing_ui::Fingers fingers{world};
  std::shared_ptr<VMKeyTouchRecordItem> item;
  std::shared_ptr<plat::ScrollView> scroll;
  std::shared_ptr<VMKeyTouchRecordView> panel;
  std::vector<bool> hostHeard;
};

TEST_F(VMKeyTouchRecordViewTest, TheButtonAndTipSayWhetherAGestureIsRecordedAndTwoTracksShowTheirGap) {
  struct Case {
    Json record;
    const char* title;
    bool tip;
    std::size_t gapViews;  // header, circles, and plus, label, minus per gap
  };
  for (const Case& c :
       {Case{Json::array(), VMKeyTouchRecordView::kStartTitle, false, 0},
        Case{Json::array({tapTrack(0, 100)}), VMKeyTouchRecordView::kViewTitle, true, 0},
        Case{Json::array({tapTrack(0, 100), tapTrack(0.5, 200)}), VMKeyTouchRecordView::kViewTitle, true, 1 + 2 + 3}}) {
    SCOPED_TRACE(c.record.dump());
    item->setTouchRecord(c.record);
    place();
    EXPECT_EQ(panel->recordButton()->currentTitle(), c.title);
    EXPECT_EQ(panel->tipLabel()->isHidden(), !c.tip);
    EXPECT_EQ(panel->gapViews().size(), c.gapViews);
  }
}

TEST_F(VMKeyTouchRecordViewTest, ThreeTracksShowTheirCirclesAndGapsOnAPhoneAndOnAPad) {
  item->setTouchRecord(Json::array({tapTrack(0, 100), tapTrack(1.5, 200), tapTrack(2.3, 300)}));
  place();
  EXPECT_EQ(gapLabels().front()->text(), VMKeyTouchRecordView::kGapHeader);
  EXPECT_EQ(gapLabelPlaces(),
            (std::vector<std::string>{std::string(VMKeyTouchRecordView::kGapHeader) + "@8,135", "手势1@8,195",
                                      "手势2@68,195", "1.5s@38,195", "手势3@128,195", "0.8s@98,195"}));

  plat::Device::currentDevice()->setUserInterfaceIdiom(plat::UserInterfaceIdiom::Pad);
  panel->setupRecordTimeIntervalView();
  EXPECT_EQ(gapLabelPlaces(),
            (std::vector<std::string>{std::string(VMKeyTouchRecordView::kGapHeader) + "@8,135", "手势1@8,215",
                                      "手势2@88,215", "1.5s@48,215", "手势3@168,215", "0.8s@128,215"}));
}

TEST_F(VMKeyTouchRecordViewTest, PlusAndMinusChangeOnlyTheGapTheyStandAt) {
  item->setTouchRecord(Json::array({tapTrack(0, 100), tapTrack(1.5, 200), tapTrack(2.3, 300)}));
  place();
  // Buttons in the order plus, minus of gap 0, then of gap 1.
  ASSERT_EQ(gapButtons().size(), 4u);
  fingers.tap(middleOf(*gapButtons()[2]));
  EXPECT_NEAR(item->touchRecord()[2][0]["wait"].get<double>(), 2.4, 1e-6);
  EXPECT_NEAR(item->touchRecord()[1][0]["wait"].get<double>(), 1.5, 1e-6);
  EXPECT_EQ(gapLabels()[3]->text(), "1.5s");
  EXPECT_EQ(gapLabels()[5]->text(), "0.9s");

  fingers.tap(middleOf(*gapButtons()[1]));
  EXPECT_EQ(gapLabels()[3]->text(), "1.4s");
  EXPECT_EQ(gapLabels()[5]->text(), "0.9s") << "the later track moves with the earlier one";
}

TEST_F(VMKeyTouchRecordViewTest, TwoFingersRecordedOverTheGameBecomeTheItemsGestureAndTheHostStepsAsideMeanwhile) {
  place();
  tapRecord();
  auto overlay = recorder();
  ASSERT_NE(overlay, nullptr) << "the recorder is up over the editor";
  EXPECT_EQ(hostHeard, (std::vector<bool>{true}));

  const int a = fingers.down({150, 300});
  world.advance(0.3);
  const int b = fingers.down({600, 150});
  for (int i = 1; i <= 4; ++i) {
    world.advance(0.05);
    fingers.move(a, {150.0 + 20 * i, 300});
    fingers.move(b, {600, 150.0 + 20 * i});
  }
  fingers.up(a);
  fingers.up(b);
  tapRecorderButton("返回");

  EXPECT_EQ(recorder(), nullptr);
  EXPECT_EQ(hostHeard, (std::vector<bool>{true, false}));
  const Json& record = item->touchRecord();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].size(), 6u) << "down, four moves, lift";
  EXPECT_NEAR(record[1][0]["wait"].get<double>(), 0.3, 1e-6);
  EXPECT_EQ(panel->recordButton()->currentTitle(), VMKeyTouchRecordView::kViewTitle);
  EXPECT_EQ(gapLabels().at(3)->text(), "0.3s");
  EXPECT_EQ(toasts(), (std::vector<std::string>{VMKeyTouchRecordView::kSavedToast}));
  world.advance(VMKeyTouchRecordView::kSavedToastSeconds + 1);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VMKeyTouchRecordViewTest, ACleanedRecordingStoresNoTrackAndClosingUnchangedKeepsTheGesture) {
  const Json old = Json::array({tapTrack(0, 100), tapTrack(0.5, 200)});
  item->setTouchRecord(old);
  place();
  tapRecord();
  world.advance(1);
  tapRecorderButton("返回");
  EXPECT_EQ(item->touchRecord(), old);

  tapRecord();
  tapRecorderButton(VMTouchDrawView::kChangeTitle);
  tapRecorderButton("返回");
  EXPECT_TRUE(item->touchRecord().empty());
  EXPECT_EQ(panel->recordButton()->currentTitle(), VMKeyTouchRecordView::kStartTitle);
  EXPECT_TRUE(panel->gapViews().empty());
}

TEST_F(VMKeyTouchRecordViewTest, ThePanelWithThreeTracksLooksAsItsReference) {
  item->setTouchRecord(Json::array({tapTrack(0, 100), tapTrack(1.5, 200), tapTrack(2.3, 300)}));
  place();
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*panel), kGesturePanelPicture);
}
