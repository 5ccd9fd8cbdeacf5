// The SDK's cursor window: made hidden above the alerts, moved on the main
// queue by the speed, clamped before each movement.
#include <gtest/gtest.h>

#include "SDK4iOS/VMGameController/Controllers/VMMouseController.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

namespace {

class VMMouseControllerTest : public WorldTest {
 protected:
  VMMouseController cursor;
};

TEST_F(VMMouseControllerTest, IsMadeHiddenAboveTheAlertsAtTheScreenCentre) {
  const auto& window = cursor.mouseWindow();
  EXPECT_TRUE(cursor.mouseIsHidden());
  EXPECT_EQ(window->windowLevel(), plat::kWindowLevelAlert + 1);
  EXPECT_FALSE(window->isUserInteractionEnabled());
  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  EXPECT_EQ(cursor.screen_width(), static_cast<std::int64_t>(bounds.size.width));
  EXPECT_EQ(cursor.getMousePoint().x, static_cast<double>(cursor.screen_width() / 2));
  EXPECT_EQ(window->center().x, cursor.getMousePoint().x);
  EXPECT_EQ(window->frame().size.width, VMMouseController::kCursorSide);
}

TEST_F(VMMouseControllerTest, MovesOnlyWhileShownAndClampsBeforeEachMovement) {
  const double w = static_cast<double>(cursor.screen_width());
  const plat::Point start = cursor.getMousePoint();
  cursor.moveMouseWithX(100, 100);
  world.runUntilIdle();
  EXPECT_EQ(cursor.getMousePoint().x, start.x);

  cursor.showMouse();
  // At speed 0.5 this puts the cursor 40 points past the right edge...
  cursor.moveMouseWithX(2 * (w + 40 - start.x), 0);
  world.runUntilIdle();
  EXPECT_EQ(cursor.getMousePoint().x, w + 40);
  // ...and the next movement starts from the edge.
  cursor.moveMouseWithX(10, 0);
  world.runUntilIdle();
  EXPECT_EQ(cursor.getMousePoint().x, w - 1 + 5);
  EXPECT_EQ(cursor.mouseWindow()->center().x, w - 1 + 5);
}

}  // namespace
