#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

// Tiles reused under "Tile"; records the items it is asked for.
class TileSource : public CollectionViewDataSource {
 public:
  long items = 10;
  std::string identifier = "Tile";
  std::vector<IndexPath> asked;

  long collectionViewNumberOfItemsInSection(CollectionView&, long) override { return items; }
  std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& view,
                                                                           IndexPath ip) override {
    asked.push_back(ip);
    auto cell = view.dequeueReusableCellWithReuseIdentifier(identifier, ip);
    if (cell) cell->setTag(ip.item());
    return cell;
  }
};

std::vector<IndexPath> itemsOf(long first, long last) {
  std::vector<IndexPath> v;
  for (long i = first; i <= last; ++i) v.push_back(IndexPath::indexPathForItem(i, 0));
  return v;
}

}  // namespace

// The key-description list's shape: a view as wide as the screen's longer
// side (736), tiles a third of it wide and 60 high, no spacing.
class CollectionViewTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    layout->setItemSize({736.0 / 3, 60});
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    collection->setDataSource(source);
    collection->registerClass(
        [&] {
          ++made;
          return std::make_shared<CollectionViewCell>();
        },
        "Tile");
    window->addSubview(collection);
  }
  int made = 0;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 736, 414));
  std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
  std::shared_ptr<CollectionView> collection = std::make_shared<CollectionView>(Rect::make(0, 0, 736, 150), layout);
  std::shared_ptr<TileSource> source = std::make_shared<TileSource>();
  testing_ui::Fingers fingers{world};
};

TEST_F(CollectionViewTest, TilesRegisteredByNibAreTheFirstObjectOfTheirDescription) {
  auto bundle = Bundle::bundleWithPath(fixture::makeFolder(
      world.sandbox() / "tmp" / "Tiles.bundle", {{"TileCell.nib.json", R"({"objects": [{"class": "UICollectionViewCell",
                              "subviews": [{"class": "UILabel", "properties": {"text": "辅助线"}}]}]})"}}));
  collection->registerNib(bundle, "TileCell", "Nib");
  source->identifier = "Nib";
  collection->reloadData();
  EXPECT_EQ(made, 0);
  auto cell = collection->cellForItemAtIndexPath({0, 4});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "Nib");
  ASSERT_EQ(cell->subviews().size(), 1u);
  auto label = std::dynamic_pointer_cast<Label>(cell->subviews().front());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "辅助线");
}

TEST_F(CollectionViewTest, TilesOfAThirdOfTheWidthMakeThreeToALine) {
  collection->reloadData();
  EXPECT_EQ(collection->contentSize(), (Size{736, 240})) << "ten tiles on four lines";
  const double third = 736.0 / 3;
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 0}), Rect::make(0, 0, third, 60));
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 2}), Rect::make(2 * third, 0, third, 60));
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 4}), Rect::make(third, 60, third, 60));
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 9}), Rect::make(0, 180, third, 60));
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 10}), Rect{});

  // With spacing, what is left of a line is shared out between its tiles.
  layout->setItemSize({200, 60});
  layout->setMinimumInteritemSpacing(10);
  layout->setMinimumLineSpacing(5);
  collection->reloadData();
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 2}), Rect::make(536, 0, 200, 60))
      << "three of 200 and two gaps of 68";
  EXPECT_EQ(collection->frameForItemAtIndexPath({0, 3}), Rect::make(0, 65, 200, 60));
  EXPECT_EQ(collection->contentSize().height, 4 * 60 + 3 * 5);
}

TEST_F(CollectionViewTest, OnlyTilesInViewAreAskedForAndScrolledOutOnesAreReused) {
  collection->reloadData();
  EXPECT_EQ(source->asked, itemsOf(0, 8)) << "lines at 0, 60 and 120 reach into 150 points";
  EXPECT_EQ(made, 9);
  source->asked.clear();
  fingers.drag({300, 140}, {300, 40});  // the finger lifts the list by 90 to its end
  EXPECT_EQ(collection->contentOffset(), (Point{0, 90}));
  EXPECT_EQ(source->asked, itemsOf(9, 9));
  EXPECT_EQ(collection->indexPathsForVisibleItems(), itemsOf(3, 9));
  EXPECT_EQ(made, 10) << "midway, four lines reach into the view";
  EXPECT_EQ(collection->cellForItemAtIndexPath({0, 9})->tag(), 9);
  EXPECT_EQ(collection->cellForItemAtIndexPath({0, 0}), nullptr);
  // Back and forth again: the tiles that leave serve those that come.
  source->asked.clear();
  fingers.drag({300, 40}, {300, 140});
  collection->setContentOffset({0, 90});
  EXPECT_EQ(source->asked, (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {0, 9}}));
  EXPECT_EQ(made, 10);
}

TEST_F(CollectionViewTest, AnIdentifierWithoutAMakerGivesNoCellAndSaysSo) {
  LogCapture capture;
  source->identifier = "Unregistered";
  collection->reloadData();
  EXPECT_EQ(collection->indexPathsForVisibleItems(), std::vector<IndexPath>{});
  EXPECT_TRUE(capture.contains("Unregistered"));
}

TEST_F(CollectionViewTest, ItemSizesThatAreNotFiniteAndPositiveShowNothingAndHugeOnesStillTile) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Size size : {Size{nan, 60}, Size{-5, 60}, Size{245, 0}, Size{245, inf}}) {
    layout->setItemSize(size);
    collection->reloadData();
    collection->setContentOffset({0, 1e308});
    EXPECT_EQ(collection->contentSize().height, 0) << size.width << "x" << size.height;
    EXPECT_EQ(collection->indexPathsForVisibleItems(), std::vector<IndexPath>{}) << size.width << "x" << size.height;
  }
  layout->setItemSize({1e12, 1e12});  // one to a line, each far taller than the view
  collection->reloadData();
  collection->setContentOffset({0, 5e12});
  EXPECT_EQ(collection->indexPathsForVisibleItems(), itemsOf(5, 5));
}
