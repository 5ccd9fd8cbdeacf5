#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using RowLog = std::vector<std::string>;

std::string at(IndexPath ip) { return std::to_string(ip.section) + "." + std::to_string(ip.row); }

// Rows titled by their place, value-1 cells reused under "Row"; records the
// rows it is asked for, the cells it had to make and what the delegate hears.
class RowSource : public TableViewDataSource, public TableViewDelegate {
 public:
  std::vector<long> rows{100};
  double headerHeight = 0;
  std::string prefix = "row ";
  std::vector<IndexPath> asked;
  int made = 0;
  RowLog heard;

  long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(rows.size()); }
  long tableViewNumberOfRowsInSection(TableView&, long section) override {
    return rows[static_cast<std::size_t>(section)];
  }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath ip) override {
    asked.push_back(ip);
    auto cell = table.dequeueReusableCellWithIdentifier("Row");
    if (!cell) {
      ++made;
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "Row");
    }
    cell->textLabel()->setText(prefix + at(ip));
    return cell;
  }
  double tableViewHeightForHeaderInSection(TableView&, long) override { return headerHeight; }
  std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, long section) override {
    auto header = std::make_shared<View>();
    header->setTag(1000 + section);
    return header;
  }
  void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath ip) override { heard.push_back("select " + at(ip)); }
  void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath ip) override { heard.push_back("deselect " + at(ip)); }
  void scrollViewWillBeginDragging(ScrollView&) override { heard.push_back("drag"); }
};

std::vector<IndexPath> rowsOf(long section, long first, long last) {
  std::vector<IndexPath> v;
  for (long r = first; r <= last; ++r) v.push_back({section, r});
  return v;
}

}  // namespace

// A plain table 320 × 440 at (100, 20) of the screen: ten rows of 44 in view.
class TableViewTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    table->setDataSource(source);
    table->setDelegate(source);
    window->addSubview(table);
  }
  // The screen point in the middle of a row, as shown now.
  Point screenPointOfRow(IndexPath ip) const {
    return table->convertPointToScreen(table->rectForRowAtIndexPath(ip).center());
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 500));
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect::make(100, 20, 320, 440));
  std::shared_ptr<RowSource> source = std::make_shared<RowSource>();
  testing_ui::Fingers fingers{world};
};

TEST_F(TableViewTest, CellsRegisteredByNibAreTheFirstObjectOfTheirDescription) {
  const std::string rowNib = R"({"objects": [{"class": "UITableViewCell", "frame": [0, 0, 320, 44],
      "properties": {"accessoryType": "checkmark"},
      "subviews": [{"class": "UILabel", "frame": [200, 0, 100, 44], "properties": {"tag": 7, "text": "自定义"}}]}]})";
  auto bundle = Bundle::bundleWithPath(fixture::makeFolder(
      world.sandbox() / "tmp" / "Rows.bundle",
      {{"RowCell.nib.json", rowNib}, {"BrokenCell.nib.json", R"({"objects": [{"class": "NoSuchCell"}]})"}}));
  table->registerNib(bundle, "RowCell", "Row");
  table->reloadData();
  EXPECT_EQ(source->made, 0) << "every row's cell came from the description";
  auto cell = table->cellForRowAtIndexPath({0, 3});
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "Row");
  EXPECT_EQ(cell->accessoryType(), TableViewCellAccessoryType::Checkmark);
  auto label = std::dynamic_pointer_cast<Label>(cell->viewWithTag(7));
  ASSERT_TRUE(label) << "the description's own subviews come with each cell";
  EXPECT_EQ(label->text(), "自定义");
  EXPECT_NE(cell, table->cellForRowAtIndexPath({0, 4})) << "one description, a new cell per row";

  // A description that cannot load makes no cell, as an unregistered
  // identifier does, and says why.
  LogCapture log;
  table->registerNib(bundle, "BrokenCell", "Broken");
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Broken"), nullptr);
  EXPECT_TRUE(log.contains("NoSuchCell")) << (log.lines().empty() ? "" : log.lines().front());
}

TEST_F(TableViewTest, OnlyRowsInViewAreAskedForAndCellsScrolledOutServeTheRowsComingIn) {
  table->reloadData();
  EXPECT_EQ(source->asked, rowsOf(0, 0, 9));
  EXPECT_EQ(table->contentSize(), (Size{320, 4400}));
  EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 0, 9));

  source->asked.clear();
  table->setContentOffset({0, 22});  // half a row: row 10 peeks in at the bottom
  EXPECT_EQ(source->asked, rowsOf(0, 10, 10));
  for (int i = 0; i < 20; ++i) fingers.drag({250, 400}, {250, 180});  // a finger drags the list far down
  EXPECT_EQ(table->contentOffset(), (Point{0, 3960})) << "the last rows at the bottom of the view";
  EXPECT_EQ(table->indexPathsForVisibleRows(), rowsOf(0, 90, 99));
  EXPECT_LE(source->made, 12) << "a cell for each row in view, and a spare or so while rows pass";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 95})->textLabel()->text(), "row 0.95")
      << "a reused cell shows its new row";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);
  // Every cell in the table is in view: none of the rows that left lingers.
  std::set<View*> shown;
  for (const auto& v : table->subviews()) shown.insert(v.get());
  EXPECT_EQ(shown.size(), 10u);
}

