#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Log = std::vector<std::string>;

std::string eventNames(unsigned e) {
  static const std::pair<unsigned, const char*> kNames[] = {{ControlEventTouchDown, "down"},
                                                            {ControlEventTouchDragInside, "drag-in"},
                                                            {ControlEventTouchDragOutside, "drag-out"},
                                                            {ControlEventTouchDragEnter, "enter"},
                                                            {ControlEventTouchDragExit, "exit"},
                                                            {ControlEventTouchUpInside, "up-in"},
                                                            {ControlEventTouchUpOutside, "up-out"},
                                                            {ControlEventTouchCancel, "cancel"},
                                                            {ControlEventValueChanged, "changed"}};
  std::string s;
  for (const auto& [bit, name] : kNames)
    if (e & bit) s += (s.empty() ? "" : "+") + std::string(name);
  return s;
}

}  // namespace

class ControlTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(panel);
  }
  // Records each event under its own registration so combined sends show.
  void watch(Control& control) {
    for (unsigned bit = 1; bit; bit <<= 1)
      if (!eventNames(bit).empty())
        control.addTarget(
            this, [this, bit](Control& c) { log.push_back(eventNames(bit) + (c.isHighlighted() ? " (lit)" : "")); },
            bit);
  }
  Log log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<View> panel = std::make_shared<View>(Rect::make(100, 100, 400, 200));
  testing_ui::Fingers fingers{world};
};

TEST_F(ControlTest, AButtonTappedSendsTouchDownThenTouchUpInsideAndIsLitMeanwhile) {
  auto button = std::make_shared<Button>(Rect::make(10, 10, 80, 40));
  panel->addSubview(button);
  watch(*button);
  fingers.tap({130, 130});
  EXPECT_EQ(log, (Log{"down (lit)", "up-in"}));
  EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlTest, DraggingOutAndBackReportsExitEnterAndALiftFarAwayIsOutside) {
  auto button = std::make_shared<Button>(Rect::make(10, 10, 80, 40));
  panel->addSubview(button);
  watch(*button);
  const int f = fingers.down({130, 130});
  fingers.move(f, {200, 130});  // 40 points right of the button: within the tracking slack
  fingers.move(f, {300, 130});  // far out
  fingers.move(f, {150, 130});  // back
  fingers.move(f, {300, 290});
  fingers.up(f);
  // Events sent together reach their registrations in registration order.
  EXPECT_EQ(log, (Log{"down (lit)", "drag-in (lit)", "drag-out", "exit", "drag-in (lit)", "enter (lit)", "drag-out",
                      "exit", "up-out"}));
}

TEST_F(ControlTest, ARemovedTargetHearsNothingAndADisabledControlPassesTouchesBehindIt) {
  auto button = std::make_shared<Button>(Rect::make(10, 10, 80, 40));
  panel->addSubview(button);
  int other = 0;
  button->addTarget(
      &other, [&](Control&) { ++other; }, ControlEventTouchUpInside);
  watch(*button);
  button->removeTarget(this, ControlEventAllEvents);
  fingers.tap({130, 130});
  EXPECT_EQ(other, 1);
  EXPECT_EQ(log, Log{});

  auto behind = std::make_shared<Button>(Rect::make(0, 0, 200, 100));
  panel->insertSubview(behind, 0);
  int behindTaps = 0;
  behind->addTarget(
      nullptr, [&](Control&) { ++behindTaps; }, ControlEventTouchUpInside);
  button->setEnabled(false);
  fingers.tap({130, 130});
  EXPECT_EQ(std::pair(other, behindTaps), std::pair(1, 1));
  EXPECT_EQ(button->state(), ControlStateDisabled);
}

TEST_F(ControlTest, AButtonKeepsItsTapFromItsSuperviewsTapRecogniser) {
  auto button = std::make_shared<Button>(Rect::make(10, 10, 80, 40));
  panel->addSubview(button);
  watch(*button);
  panel->addGestureRecognizer(
      std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("panel tap"); }));
  fingers.tap({130, 130});
  fingers.tap({400, 250});
  EXPECT_EQ(log, (Log{"down (lit)", "up-in", "panel tap"}));
}

