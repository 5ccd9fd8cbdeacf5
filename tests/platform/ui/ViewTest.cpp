#include "platform/ui/View.h"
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