TEST_F(TableViewTest, ATapSelectsTheRowUnderTheFingerBelowAHeaderAndTheDelegateHearsBothEnds) {
  source->rows = {3, 20};
  source->headerHeight = 30;
  table->reloadData();
  // Section 0: header 0..30, rows 30..162; section 1: header 162..192, rows from 192.
  fingers.tap({250, 20 + 30 + 44 + 10});       // row 0.1
  fingers.tap({250, 20 + 192 + 2 * 44 + 40});  // row 1.2
  fingers.tap({250, 20 + 15});                 // on the first header: no row
  EXPECT_EQ(source->heard, (RowLog{"select 0.1", "deselect 0.1", "select 1.2"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 2}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({1, 2})->isSelected());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  // Scrolled, the first section's header is pushed out and the second one's
  // stays at the top of the view while its rows pass under it.
  source->heard.clear();
  table->setContentOffset({0, 300});
  ASSERT_NE(table->headerViewForSection(1), nullptr);
  EXPECT_EQ(table->headerViewForSection(1)->frame(), Rect::make(0, 300, 320, 30));
  EXPECT_EQ(table->headerViewForSection(0), nullptr);
  fingers.tap({250, 20 + 10});               // on the pinned header, over row 1.2
  fingers.tap({250, 20 + (412 - 300) + 5});  // row 1.5 starts at 412
  EXPECT_EQ(source->heard, (RowLog{"deselect 1.2", "select 1.5"}));

  // A drag that starts on a row scrolls and selects nothing.
  source->heard.clear();
  fingers.drag(screenPointOfRow({1, 8}), {250, 100});
  EXPECT_EQ(source->heard, RowLog{"drag"});
  EXPECT_GT(table->contentOffset().y, 300);
}

TEST_F(TableViewTest, ASelectedRowIsHighlightedWhileInViewAndAfterComingBack) {
  table->reloadData();
  fingers.tap(screenPointOfRow({0, 2}));
  const Picture lit = Renderer::renderScreen();
  const Point p = screenPointOfRow({0, 2});
  const Point q = screenPointOfRow({0, 3});
  EXPECT_EQ(lit.pixel(static_cast<int>(p.x) + 100, static_cast<int>(p.y)), (Rgba{217, 217, 217, 255}));
  EXPECT_EQ(lit.pixel(static_cast<int>(q.x) + 100, static_cast<int>(q.y)), (Rgba{255, 255, 255, 255}));
  table->setContentOffset({0, 2000});
  table->setContentOffset({0, 0});
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected()) << "the row is selected, whichever cell shows it";
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());
  table->deselectRowAtIndexPath({0, 2}, false);
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_EQ(source->heard, (RowLog{"select 0.2"})) << "deselecting in code tells the delegate nothing";
}

TEST_F(TableViewTest, ReloadDataAsksAgainDropsTheSelectionAndKeepsTheOffsetWithinTheNewContent) {
  table->reloadData();
  table->setContentOffset({0, 3960});
  table->selectRowAtIndexPath({0, 95}, false, TableViewScrollPosition::None);
  source->rows = {12};
  source->prefix = "new ";
  source->asked.clear();
  table->reloadData();
  EXPECT_EQ(table->contentOffset(), (Point{0, 88})) << "12 rows of 44 less the height";
  EXPECT_EQ(source->asked, rowsOf(0, 2, 11));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "new 0.2");
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_EQ(source->made, 10) << "the reload reuses the cells it had";

  source->prefix = "changed ";
  table->reloadRowsAtIndexPaths({{0, 5}, {0, 0}}, TableViewRowAnimation::Automatic);  // row 0 is out of view
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5})->textLabel()->text(), "changed 0.5");
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 6})->textLabel()->text(), "new 0.6");
}

TEST_F(TableViewTest, ScrollingARowToTheMiddlePutsItsCentreAtTheViewsCentreWithinTheContent) {
  table->reloadData();
  struct Case {
    long row;
    double offset;
  };
  // Row r's centre lies at 44 r + 22; the view's half height is 220.
  const Case cases[] = {{50, 44 * 50 + 22 - 220}, {0, 0}, {3, 0}, {99, 3960}, {97, 3960}, {10, 242}};
  for (const auto& c : cases) {
    table->scrollToRowAtIndexPath({0, c.row}, TableViewScrollPosition::Middle, true);
    EXPECT_EQ(table->contentOffset().y, c.offset) << "row " << c.row;
  }
  table->scrollToRowAtIndexPath({0, 50}, TableViewScrollPosition::Middle, false);
  auto cell = table->cellForRowAtIndexPath({0, 50});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->convertPointToScreen(cell->bounds().center()), table->convertPointToScreen(table->bounds().center()));
  table->scrollToRowAtIndexPath({0, 100}, TableViewScrollPosition::Middle, false);  // no such row
  EXPECT_EQ(table->contentOffset().y, 44 * 50 + 22 - 220);
}

