#include "platform/services/PopoverMenu.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

std::vector<PopoverMenuItem> rowsTitled(std::vector<std::string>& heard, std::vector<std::string> titles) {
  std::vector<PopoverMenuItem> items;
  for (const auto& t : titles) items.push_back({t, nullptr, [&heard, t] { heard.push_back("row " + t); }});
  return items;
}

}  // namespace

class PopoverMenuTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(button);
    button->addTarget(
        nullptr, [this](Control&) { heard.push_back("button"); }, ControlEventTouchUpInside);
  }
  std::shared_ptr<PopoverMenu> open(std::vector<std::string> titles = {"数据另存", "设置", "切换原生"}) {
    return PopoverMenu::showFromView(button, rowsTitled(heard, std::move(titles)),
                                     [this](std::size_t i) { heard.push_back("index " + std::to_string(i)); });
  }
  std::vector<std::string> heard;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<Button> button = std::make_shared<Button>(Rect::make(300, 20, 40, 40));
  testing_ui::Fingers fingers{world};
};

TEST_F(PopoverMenuTest, ATapOnARowCallsBackWithItsIndexAndTheMenuGoes) {
  auto menu = open();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->superview(), window);
  const Rect row2 = menu->rowFrame(2);
  fingers.tap(row2.center());
  EXPECT_EQ(heard, (std::vector<std::string>{"row 切换原生", "index 2"}));
  fingers.tap(row2.center());  // fading: the tap goes to the window, not to the menu
  EXPECT_EQ(heard.size(), 2u);
  world.advance(PopoverMenu::kAnimationDuration);
  EXPECT_EQ(menu->superview(), nullptr);
}

TEST_F(PopoverMenuTest, ATapOutsideOnlyTakesTheMenuAwayAndNeverReachesTheViewBehind) {
  auto menu = open();
  fingers.tap(button->frame().center());  // the shade covers the anchor too
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(menu->isDismissing());
  world.advance(PopoverMenu::kAnimationDuration);
  EXPECT_EQ(menu->superview(), nullptr);
  fingers.tap(button->frame().center());
  EXPECT_EQ(heard, (std::vector<std::string>{"button"}));
}