TEST_F(ControlTest, ButtonValuesFollowTheStateAndFallBackToNormal) {
  auto button = std::make_shared<Button>(Rect::make(0, 0, 100, 40), ButtonType::System);
  button->setTitle("设置", ControlStateNormal);
  button->setTitle("取消", ControlStateSelected);
  button->setTitleColor(Color::rgb(37, 37, 37), ControlStateNormal);
  struct Case {
    unsigned state;
    const char* title;
    Color color;
  };
  const Case cases[] = {
      {ControlStateNormal, "设置", Color::rgb(37, 37, 37)},
      {ControlStateSelected, "取消", Color::rgb(37, 37, 37)},
      {ControlStateSelected | ControlStateHighlighted, "取消", Color::rgb(37, 37, 37, 0.2)},
      {ControlStateDisabled, "设置", Color::rgb(37, 37, 37)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(button->titleForState(c.state), c.title) << c.state;
    EXPECT_EQ(button->titleColorForState(c.state), c.color) << c.state;
  }
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "取消");
  EXPECT_EQ(Button(Rect{}, ButtonType::System).titleColorForState(ControlStateNormal), Color::rgb(0, 122, 255));
}

namespace {
// Image above title, as a subclass places them.
class StackedButton : public Button {
 public:
  using Button::Button;
  Rect imageRectForContentRect(Rect r) const override { return Rect::make(r.minX(), r.minY(), r.size.width, 20); }
  Rect titleRectForContentRect(Rect r) const override {
    return Rect::make(r.minX(), r.minY() + 20, r.size.width, r.size.height - 20);
  }
};
}  // namespace

TEST_F(ControlTest, TitleAndImageRectanglesComeFromTheOverridableMethods) {
  Button plain(Rect::make(0, 0, 100, 40));
  plain.setContentEdgeInsets({5, 5, 5, 5});
  plain.setTitleEdgeInsets({0, 2, 0, 0});
  EXPECT_EQ(plain.titleRectForContentRect(plain.contentRectForBounds(plain.bounds())), Rect::make(7, 5, 88, 30));
  StackedButton stacked(Rect::make(0, 0, 60, 60));
  const Button& asButton = stacked;
  EXPECT_EQ(asButton.titleRectForContentRect(asButton.contentRectForBounds(asButton.bounds())),
            Rect::make(0, 20, 60, 40));
}

TEST_F(ControlTest, ASwitchFlipsOnATapAndSendsValueChangedOnlyThen) {
  auto toggle = std::make_shared<Switch>(Rect::make(10, 10, 300, 300));
  EXPECT_EQ(toggle->frame().size, Switch::kSize);
  panel->addSubview(toggle);
  int changes = 0;
  toggle->addTarget(
      nullptr, [&](Control&) { ++changes; }, ControlEventValueChanged);
  fingers.tap({120, 120});
  EXPECT_TRUE(toggle->isOn());
  toggle->setOn(false);
  const int f = fingers.down({120, 120});
  fingers.move(f, {450, 120});  // dragged away before the lift: no flip
  fingers.up(f);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlTest, LabelsLetTouchesThroughToTheViewBehind) {
  auto button = std::make_shared<Button>(Rect::make(0, 0, 200, 100));
  auto label = std::make_shared<Label>(Rect::make(0, 0, 200, 100));
  label->setText("切换设备");
  panel->addSubview(button);
  panel->addSubview(label);
  watch(*button);
  fingers.tap({150, 150});
  EXPECT_EQ(log, (Log{"down (lit)", "up-in"}));
}

TEST_F(ControlTest, ASliderFollowsTheFingerFromWhereTheThumbWasGrabbed) {
  auto slider = std::make_shared<Slider>(Rect::make(0, 0, 228, 30));  // 200 points of travel
  slider->setValue(0.25);                                             // thumb at 50..78
  panel->addSubview(slider);
  std::vector<double> values;
  slider->addTarget(
      nullptr, [&](Control& c) { values.push_back(static_cast<Slider&>(c).value()); }, ControlEventValueChanged);
  const int f = fingers.down({100 + 70, 115});  // the thumb's right part
  fingers.move(f, {100 + 110, 115});            // 40 points: a fifth of the travel
  fingers.move(f, {100 + 500, 115});            // far past the end: the maximum
  fingers.up(f);
  EXPECT_EQ(values, (std::vector<double>{0.45, 1.0}));

  fingers.drag({100 + 10, 115}, {100 + 150, 115});  // beside the thumb on the track: nothing moves
  EXPECT_EQ(slider->value(), 1.0);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(ControlTest, ASegmentTappedIsSelectedAndATapOnTheSelectedOneSendsNothing) {
  auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"手柄", "brio", "单手键盘"},
                                                     Rect::make(0, 0, 300, 30));
  panel->addSubview(segments);
  std::vector<long> changes;
  segments->addTarget(
      nullptr, [&](Control& c) { changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex()); },
      ControlEventValueChanged);
  EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControl::kNoSegment);
  fingers.tap({100 + 250, 110});
  fingers.tap({100 + 250, 110});
  fingers.tap({100 + 50, 110});
  EXPECT_EQ(changes, (std::vector<long>{2, 0}));
}

