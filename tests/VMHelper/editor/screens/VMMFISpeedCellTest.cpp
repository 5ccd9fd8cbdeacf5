#include "VMHelper/editor/screens/VMMFISpeedCell.h"

#include <memory>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using plat::Point;

namespace {

// The stored turn speed, or "" before anything was stored.
std::string storedTurnSpeed() {
  const auto saved = plat::plist::read(VMMFIItemManager::sharedManager()->savePath());
  return saved ? plat::stringFor(*saved, VMMFIItemManager::kTurnSpeedKey) : std::string();
}

}  // namespace

// One speed row from its nib, as wide as the list on a phone in landscape,
// editing the turn speed of an assignment of one row.
class VMMFISpeedCellTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    cell = std::dynamic_pointer_cast<VMMFISpeedCell>(
        plat::Nib::firstObjectNamed(VMBundle::pUhAYaMzREMyUfcE(), VMMFISpeedCell::kNibName));
    ASSERT_NE(cell, nullptr);
    cell->setFrame(plat::Rect::make(0, 100, 812, 60));
    window->addSubview(cell);
    auto model = VMMFIItemManager::sharedManager();
    model->setChip("0");
    model->setDataArray({std::make_shared<VMMFIItem>()});
    speed = model->turnSpeed();
    speed->setSpeed(1.0f);
  }

  Point thumb() const {
    const auto slider = cell->slider();
    return slider->convertPointToScreen(slider->thumbRect().center());
  }
  // The slider's points per unit of speed.
  double pointsPerUnit() const {
    const auto slider = cell->slider();
    return (slider->bounds().size.width - plat::Slider::kThumbWidth) /
           (slider->maximumValue() - slider->minimumValue());
  }
  Point stepperHalf(bool plus) const {
    const auto stepper = cell->stepper();
    const plat::Size size = stepper->bounds().size;
    return stepper->convertPointToScreen({size.width * (plus ? 0.75 : 0.25), size.height / 2});
  }
  // What the row shows: the value, whether in red, and the two controls' values.
  struct Shown {
    std::string value;
    bool red;
    double slider;
    double stepper;
  };
  Shown shown() const {
    return {cell->valueLabel()->text(), cell->valueLabel()->textColor() == VMMFISpeedCell::kChangedColor,
            cell->slider()->value(), cell->stepper()->value()};
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>(plat::Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMMFISpeedCell> cell;
  std::shared_ptr<VMMFISpeedItem> speed;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMMFISpeedCellTest, TheSliderMovesTheSpeedTheStepperFollowsAndTheSpeedIsStoredWhenLetGoEvenOutside) {
  cell->setupWithItem(speed);
  EXPECT_EQ(cell->nameLabel()->text(), "转向速度");
  Shown s = shown();
  EXPECT_EQ(s.value, "1.00");
  EXPECT_FALSE(s.red);
  EXPECT_EQ(s.slider, 1.0);
  EXPECT_EQ(s.stepper, 1.0);

  const Point from = thumb();
  const int finger = fingers.down(from);
  fingers.move(finger, {from.x + 0.237 * pointsPerUnit(), from.y});
  s = shown();
  EXPECT_EQ(s.value, "1.24") << "two decimals shown";
  EXPECT_TRUE(s.red);
  EXPECT_NEAR(s.slider, 1.237, 1e-9);
  EXPECT_EQ(s.stepper, s.slider) << "the stepper follows";
  EXPECT_FLOAT_EQ(speed->speed(), 1.237f) << "the speed itself is not rounded";
  EXPECT_TRUE(speed->isChange());
  EXPECT_EQ(storedTurnSpeed(), "") << "nothing stored while the finger is down";

  fingers.move(finger, {from.x + 0.237 * pointsPerUnit(), from.y + 200});  // far below the slider
  fingers.up(finger);
  EXPECT_EQ(storedTurnSpeed(), "1.237000") << "let go outside: stored all the same";
}

TEST_F(VMMFISpeedCellTest, AStepperPressMovesTheSliderByOneStepAndStoresTheSpeedWhenLetGo) {
  cell->setupWithItem(speed);
  const double step = cell->stepper()->stepValue();
  ASSERT_GT(step, 0);
  const int finger = fingers.down(stepperHalf(false));
  Shown s = shown();
  EXPECT_NEAR(s.stepper, 1.0 - step, 1e-9);
  EXPECT_EQ(s.slider, s.stepper) << "the slider follows";
  EXPECT_EQ(s.value, plat::format("%.2f", {1.0 - step}));
  EXPECT_TRUE(s.red);
  EXPECT_EQ(storedTurnSpeed(), "");
  fingers.up(finger);
  EXPECT_EQ(storedTurnSpeed(), plat::formatF(static_cast<float>(1.0 - step)));
}

TEST_F(VMMFISpeedCellTest, EachRowShowsTheStateOfItsOwnSpeedWhenTheCellIsReused) {
  auto fixed = std::make_shared<VMMFISpeedItem>("指针速度");
  fixed->setSpeed(2.0f);
  fixed->setChangeEnabled(false);
  fixed->setIsChange(true);

  // A speed the player may not change: shown, red as changed, and held.
  cell->setupWithItem(fixed);
  Shown s = shown();
  EXPECT_EQ(s.value, "2.00");
  EXPECT_TRUE(s.red) << "changed from the default: red from the start";
  EXPECT_FALSE(cell->slider()->isEnabled());
  EXPECT_FALSE(cell->stepper()->isEnabled());
  fingers.drag(thumb(), {thumb().x - 100, thumb().y});
  fingers.tap(stepperHalf(true));
  EXPECT_EQ(fixed->speed(), 2.0f);

  // The same cell for a speed the player may change: it can be moved again.
  cell->setupWithItem(speed);
  s = shown();
  EXPECT_EQ(s.value, "1.00");
  EXPECT_FALSE(s.red);
  EXPECT_TRUE(cell->slider()->isEnabled());
  EXPECT_TRUE(cell->stepper()->isEnabled());
  fingers.tap(stepperHalf(true));
  EXPECT_FLOAT_EQ(speed->speed(), static_cast<float>(1.0 + cell->stepper()->stepValue()));
  const Point from = thumb();
  fingers.drag(from, {from.x + pointsPerUnit(), from.y});
  EXPECT_NEAR(speed->speed(), 2.0 + cell->stepper()->stepValue(), 1e-5);
  EXPECT_EQ(fixed->speed(), 2.0f) << "the other speed stays";
}
