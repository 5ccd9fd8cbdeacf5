#include "platform/ui/View.h"

#include <memory>
#include <vector>

#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

class ViewTest : public WorldTest {};

TEST_F(ViewTest, AddingASubviewMovesItFromItsOldSuperviewToTheFront) {
  auto a = std::make_shared<View>(Rect::make(0, 0, 100, 100));
  auto b = std::make_shared<View>(Rect::make(10, 10, 50, 50));
  auto child = std::make_shared<View>(Rect::make(1, 2, 3, 4));
  auto other = std::make_shared<View>();
  a->addSubview(child);
  a->addSubview(other);
  b->addSubview(child);
  EXPECT_EQ(a->subviews(), (std::vector<std::shared_ptr<View>>{other}));
  EXPECT_EQ(b->subviews(), (std::vector<std::shared_ptr<View>>{child}));
  EXPECT_EQ(child->superview(), b);
  EXPECT_EQ(child->bounds(), Rect::make(0, 0, 3, 4));

  b->addSubview(b);  // never its own subview
  child->removeFromSuperview();
  EXPECT_TRUE(b->subviews().empty());
  EXPECT_EQ(child->superview(), nullptr);
}

// The last holder of a view may be its superview, as when a caller removes
// the view it found among the subviews; the removal ends with the view told
// it moved, so it must live until then.
class MoveCountingView : public View {
 public:
  explicit MoveCountingView(int& moves) : moves_(moves) {}
  void didMoveToSuperview() override { ++moves_; }

 private:
  int& moves_;
};

TEST_F(ViewTest, AViewHeldOnlyByItsSuperviewIsRemovedWhole) {
  auto parent = std::make_shared<View>(Rect::make(0, 0, 100, 100));
  int moves = 0;
  parent->addSubview(std::make_shared<MoveCountingView>(moves));
  std::weak_ptr<View> child = parent->subviews().back();
  parent->subviews().back()->removeFromSuperview();
  EXPECT_TRUE(parent->subviews().empty());
  EXPECT_EQ(moves, 2) << "told when added and when removed";
  EXPECT_TRUE(child.expired()) << "and gone with its last holder";
}

namespace {
using Views = std::vector<std::shared_ptr<View>>;
}

TEST_F(ViewTest, AViewRefusesToBecomeASubviewOfItsOwnDescendant) {
  auto top = std::make_shared<View>(Rect::make(0, 0, 100, 100));
  auto middle = std::make_shared<View>(Rect::make(0, 0, 50, 50));
  auto leaf = std::make_shared<View>(Rect::make(0, 0, 10, 10));
  top->addSubview(middle);
  middle->addSubview(leaf);

  EXPECT_FALSE(leaf->addSubview(top));
  EXPECT_FALSE(middle->insertSubview(middle, 0));
  EXPECT_EQ(top->superview(), nullptr) << "the ancestor stays where it was";
  EXPECT_EQ(leaf->subviews(), Views{});
  EXPECT_TRUE(leaf->isDescendantOfView(top.get()));
  EXPECT_FALSE(top->isDescendantOfView(leaf.get()));
}

TEST_F(ViewTest, SubviewsCanBeReorderedFoundByTagAndWalkedParentsFirst) {
  auto root = std::make_shared<View>(Rect::make(0, 0, 100, 100));
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  auto c = std::make_shared<View>();
  auto inner = std::make_shared<View>();
  a->setTag(1);
  b->setTag(2);
  c->setTag(3);
  inner->setTag(2);
  root->addSubview(a);
  root->addSubview(b);
  root->insertSubview(c, 0);
  a->addSubview(inner);
  EXPECT_EQ(root->subviews(), (Views{c, a, b}));

  root->bringSubviewToFront(c);
  EXPECT_EQ(root->subviews(), (Views{a, b, c}));
  root->sendSubviewToBack(b);
  EXPECT_EQ(root->subviews(), (Views{b, a, c}));

  EXPECT_EQ(root->viewWithTag(2), b) << "depth first, back to front: b lies behind a's child";
  EXPECT_EQ(root->viewWithTag(9), nullptr);
  std::vector<long> order;
  root->walk([&](View& v) { order.push_back(v.tag()); });
  EXPECT_EQ(order, (std::vector<long>{0, 2, 1, 2, 3}));
}

TEST_F(ViewTest, CenterAndBoundsFollowTheFrame) {
  auto view = std::make_shared<View>(Rect::make(10, 20, 40, 60));
  EXPECT_EQ(view->center(), (Point{30, 50}));
  view->setCenter({100, 100});
  EXPECT_EQ(view->frame(), Rect::make(80, 70, 40, 60));
  view->setBounds(Rect::make(5, 5, 20, 20));
  EXPECT_EQ(view->frame(), Rect::make(90, 90, 20, 20)) << "the centre stays";
  EXPECT_EQ(view->bounds(), Rect::make(5, 5, 20, 20));
}

