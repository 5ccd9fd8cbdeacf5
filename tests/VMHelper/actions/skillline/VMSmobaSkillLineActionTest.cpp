#include "VMHelper/actions/skillline/VMSmobaSkillLineAction.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/skillline/SmobaSkillLine.h"
#include "VMHelper/actions/skillline/SmobaSkillLineView.h"
#include "platform/ui/Application.h"
#include "platform/ui/render/Picture.h"
#include "platform/ui/render/Renderer.h"
#include "support/HostGameTest.h"

namespace {

std::shared_ptr<VMStickEvent> rightStick(float x, float y) { return rightStickEvent(x, y); }

std::shared_ptr<VMTouchpadPointEvent> padPoint(float x, float y) {
  auto event = std::make_shared<VMTouchpadPointEvent>();
  event->setX(x);
  event->setY(y);
  event->setState(VMTouchpadPointState::Moved);
  return event;
}

// On the 812 x 375 screen the line starts below the centre, where the
// transform puts the hero's feet; far points come out shorter than near
// ones, as the game's tilted camera shows them. Worked out from the
// transform's coefficients by hand, in double precision.
const plat::Point kStart{406.0004, 199.5575};

struct DeflectionCase {
  float x;
  float y;
  plat::Point drawnEnd;
};

const std::vector<DeflectionCase> kDeflections = {
    {1, 0, {601.0006, 199.5575}},       // right: 195 points, as the radius
    {-1, 0, {211.0002, 199.5575}},      // left
    {0, 1, {406.0000, 369.6225}},       // down, towards the camera: longer
    {0, -1, {406.0007, 87.8456}},       // up, away from it: shorter
    {0.5, 0, {503.5005, 199.5575}},     // half a deflection draws half the line
    {0.6, 0.8, {546.2328, 328.8556}},   // full, down and right
    {-0.3, 0.4, {335.8839, 264.2066}},  // half, down and left
};

// What a style draws for a deflection, as the span of its ink on the
// overlay's otherwise clear window (points, 1 pixel per point).
struct DrawnCase {
  const char* what;
  std::int64_t style;
  float x;
  float y;
  plat::Rect ink;
};

const std::vector<DrawnCase> kDrawn = {
    // only the glowing dot of radius 7 at the start, whatever the style
    {"a line at rest", 1, 0, 0, plat::Rect::make(399, 192.5, 14, 14)},
    {"a sector at rest", 0, 0, 0, plat::Rect::make(399, 192.5, 14, 14)},
    // the line to (601, 199.56) and the glow of radius 20 (`size`) around its end
    {"a line pushed right", 1, 1, 0, plat::Rect::make(406, 179.5, 215, 40)},
    // the full radius 195 however small the push, 20 degrees wide: 2 x 195 x sin 10 degrees high
    {"a sector pushed a little right", 0, 0.2f, 0, plat::Rect::make(406, 165.7, 195, 67.7)},
    {"a style of neither kind pushed", 2, 1, 0, plat::Rect{}},
};

class SkillLineTest : public HostGameTest {
 protected:
  std::shared_ptr<VMSmobaSkillLineAction> line(bool enable, std::int64_t style = 1) {
    auto action = std::make_shared<VMSmobaSkillLineAction>();
    action->setEnable(enable);
    action->setR(195);
    action->setSize(20);
    action->setStyle(style);
    action->setKey(23);
    action->makeActive();
    return action;
  }
  std::size_t overlaysShown() const {
    return plat::Application::sharedApplication()->windowsOfClass("SmobaSkillLineWindow").size();
  }
};

}  // namespace

TEST_F(SkillLineTest, EachStickDeflectionIsDrawnThroughTheProjectiveTransform) {
  const auto action = line(true);
  const auto& view = action->ssl()->sslView();
  for (const auto& c : kDeflections) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    action->processEvent(rightStick(c.x, c.y));
    EXPECT_FALSE(view->inCenter());
    EXPECT_NEAR(view->startPoint().x, kStart.x, 0.01);
    EXPECT_NEAR(view->startPoint().y, kStart.y, 0.01);
    EXPECT_NEAR(view->destinationPoint().x, c.drawnEnd.x, 0.01);
    EXPECT_NEAR(view->destinationPoint().y, c.drawnEnd.y, 0.01);
  }
}