TEST_F(PopoverMenuTest, AFingerThatSlidesToAnotherRowChoosesNothing) {
  auto menu = open();
  const int f = fingers.down(menu->rowFrame(0).center());
  fingers.move(f, menu->rowFrame(1).center());
  fingers.up(f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(menu->isDismissing());
}

TEST_F(PopoverMenuTest, ThePanelHangsBelowOrAboveItsAnchorWithinTheWindowAndTheArrowPointsAtIt) {
  struct Case {
    Rect anchor;
    bool pointsUp;
    double tipX;
  };
  const double reach = PopoverMenu::kCornerRadius + PopoverMenu::kArrowWidth / 2;
  const Case cases[] = {
      {Rect::make(300, 20, 40, 40), true, 320},    // room below
      {Rect::make(300, 320, 40, 40), false, 320},  // at the bottom: above
      {Rect::make(790, 20, 22, 40), true, 0},      // at the right edge: the tip stays on the panel
      {Rect::make(0, 150, 10, 20), true, 0},       // at the left edge
  };
  for (const auto& c : cases) {
    button->setFrame(c.anchor);
    auto menu = open();
    ASSERT_TRUE(menu);
    const Rect panel = menu->panelFrame();
    EXPECT_EQ(menu->pointsUp(), c.pointsUp) << c.anchor.minX() << "," << c.anchor.minY();
    EXPECT_GE(panel.minX(), PopoverMenu::kMargin);
    EXPECT_LE(panel.maxX(), 812 - PopoverMenu::kMargin);
    EXPECT_GE(panel.minY(), PopoverMenu::kMargin);
    EXPECT_LE(panel.maxY(), 375 - PopoverMenu::kMargin);
    EXPECT_EQ(panel.size.height, 3 * PopoverMenu::kRowHeight);
    const Point tip = menu->arrowTip();
    EXPECT_EQ(tip.y, c.pointsUp ? c.anchor.maxY() : c.anchor.minY());
    if (c.tipX > 0)
      EXPECT_EQ(tip.x, c.tipX);
    else
      EXPECT_TRUE(tip.x >= panel.minX() + reach && tip.x <= panel.maxX() - reach) << tip.x;
    menu->dismiss();
    world.advance(1);
  }
}

TEST_F(PopoverMenuTest, ThePanelIsWideEnoughForItsLongestTitle) {
  auto narrow = open({"A"});
  EXPECT_EQ(narrow->panelFrame().size.width, PopoverMenu::kMinWidth);
  narrow->dismiss();
  world.advance(1);
  auto wide = open({"单手键盘-Y4", "触摸手柄-Dusk 触摸手柄-Dusk 触摸手柄-Dusk"});
  EXPECT_GT(wide->panelFrame().size.width, 2 * PopoverMenu::kMinWidth);
}

TEST_F(PopoverMenuTest, NoMenuOpensFromAViewOffEveryWindowOrWithoutRows) {
  EXPECT_FALSE(PopoverMenu::showFromView(std::make_shared<Button>(Rect::make(0, 0, 10, 10)), rowsTitled(heard, {"x"})));
  EXPECT_FALSE(PopoverMenu::showFromView(button, {}));
  EXPECT_EQ(window->subviews().size(), 1u);
}

// On a window too low for six rows on either side of the anchor, the rows
// stand in columns on the side with more room: the panel leaves the anchor
// and its row in sight, stays within the window, and each row, found by
// place, calls back with its own index.
TEST_F(PopoverMenuTest, RowsTooManyForEitherSideStandInColumnsClearOfTheAnchorsRow) {
  struct Case {
    Rect anchor;
    std::size_t columns;
    bool pointsUp;
  };
  const std::vector<std::string> six = {"手柄",          "Brio/Brio2",    "单手键盘-Y4",
                                        "触摸手柄-Dusk", "单手手柄-Fern", "单手手柄-Wisp"};
  const Case cases[] = {
      {Rect::make(180, 40, 68, 40), 2, true},    // near the top: below, three rows a column
      {Rect::make(180, 140, 68, 40), 3, true},   // in the middle: two rows a column
      {Rect::make(180, 250, 68, 40), 2, false},  // near the bottom: above
      {Rect::make(180, 0, 68, 36), 1, true},     // room enough below: one column
  };
  window->setFrame(Rect::make(0, 0, 568, 320));
  for (const auto& c : cases) {
    button->setFrame(c.anchor);
    auto menu = open(six);
    ASSERT_TRUE(menu);
    const Rect panel = menu->panelFrame();
    EXPECT_EQ(menu->columns(), c.columns) << c.anchor.minY();
    EXPECT_EQ(menu->pointsUp(), c.pointsUp) << c.anchor.minY();
    EXPECT_TRUE(panel.minY() >= c.anchor.maxY() || panel.maxY() <= c.anchor.minY())
        << "the panel from " << panel.minY() << " to " << panel.maxY() << " lies over the anchor's row";
    EXPECT_GE(panel.minX(), PopoverMenu::kMargin);
    EXPECT_LE(panel.maxX(), 568 - PopoverMenu::kMargin);
    EXPECT_GE(panel.minY(), PopoverMenu::kMargin);
    EXPECT_LE(panel.maxY(), 320 - PopoverMenu::kMargin);
    menu->dismiss();
    world.advance(1);
    for (std::size_t row = 0; row < six.size(); ++row) {
      heard.clear();
      auto chosen = open(six);
      ASSERT_TRUE(chosen);
      EXPECT_TRUE(chosen->panelFrame().contains(chosen->rowFrame(row).center()));
      fingers.tap(chosen->rowFrame(row).center());
      EXPECT_EQ(heard, (std::vector<std::string>{"row " + six[row], "index " + std::to_string(row)}));
      world.advance(1);
    }
  }
}
