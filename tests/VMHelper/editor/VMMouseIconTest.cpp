#include "VMHelper/editor/VMMouseIcon.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "support/ControllersInRange.h"
#include "support/HostGameTest.h"

namespace {

class VMMouseIconTest : public HostGameTest {};

TEST_F(VMMouseIconTest, ANewCursorIsHiddenAtTheScreenCentreAboveEveryWindowAndLeavesTheKeyWindowAlone) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{568, 320}));
  const auto keyBefore = plat::Application::sharedApplication()->keyWindow();
  VMMouseIcon cursor;
  EXPECT_EQ(cursor.screen_width(), 568);
  EXPECT_EQ(cursor.screen_height(), 320);
  EXPECT_EQ(cursor.getMousePoint(), (plat::Point{278, 148.75}));
  EXPECT_EQ(cursor.mouseWindow()->center(), (plat::Point{284, 160}));
  EXPECT_TRUE(cursor.mouseIsHidden());
  EXPECT_FALSE(cursor.mouseWindow()->isUserInteractionEnabled());
  EXPECT_EQ(cursor.mouseWindow()->windowLevel(), VMMouseIcon::kWindowLevel);
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), keyBefore);
  EXPECT_EQ(cursor.speed(), 0.5);
}

TEST_F(VMMouseIconTest, MovesAreScaledByTheSpeedAndAHiddenCursorKeepsThemUnclamped) {
  VMMouseIcon cursor;
  const plat::Point start = cursor.getMousePoint();
  cursor.moveMouseWithX(10, -4);
  EXPECT_EQ(cursor.getMousePoint(), (plat::Point{start.x + 5, start.y - 2}));
  cursor.moveMouseWithX(2000, 0);
  EXPECT_EQ(cursor.getMousePoint().x, start.x + 1005) << "hidden: neither clamped nor shown";
}

TEST_F(VMMouseIconTest, WithoutACursorControllerShowingChangesNothing) {
  VMMouseIcon cursor;
  ASSERT_FALSE(VMMouseIcon::mouseIsConnected());
  cursor.showMouse();
  EXPECT_TRUE(cursor.mouseIsHidden());
}

TEST_F(VMMouseIconTest, WithACursorPadConnectedTheShownCursorStaysOnePointInsideTheScreen) {
  ControllersInRange pads{world};
  ASSERT_NE(pads.connect("VM Dusk"), "");
  VMMouseIcon cursor;
  ASSERT_EQ(cursor.screen_width(), 812);
  ASSERT_EQ(cursor.screen_height(), 375);
  cursor.moveMouseWithX(2000, 0);  // hidden: kept unclamped, (1400, 175.75)
  cursor.showMouse();
  ASSERT_FALSE(cursor.mouseIsHidden()) << "the connected pad drives a cursor";

  // Each move is halved by the cursor's speed and starts from where the
  // last one left the cursor, never from beyond the edge.
  const struct {
    float dx, dy;
    plat::Point at;
  } moves[] = {
      {0, 0, {811, 175.75}},     // the first move after showing clamps what the hidden cursor gathered
      {2000, 2000, {811, 374}},  // the bottom-right corner
      {-5000, 0, {1, 374}},      // the bottom-left
      {0, -5000, {1, 1}},        // the top-left
      {10, 4, {6, 3}},           // back inside from the corner
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(testing::Message() << "move " << m.dx << ", " << m.dy << " to " << m.at.x << ", " << m.at.y);
    cursor.moveMouseWithX(m.dx, m.dy);
    const plat::Point at = cursor.getMousePoint();
    EXPECT_EQ(at, m.at) << "at " << at.x << ", " << at.y;
    EXPECT_EQ(cursor.mouseWindow()->center(), m.at) << "the window shows the cursor where it is";
  }
}

TEST_F(VMMouseIconTest, ThePressedImageReplacesTheNormalOneAndBack) {
  VMMouseIcon cursor;
  cursor.mouseStateDown();
  EXPECT_FALSE(cursor.mouseDownView()->isHidden());
  EXPECT_TRUE(cursor.mouseNormalView()->isHidden());
  cursor.mouseStateNormal();
  EXPECT_TRUE(cursor.mouseDownView()->isHidden());
  EXPECT_FALSE(cursor.mouseNormalView()->isHidden());
}

TEST_F(VMMouseIconTest, AShownCursorIsDrawnOverTheGameWhereItsWindowIs) {
  VMMouseIcon cursor;
  ASSERT_NE(cursor.mouseNormalView()->image(), nullptr) << "the shipped bundle holds the cursor's images";
  // The window is centred on (406, 187) of the 812 x 375 screen; the normal
  // image sits 19.3, 20 points into it, white inside its dark outline at 4, 12.
  const int x = 408;
  const int y = 197;
  const auto hidden = plat::Renderer::renderScreen(1.0).pixel(x, y);
  // As `showMouse` does once a cursor controller is connected.
  cursor.mouseWindow()->setHidden(false);
  const auto shown = plat::Renderer::renderScreen(1.0).pixel(x, y);
  EXPECT_GT(shown.r, 230);
  EXPECT_GT(shown.g, 230);
  EXPECT_LT(hidden.r, 200) << "the game's grey screen";
}

TEST(VMMouseIconNames, CursorModelsAreFoundAnywhereInTheNameWhateverTheCase) {
  const struct {
    const char* name;
    bool capable;
  } cases[] = {
      {"Velmora Q1", true}, {"vm lark1 pro edition", true},      {"My VMTARN pad", true}, {"RQT Q3", true},
      {"RQT Q2", false},    {"Xbox Wireless Controller", false}, {"VM Lark", false},      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(VMMouseIcon::isCursorCapableName(c.name), c.capable) << c.name;
}

}  // namespace