TEST_F(SkillLineTest, EachStyleDrawsItsShapeOnlyAndAtRestOnlyTheDotAtTheStart) {
  for (const auto& c : kDrawn) {
    SCOPED_TRACE(c.what);
    const auto action = line(true, c.style);
    action->processEvent(rightStick(c.x, c.y));
    const auto& window = action->ssl()->sslWindow();
    const plat::Picture picture = plat::Renderer::renderView(*window, 1.0);
    const plat::Rect ink = picture.inkBounds(window->bounds(), plat::Rgba{});
    EXPECT_NEAR(ink.origin.x, c.ink.origin.x, 2);
    EXPECT_NEAR(ink.origin.y, c.ink.origin.y, 2);
    EXPECT_NEAR(ink.size.width, c.ink.size.width, 3);
    EXPECT_NEAR(ink.size.height, c.ink.size.height, 3);
  }
}

TEST_F(SkillLineTest, ASectorKeepsItsFullRadiusAtHalfADeflectionAndTurnsWithTheStick) {
  const auto action = line(true, 0);
  const auto& view = action->ssl()->sslView();
  action->processEvent(rightStick(0.5, 0));
  EXPECT_NEAR(view->transformAngle(), 0, 0.01);
  EXPECT_NEAR(view->transformRadius(), 195, 0.01);
  action->processEvent(rightStick(0, -0.5));
  EXPECT_NEAR(view->transformAngle(), -90, 0.01);
  EXPECT_NEAR(view->transformRadius(), 111.7119, 0.01) << "away from the camera, foreshortened";
}

TEST_F(SkillLineTest, ATouchpadCornerIsDrawnAtFullLengthAtFortyFiveDegreesNotLonger) {
  const auto action = line(true);
  const auto& view = action->ssl()->sslView();
  action->processEvent(padPoint(1, 1));
  const plat::Point corner = view->destinationPoint();
  action->processEvent(rightStick(std::sqrt(0.5f), std::sqrt(0.5f)));
  EXPECT_NEAR(corner.x, view->destinationPoint().x, 0.001);
  EXPECT_NEAR(corner.y, view->destinationPoint().y, 0.001);
  const auto [x, y] = VMSmobaSkillLineAction::makeToCircle(0.3f, -0.4f);
  EXPECT_EQ(x, 0.3f) << "a point within the circle stays";
  EXPECT_EQ(y, -0.4f);
}

TEST_F(SkillLineTest, AStickAtRestOrATouchpadAtZeroCentresTheOverlay) {
  const auto action = line(true);
  const auto& view = action->ssl()->sslView();
  EXPECT_TRUE(view->inCenter()) << "centred from set-up";
  action->processEvent(rightStick(1, 0));
  action->processEvent(rightStick(0, 0));
  EXPECT_TRUE(view->inCenter());
  action->processEvent(padPoint(0.5, 0));
  EXPECT_FALSE(view->inCenter());
  action->processEvent(padPoint(0, 0));
  EXPECT_TRUE(view->inCenter());
}

TEST_F(SkillLineTest, EachPressOfItsKeyRemovesOrRecreatesTheOverlayWhichComesBackCentred) {
  const auto action = line(false);
  EXPECT_EQ(overlaysShown(), 0u) << "switched off: hidden from set-up";
  action->processEvent(keyEvent(23, true));
  ASSERT_EQ(overlaysShown(), 1u) << "the key still shows it";
  action->processEvent(rightStick(1, 0));
  action->processEvent(keyEvent(23, false));
  action->processEvent(keyEvent(22, true));
  EXPECT_EQ(overlaysShown(), 1u) << "releases and other keys do nothing";
  action->processEvent(keyEvent(23, true));
  EXPECT_EQ(overlaysShown(), 0u);
  EXPECT_EQ(action->ssl(), nullptr);
  action->processEvent(rightStick(1, 0));  // with no overlay, nothing to point
  action->processEvent(keyEvent(23, true));
  ASSERT_EQ(overlaysShown(), 1u);
  EXPECT_TRUE(action->ssl()->sslView()->inCenter());
  action->releseSelf();
  EXPECT_EQ(overlaysShown(), 0u) << "the release removes it";
}

TEST_F(SkillLineTest, TheOverlayLetsTheGameKeepItsKeyWindowAndEveryTouch) {
  using namespace hostgame;
  const auto app = plat::Application::sharedApplication();
  const auto key = app->keyWindow();
  const auto action = line(true);
  EXPECT_EQ(app->keyWindow(), key);
  EXPECT_EQ(action->ssl()->sslWindow()->windowLevel(), plat::kWindowLevelAlert + 1);

  game.clearEvents();
  game.fingerUp(game.fingerDown({406, 200}));
  ASSERT_EQ(game.events().size(), 2u) << "the game got the finger under the overlay";
  EXPECT_EQ(game.events()[0].origin, sys);
  EXPECT_EQ(game.events()[0].touches[0].phase, began);
}
