#include "VMHelper/editor/VMFloatingBallViewController.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "VMHelper/editor/VMFloatingBallController.h"
#include "VMHelper/editor/VMFloatingBallPosition.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;
using Items = VMFloatingBallViewController::Items;
using Pages = std::vector<std::shared_ptr<VMFloatingBallViewController>>;

namespace {

Items emptyItems(int n) {
  Items items;
  for (int i = 0; i < n; ++i) items.push_back(std::make_shared<VMFloatingBallItemView>());
  return items;
}

}  // namespace

class VMFloatingBallViewControllerTest : public WorldTest {
 protected:
  // The screen's centre is (333.5, 187.5); the items stand on a square of
  // half-side 98.33 (a third of the phone's 295-point panel) round it.
  void SetUp() override { plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{667, 375})); }
  static constexpr double kHalf = 295.0 / 3;
  static constexpr double kCx = 333.5, kCy = 187.5;
  // The centres of the items' places, in list order.
  static std::vector<Point> centres(const Items& items) {
    std::vector<Point> found;
    for (const auto& item : items) found.push_back(item->position() ? item->position()->center() : Point{-1, -1});
    return found;
  }
  static void expectNear(const std::vector<Point>& seen, const std::vector<Point>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i].x, expected[i].x, 1e-9) << "item " << i;
      EXPECT_NEAR(seen[i].y, expected[i].y, 1e-9) << "item " << i;
    }
  }
  testing_ui::Fingers fingers{world};
};

TEST_F(VMFloatingBallViewControllerTest, APageKeepsItsFirstEightItemsPlacedClockwiseFromStraightAboveTheCentre) {
  const Items ten = emptyItems(10);
  auto page = VMFloatingBallViewController::initWithItems(ten);
  const Items kept = page->items();
  EXPECT_EQ(kept, Items(ten.begin(), ten.begin() + 8));
  // Eight at 45 degrees from each other: the square's corners and the middles of its sides.
  expectNear(centres(kept), {{kCx, kCy - kHalf},
                             {kCx + kHalf, kCy - kHalf},
                             {kCx + kHalf, kCy},
                             {kCx + kHalf, kCy + kHalf},
                             {kCx, kCy + kHalf},
                             {kCx - kHalf, kCy + kHalf},
                             {kCx - kHalf, kCy},
                             {kCx - kHalf, kCy - kHalf}});
  const Rect cell = kept[2]->position()->frame();
  EXPECT_EQ(cell.size, (plat::Size{kHalf, kHalf})) << "a cell";
  expectNear({cell.center()}, {{kCx + kHalf, kCy}});
  EXPECT_EQ(kept[5]->position()->count(), 8);
  EXPECT_EQ(kept[5]->position()->index(), 5);

  // Three of them again, now at 120 degrees: on the right and left sides, below the middle.
  page->setItems(Items(ten.begin(), ten.begin() + 3));
  const double below = kHalf * std::tan(std::numbers::pi / 6);
  expectNear(centres(page->items()), {{kCx, kCy - kHalf}, {kCx + kHalf, kCy + below}, {kCx - kHalf, kCy + below}});
}

TEST_F(VMFloatingBallViewControllerTest, APageGivenNoListMakesEightEmptyItemsWithoutPlacesAndAnEmptyListStaysEmpty) {
  auto page = VMFloatingBallViewController::initWithItems();
  const Items made = page->items();
  ASSERT_EQ(made.size(), 8u);
  for (const auto& item : made) {
    EXPECT_EQ(item->position(), nullptr);
    EXPECT_TRUE(item->layer().sublayers().empty());
  }
  EXPECT_EQ(page->items(), made) << "made once";
  EXPECT_TRUE(VMFloatingBallViewController::initWithItems(Items{})->items().empty());
}

TEST_F(VMFloatingBallViewControllerTest, ATapOnABackItemTakesTheBallsControllerBackOnePageButNeverPastTheFirst) {
  auto root = VMFloatingBallViewController::initWithItems();
  auto controller = VMFloatingBallController::initWithRootViewController(root);
  auto second = VMFloatingBallViewController::initWithItems(), third = VMFloatingBallViewController::initWithItems();
  controller->pushViewController(second, VMFloatingBallPosition::positionWithCount(3, 1));
  controller->pushViewController(third, VMFloatingBallPosition::positionWithCount(8, 0));
  ASSERT_EQ(controller->viewControllers(), (Pages{root, second, third}));
  ASSERT_EQ(third->navigationController(), controller);

  // The three back items side by side on the screen.
  auto window = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  const Point at[] = {{100, 100}, {250, 100}, {400, 100}};
  int i = 0;
  for (const auto& page : {root, second, third}) {
    page->backItem()->setCenter(at[i++]);
    window->addSubview(page->backItem());
  }
  window->makeKeyAndVisible();

  std::vector<Pages> seen;
  fingers.tap(at[2]);  // the third page's
  seen.push_back(controller->viewControllers());
  EXPECT_EQ(controller->pushPosition().size(), 1u);
  EXPECT_EQ(controller->pushPosition().back()->index(), 1) << "the place the second page was opened from";
  fingers.tap(at[1]);  // the second page's
  seen.push_back(controller->viewControllers());
  fingers.tap(at[0]);  // the first page's: it stays
  seen.push_back(controller->viewControllers());
  EXPECT_EQ(seen, (std::vector<Pages>{{root, second}, {root}, {root}}));
  EXPECT_TRUE(controller->pushPosition().empty());
}