TEST_F(TableViewTest, ARegisteredMakerServesTheIdentifierAndAPooledCellComesBackCleared) {
  int madeByMaker = 0;
  table->registerClass(
      [&] {
        ++madeByMaker;
        return std::make_shared<TableViewCell>();
      },
      "Made");
  auto first = table->dequeueReusableCellWithIdentifier("Made");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->reuseIdentifier(), "Made");
  EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Unknown"), nullptr);

  table->reloadData();
  fingers.tap(screenPointOfRow({0, 0}));
  auto selected = table->cellForRowAtIndexPath({0, 0});
  table->setContentOffset({0, 44});  // row 0 leaves and row 10 comes in
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 10}), selected) << "the cell that left serves the row that came";
  EXPECT_FALSE(selected->isSelected()) << "prepared for another row";
  EXPECT_EQ(selected->textLabel()->text(), "row 0.10");
  EXPECT_EQ(source->made, 10);
  EXPECT_EQ(madeByMaker, 1);
}

TEST_F(TableViewTest, AValueOneRowShowsTextLeftDetailRightAndACheckMarkInTheAccessoryStrip) {
  window->setBackgroundColor(Color::whiteColor());
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "Setting");
  cell->setFrame(Rect::make(0, 0, 320, 44));
  cell->textLabel()->setText("基本设置");
  cell->detailTextLabel()->setText("开");
  cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
  cell->layoutIfNeeded();
  const Picture picture = Renderer::renderView(*cell);
  const Rgba white{255, 255, 255, 255};
  const double strip = 320 - TableViewCell::kAccessoryWidth;
  const Rect text = picture.inkBounds(Rect::make(0, 0, 160, 40), white);
  const Rect detail = picture.inkBounds(Rect::make(160, 0, strip - 160, 40), white);
  const Rect check = picture.inkBounds(Rect::make(strip, 0, TableViewCell::kAccessoryWidth, 40), white);
  EXPECT_GE(text.minX(), TableViewCell::kMargin);
  EXPECT_LT(text.minX(), TableViewCell::kMargin + 4);
  EXPECT_GT(detail.maxX(), strip - TableViewCell::kMargin - 4) << "the detail ends at the content's right margin";
  EXPECT_LE(detail.maxX(), strip - TableViewCell::kMargin + 1);
  ASSERT_FALSE(check.isEmpty());
  // The tick is blue: its strongest pixel has little red and full blue.
  Rgba strongest{255, 255, 255, 255};
  for (int y = static_cast<int>(check.minY()); y < static_cast<int>(check.maxY()); ++y)
    for (int x = static_cast<int>(check.minX()); x < static_cast<int>(check.maxX()); ++x)
      if (picture.pixel(x, y).r < strongest.r) strongest = picture.pixel(x, y);
  EXPECT_LT(strongest.r, 60);
  EXPECT_EQ(strongest.b, 255);
  EXPECT_EQ(TableViewCell(TableViewCellStyle::Default).detailTextLabel(), nullptr);
}

TEST_F(TableViewTest, AButtonInARowFiresOnATapAndLeavesTheRowUnselected) {
  table->reloadData();
  auto cell = table->cellForRowAtIndexPath({0, 3});
  auto button = std::make_shared<Button>(Rect::make(240, 7, 60, 30));
  cell->contentView()->addSubview(button);
  int fired = 0;
  button->addTarget(
      nullptr, [&](Control&) { ++fired; }, ControlEventTouchUpInside);
  fingers.tap(button->convertPointToScreen(button->bounds().center()));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(source->heard, RowLog{});
  fingers.tap(cell->convertPointToScreen({100, 22}));  // beside the button: the row
  EXPECT_EQ(source->heard, (RowLog{"select 0.3"}));
}

TEST_F(TableViewTest, ADataSourceThatNeverReusesCannotGrowThePoolWithoutBound) {
  struct NeverReuse : TableViewDataSource {
    long tableViewNumberOfRowsInSection(TableView&, long) override { return 100; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath) override {
      return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
    }
  };
  auto never = std::make_shared<NeverReuse>();
  table->setDataSource(never);
  for (int i = 0; i < 20; ++i) table->reloadData();  // ten cells left behind each time
  std::size_t pooled = 0;
  while (table->dequeueReusableCellWithIdentifier("Row") && pooled < 1000) ++pooled;
  EXPECT_EQ(pooled, TableView::kMaxPooledCells);
}
