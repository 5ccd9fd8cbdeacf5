// What the SDK's cursor window puts on the screen, read from the rendered
// picture: nothing while hidden, an arrow over the game while shown, its tip
// on the pointer as the pointer moves, and the Part's clamp at the edges (the
// stored point is clamped before each movement, so one movement can carry
// the cursor off the screen and the next brings it back from the edge).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/VMMouseController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;
using plat::Rgba;

namespace {

// The game under the cursor, a colour no part of the arrow has.
constexpr Rgba kGame{40, 44, 52, 255};

struct Move {
  double dx, dy;
};

}  // namespace

class VMMouseControllerPictureTest : public WorldTest {
 protected:
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{812, 375}));
    game = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
    game->setBackgroundColor(plat::Color::rgb(kGame.r, kGame.g, kGame.b));
    game->makeKeyAndVisible();
  }

  // Where the picture differs from the game: the cursor's ink.
  static Rect ink() { return plat::Renderer::renderScreen(1.0).inkBounds(plat::Screen::mainScreen()->bounds(), kGame); }

  static constexpr double W = 812, H = 375, cx = W / 2, cy = H / 2;
  std::shared_ptr<plat::Window> game;
};

TEST_F(VMMouseControllerPictureTest, TheArrowShowsOverTheGameOnlyWhileShownWithItsTipAtTheScreenCentre) {
  VMMouseController cursor;
  EXPECT_EQ(ink(), Rect{}) << "made hidden";

  cursor.showMouse();
  const plat::Picture shown = plat::Renderer::renderScreen(1.0);
  const Rect arrow = shown.inkBounds(plat::Screen::mainScreen()->bounds(), kGame);
  // The tip sits on the pointer; the arrow points down and to the right and
  // stays inside the 22.5-point window centred there.
  EXPECT_NEAR(arrow.minX(), cx, 1.0);
  EXPECT_NEAR(arrow.minY(), cy, 1.0);
  EXPECT_GE(arrow.size.width, 6);
  EXPECT_GE(arrow.size.height, 9);
  EXPECT_LE(arrow.maxX(), cx + VMMouseController::kCursorSide / 2 + 1);
  EXPECT_LE(arrow.maxY(), cy + VMMouseController::kCursorSide / 2 + 1);
  // A light body with a dark rim, so it shows on light and dark games alike.
  const Rgba body = shown.pixel(static_cast<int>(cx) + 2, static_cast<int>(cy) + 6);
  EXPECT_GT(body.r + body.g + body.b, 600) << "inside the arrow";
  const Rgba rim = shown.pixel(static_cast<int>(cx), static_cast<int>(cy) + 4);
  EXPECT_LT(rim.r + rim.g + rim.b, 200) << "the arrow's left edge";
  EXPECT_EQ(shown.pixel(static_cast<int>(cx) - 3, static_cast<int>(cy) - 3), kGame) << "nothing up and left of the tip";

  cursor.hiddenMouse();
  EXPECT_EQ(ink(), Rect{}) << "hidden again";
}

TEST_F(VMMouseControllerPictureTest, TheTipFollowsThePointerAndComesBackFromTheEdgesAsClamped) {
  struct Case {
    std::string name;
    std::vector<Move> moves;   // at speed 0.5, from the screen centre
    std::optional<Point> tip;  // none: the cursor is off the screen
  };
  const std::vector<Case> cases = {
      {"follows a movement at half its size", {{40, -20}}, Point{cx + 20, cy - 10}},
      {"adds the next movement to the first", {{40, -20}, {-10, 30}}, Point{cx + 15, cy + 5}},
      {"can be carried past the right edge", {{2 * (W + 40 - cx), 0}}, std::nullopt},
      {"comes back from the right edge, not from where it went",
       {{2 * (W + 40 - cx), 0}, {-20, 0}},
       Point{W - 1 - 10, cy}},
      {"comes back from the bottom left corner",
       {{-2 * (cx + 30), 2 * (H + 30 - cy)}, {20, -20}},
       Point{1 + 10, H - 1 - 10}},
      {"comes back from the top edge", {{0, -2 * (cy + 50)}, {0, 6}}, Point{cx, 1 + 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VMMouseController cursor;
    cursor.showMouse();
    for (const auto& move : c.moves) cursor.moveMouseWithX(move.dx, move.dy);
    world.runUntilIdle();
    const Rect arrow = ink();
    if (!c.tip) {
      EXPECT_EQ(arrow, Rect{});
    } else {
      EXPECT_NEAR(arrow.minX(), c.tip->x, 1.0);
      EXPECT_NEAR(arrow.minY(), c.tip->y, 1.0);
      EXPECT_GE(arrow.size.height, 9) << "the whole arrow shows";
    }
    cursor.hiddenMouse();
  }
}

TEST_F(VMMouseControllerPictureTest, AMovementWhileHiddenIsNotSeenWhenShown) {
  VMMouseController cursor;
  cursor.moveMouseWithX(100, 100);
  world.runUntilIdle();
  cursor.showMouse();
  const Rect arrow = ink();
  EXPECT_NEAR(arrow.minX(), cx, 1.0);
  EXPECT_NEAR(arrow.minY(), cy, 1.0);
}