TEST_F(ViewTest, PointsConvertBetweenViewsOfOneTreeAndAcrossWindows) {
  auto left = std::make_shared<Window>(Rect::make(0, 0, 400, 300));
  auto right = std::make_shared<Window>(Rect::make(400, 50, 400, 300));
  auto panel = std::make_shared<View>(Rect::make(10, 20, 200, 200));
  auto scrolled = std::make_shared<View>(Rect::make(30, 40, 100, 100));
  scrolled->setBounds(Rect::make(0, 15, 100, 100));  // content moved up by 15
  auto leaf = std::make_shared<View>(Rect::make(5, 5, 10, 10));
  left->addSubview(panel);
  panel->addSubview(scrolled);
  scrolled->addSubview(leaf);
  auto other = std::make_shared<View>(Rect::make(1, 1, 50, 50));
  right->addSubview(other);

  struct Case {
    const View* from;
    Point p;
    const View* to;
    Point expected;
  };
  const Case cases[] = {
      {leaf.get(), {0, 0}, nullptr, {45, 50}},        // 5+30+10, 5-15+40+20
      {leaf.get(), {0, 0}, panel.get(), {35, 30}},    // within the panel
      {panel.get(), {35, 30}, leaf.get(), {0, 0}},    // and back
      {leaf.get(), {0, 0}, other.get(), {-356, -1}},  // screen (45, 50) into the right window
      {other.get(), {0, 0}, nullptr, {1, 1}},         // a view of the right window to its window
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from->convertPointToView(c.p, c.to), c.expected) << c.p.x << "," << c.p.y;
    if (c.to) {
      EXPECT_EQ(c.from->convertPointFromView(c.expected, c.to), c.p);
    }
  }
  EXPECT_EQ(leaf->convertPointToScreen({0, 0}), (Point{45, 50}));
  EXPECT_EQ(leaf->convertRectToView(Rect::make(1, 1, 2, 2), nullptr), Rect::make(46, 51, 2, 2));
  EXPECT_EQ(leaf->window(), left);
  EXPECT_EQ(std::make_shared<View>()->window(), nullptr);
}

namespace {
class CountingView : public View {
 public:
  using View::View;
  int layouts = 0;
  void layoutSubviews() override { ++layouts; }
};
}  // namespace

TEST_F(ViewTest, LayoutRunsOnceForEachRequestParentsBeforeChildren) {
  auto parent = std::make_shared<CountingView>(Rect::make(0, 0, 100, 100));
  auto child = std::make_shared<CountingView>(Rect::make(0, 0, 10, 10));
  parent->addSubview(child);
  parent->layoutIfNeeded();
  EXPECT_EQ(std::pair(parent->layouts, child->layouts), std::pair(1, 1)) << "new views are laid out once";
  parent->layoutIfNeeded();
  EXPECT_EQ(std::pair(parent->layouts, child->layouts), std::pair(1, 1)) << "nothing requested";

  child->setFrame(Rect::make(0, 0, 20, 20));  // a new size asks for layout
  child->setFrame(Rect::make(5, 5, 20, 20));  // a move alone does not
  parent->layoutIfNeeded();
  EXPECT_EQ(std::pair(parent->layouts, child->layouts), std::pair(1, 2));

  child->clearNeedsDisplay();
  child->setBackgroundColor(Color::rgb(37, 37, 37));
  EXPECT_TRUE(child->needsDisplay());
  EXPECT_EQ(child->backgroundColor(), (Color{37 / 255.0, 37 / 255.0, 37 / 255.0, 1}));
}

TEST_F(ViewTest, ViewsStartVisibleInteractiveAndSingleTouch) {
  View view;
  EXPECT_EQ(view.alpha(), 1.0);
  EXPECT_FALSE(view.isHidden());
  EXPECT_TRUE(view.isUserInteractionEnabled());
  EXPECT_FALSE(view.isMultipleTouchEnabled());
  EXPECT_FALSE(view.isExclusiveTouch());
  EXPECT_EQ(view.backgroundColor(), Color::clear());
  view.setClipsToBounds(true);
  view.layer().setCornerRadius(14);
  EXPECT_TRUE(view.layer().masksToBounds());
  EXPECT_EQ(view.layer().cornerRadius(), 14);
}

TEST_F(ViewTest, SubviewsFollowTheirSuperviewsSizeByTheirAutoresizingMask) {
  struct Case {
    const char* what;
    unsigned mask;
    Rect after;
  };
  // A 667 x 375 screen's subview at (143, 52, 380, 260) when the screen becomes 812 wide: the 145
  // points go to the flexible parts in proportion to their sizes.
  for (const Case& c : {
           Case{"fixed", AutoresizingNone, Rect::make(143, 52, 380, 260)},
           Case{"centred", AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
                Rect::make(143 + 145.0 * 143 / 287, 52, 380, 260)},
           Case{"stuck to the right", AutoresizingFlexibleLeftMargin, Rect::make(288, 52, 380, 260)},
           Case{"stretched", AutoresizingFlexibleWidth, Rect::make(143, 52, 525, 260)},
       }) {
    SCOPED_TRACE(c.what);
    auto screen = std::make_shared<View>(Rect::make(0, 0, 667, 375));
    auto panel = std::make_shared<View>(Rect::make(143, 52, 380, 260));
    panel->setAutoresizingMask(c.mask);
    screen->addSubview(panel);
    screen->setFrame(Rect::make(0, 0, 812, 375));
    EXPECT_EQ(panel->frame(), c.after);
  }
}