TEST_F(ControlTest, AStepperStepsWithinItsRangeAndWrapsWhenAsked) {
  auto stepper = std::make_shared<Stepper>(Rect::make(0, 0, 10, 10));
  EXPECT_EQ(stepper->frame().size, Stepper::kSize);
  stepper->setMaximumValue(2);
  panel->addSubview(stepper);
  int changes = 0;
  stepper->addTarget(
      nullptr, [&](Control&) { ++changes; }, ControlEventValueChanged);
  const Point plus{100 + 80, 110}, minus{100 + 10, 110};
  fingers.tap(plus);
  fingers.tap(plus);
  fingers.tap(plus);  // at the maximum: no change
  EXPECT_EQ(std::pair(stepper->value(), changes), std::pair(2.0, 2));
  fingers.tap(minus);
  EXPECT_EQ(stepper->value(), 1.0);
  stepper->setWraps(true);
  fingers.tap(plus);
  fingers.tap(plus);
  EXPECT_EQ(stepper->value(), 0.0) << "past the maximum back to the minimum";
}

TEST_F(ControlTest, ASlidersWhiteThumbShowsByItsRimOnAWhiteScreen) {
  window->setBackgroundColor(Color::whiteColor());
  auto slider = std::make_shared<Slider>(Rect::make(20, 80, 200, 40));
  slider->setValue(0.5);
  panel->addSubview(slider);
  const Rect thumb = slider->convertRectToView(slider->thumbRect(), nullptr);
  const Picture picture = Renderer::renderScreen(3.0);
  auto at = [&picture](double x, double y) { return picture.pixel(static_cast<int>(x * 3), static_cast<int>(y * 3)); };
  // Top and bottom, away from the track that runs through the middle.
  const Rgba rim = at(thumb.center().x, thumb.minY() + 0.2);
  EXPECT_LT(rim.r, 230) << "the top edge of the thumb";
  EXPECT_EQ(at(thumb.center().x, thumb.maxY() - 0.2), rim) << "the same rim at the bottom";
  EXPECT_EQ(at(thumb.center().x, thumb.center().y - 6), (Rgba{255, 255, 255, 255})) << "inside, white";
}

TEST_F(ControlTest, ADisabledSliderAndStepperLoseTheirTintAndGetItBackWhenEnabledAgain) {
  window->setBackgroundColor(Color::whiteColor());
  auto slider = std::make_shared<Slider>(Rect::make(20, 80, 200, 40));
  slider->setValue(1.0);  // the tinted part runs along the whole track
  auto stepper = std::make_shared<Stepper>(Rect::make(20, 150, 94, 29));
  panel->addSubview(slider);
  panel->addSubview(stepper);
  // A point on the track left of the thumb, and one on the stepper's minus sign.
  const Point track = slider->convertPointToView({40, 20}, nullptr);
  const Point outline = stepper->convertPointToView({23.5, 14.5}, nullptr);
  auto tints = [&] {
    const Picture picture = Renderer::renderScreen(3.0);
    auto at = [&picture](Point p) { return picture.pixel(static_cast<int>(p.x * 3), static_cast<int>(p.y * 3)); };
    const Rgba a = at(track), b = at(outline);
    return std::vector<bool>{a.b > a.r + 60, b.b > b.r + 60};  // blue, or grey
  };
  EXPECT_EQ(tints(), (std::vector<bool>{true, true}));
  slider->setEnabled(false);
  stepper->setEnabled(false);
  EXPECT_EQ(tints(), (std::vector<bool>{false, false}));
  slider->setEnabled(true);
  stepper->setEnabled(true);
  EXPECT_EQ(tints(), (std::vector<bool>{true, true}));
}

TEST_F(ControlTest, AButtonTitleWrapsOntoMoreLinesOnlyWhenAllowed) {
  auto inkHeight = [](int lines) {
    Button button(Rect::make(0, 0, 40, 40));
    button.setTitle("Left Shift", ControlStateNormal);
    button.setTitleFont(Font::systemFontOfSize(11));
    button.setTitleNumberOfLines(lines);
    const Picture picture = Renderer::renderView(button, 1.0);
    return picture.inkBounds(Rect::make(0, 0, 40, 40), {}).size.height;
  };
  EXPECT_EQ(Button().titleNumberOfLines(), 1);
  const double one = inkHeight(1), any = inkHeight(0);
  ASSERT_GT(one, 0);
  EXPECT_LT(one, 16) << "one line of small type";
  EXPECT_GT(any, one * 1.6) << "two lines where the title may wrap";
}
