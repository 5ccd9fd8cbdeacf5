#pragma once
// A scroll view of rows in sections, each section under an optional header.
// The data source says how many rows there are and gives the cell of each
// row; the delegate gives heights and header views and hears selections.
// Both are held weakly.
//
// Heights are asked for every row at `reloadData` (they make the content
// size), cells only for the rows in view, again as rows come into view; a
// cell that leaves the view goes to the reuse pool of its identifier, where
// `dequeueReusableCellWithIdentifier` finds it. The data source is first
// asked at `reloadData` or at the first layout.
//
// In the plain style a section's header stays at the top of the view while
// its rows scroll under it. One row at a time is selected: by a tap (the
// delegate hears of it) or by `selectRowAtIndexPath` (it does not).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace plat {

class Bundle;

class TableView;

// The platform's numbers.
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class TableViewRowAnimation {
  Fade = 0,
  Right = 1,
  Left = 2,
  Top = 3,
  Bottom = 4,
  None = 5,
  Middle = 6,
  Automatic = 100
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual long numberOfSectionsInTableView(TableView&) { return 1; }
  virtual long tableViewNumberOfRowsInSection(TableView& tableView, long section) = 0;
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) = 0;
  // A section with a title and no header view of the delegate's gets a plain header showing it.
  virtual std::string tableViewTitleForHeaderInSection(TableView&, long /*section*/) { return {}; }
};

// Every method is optional; the defaults are the table's own values.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
  virtual double tableViewHeightForHeaderInSection(TableView& tableView, long section);
  virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, long /*section*/) { return nullptr; }
  virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) {}
  virtual void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath) {}
};

class TableView : public ScrollView {
 public:
  // Makes a cell for an identifier when the pool has none: a class or a nib
  // registered for the identifier comes down to one of these.
  using CellMaker = std::function<std::shared_ptr<TableViewCell>()>;
  // A pool keeps at most this many cells per identifier: a data source that
  // makes new cells instead of reusing them must not grow it at every reload.
  static constexpr std::size_t kMaxPooledCells = 64;

  explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain,
                     std::string_view className = "UITableView");

  TableViewStyle style() const { return style_; }
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) { dataSource_ = dataSource; }
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height) { rowHeight_ = height; }
  // 0 unless set: a section has a header only when given a height.
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height) { sectionHeaderHeight_ = height; }
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  // Kept for the screens that set it; cells here have fixed margins.
  bool cellLayoutMarginsFollowReadableWidth() const { return followsReadableWidth_; }
  void setCellLayoutMarginsFollowReadableWidth(bool follows) { followsReadableWidth_ = follows; }

  // A cell from the identifier's pool (told `prepareForReuse`), else a new
  // one from the identifier's maker, else null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The platform's class registration, as a maker.
  void registerClass(CellMaker maker, const std::string& identifier);
  // Cells from the bundle's description NAME (loaded with no owner; its
  // first object is the cell). A description that fails to load logs and
  // makes no cell, as a missing maker does.
  void registerNib(const std::shared_ptr<Bundle>& bundle, const std::string& nibName, const std::string& identifier);

  // Asks the data source and the delegate again, and drops the selection.
  void reloadData();
  // Asks again for these rows' heights and, where in view, their cells.
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);

  long numberOfSections() const { return static_cast<long>(sections_.size()); }
  long numberOfRowsInSection(long section) const;
  // In content coordinates; empty for a row that does not exist.
  Rect rectForRowAtIndexPath(IndexPath indexPath) const;
  Rect rectForHeaderInSection(long section) const;
  // The cell shown for the row; null when the row is out of view.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  // The header view shown for the section; null when out of view or none.
  std::shared_ptr<View> headerViewForSection(long section) const;

  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(IndexPath indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
  // Scrolls as far as the content allows towards placing the row at the top,
  // middle or bottom of the view (None: just into view).
  void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

  // The cell's lift: deselects the selected row (the delegate hears of it),
  // then selects the cell's (it hears of that too).
  void selectRowOfTappedCell(TableViewCell& cell);

  void setFrame(Rect frame) override;
  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    std::vector<double> rowTops;  // one more than the rows: the last is the section's bottom
  };
  bool exists(IndexPath indexPath) const;
  void measure();
  void tile();
  void enqueue(const std::shared_ptr<TableViewCell>& cell);
  std::shared_ptr<View> makeHeader(long section);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_ = 0;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  bool allowsSelection_ = true;
  bool followsReadableWidth_ = false;
  bool loaded_ = false;
  std::vector<Section> sections_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visibleCells_;
  std::map<long, std::shared_ptr<View>> headers_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::map<std::string, CellMaker> makers_;
  std::optional<IndexPath> selected_;
};

}  // namespace plat
