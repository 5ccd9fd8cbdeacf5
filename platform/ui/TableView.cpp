#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace plat {

namespace {

// Heights from outside: anything but a finite positive number is no height.
double height(double h) { return std::isfinite(h) && h > 0 ? h : 0; }

}  // namespace

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath) {
  return tableView.rowHeight();
}

double TableViewDelegate::tableViewHeightForHeaderInSection(TableView& tableView, long) {
  return tableView.sectionHeaderHeight();
}

TableView::TableView(Rect frame, TableViewStyle style, std::string_view className)
    : ScrollView(frame, className), style_(style) {
  setBackgroundColor(Color::whiteColor());
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
  delegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& [ip, cell] : visibleCells_) {
    cell->separator_ = style == TableViewCellSeparatorStyle::SingleLine;
    cell->setNeedsDisplay();
  }
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  if (auto it = reusePool_.find(identifier); it != reusePool_.end() && !it->second.empty()) {
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  if (auto it = makers_.find(identifier); it != makers_.end() && it->second) {
    auto cell = it->second();
    // The platform gives a registered cell the identifier it was asked for.
    if (cell && cell->reuseIdentifier_.empty()) cell->reuseIdentifier_ = identifier;
    return cell;
  }
  return nullptr;
}

void TableView::registerClass(CellMaker maker, const std::string& identifier) {
  makers_[identifier] = std::move(maker);
}

void TableView::registerNib(const std::shared_ptr<Bundle>& bundle, const std::string& nibName,
                            const std::string& identifier) {
  registerClass(
      [bundle, nibName] { return std::dynamic_pointer_cast<TableViewCell>(Nib::firstObjectNamed(bundle, nibName)); },
      identifier);
}

void TableView::reloadData() {
  // Keeps the table alive while the data source may drop it.
  auto keep = shared_from_this();
  for (const auto& [ip, cell] : visibleCells_) enqueue(cell);
  visibleCells_.clear();
  for (const auto& [section, header] : headers_) header->removeFromSuperview();
  headers_.clear();
  selected_.reset();
  loaded_ = true;
  measure();
  tile();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
  if (!loaded_) {
    reloadData();
    return;
  }
  auto keep = shared_from_this();
  for (const auto& ip : indexPaths)
    if (auto it = visibleCells_.find(ip); it != visibleCells_.end()) {
      enqueue(it->second);
      visibleCells_.erase(it);
    }
  measure();
  if (selected_ && !exists(*selected_)) selected_.reset();
  tile();
}

long TableView::numberOfRowsInSection(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<long>(sections_[static_cast<std::size_t>(section)].rowTops.size()) - 1;
}

bool TableView::exists(IndexPath ip) const { return ip.row >= 0 && ip.row < numberOfRowsInSection(ip.section); }

Rect TableView::rectForRowAtIndexPath(IndexPath ip) const {
  if (!exists(ip)) return {};
  const auto& tops = sections_[static_cast<std::size_t>(ip.section)].rowTops;
  const auto r = static_cast<std::size_t>(ip.row);
  return Rect::make(0, tops[r], bounds().size.width, tops[r + 1] - tops[r]);
}

Rect TableView::rectForHeaderInSection(long section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const Section& s = sections_[static_cast<std::size_t>(section)];
  double y = s.top;
  // A plain table's header stays at the top of the view until the end of
  // its section pushes it out.
  if (style_ == TableViewStyle::Plain)
    y = std::max(s.top, std::min(contentOffset().y, s.rowTops.back() - s.headerHeight));
  return Rect::make(0, y, bounds().size.width, s.headerHeight);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath ip) const {
  auto it = visibleCells_.find(ip);
  return it == visibleCells_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [ip, shown] : visibleCells_)
    if (shown.get() == &cell) return ip;
  return std::nullopt;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  std::vector<IndexPath> rows;
  for (const auto& [ip, cell] : visibleCells_) rows.push_back(ip);
  return rows;
}

std::shared_ptr<View> TableView::headerViewForSection(long section) const {
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second;
}

void TableView::selectRowAtIndexPath(IndexPath ip, bool animated, TableViewScrollPosition position) {
  if (!exists(ip)) return;
  if (selected_ && *selected_ != ip) deselectRowAtIndexPath(*selected_, false);
  selected_ = ip;
  if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated) {
  if (selected_ != ip) return;
  selected_.reset();
  if (auto cell = cellForRowAtIndexPath(ip)) cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(IndexPath ip, TableViewScrollPosition position, bool animated) {
  if (!exists(ip)) {
    log("UITableView: no row %ld in section %ld to scroll to", {ip.row, ip.section});
    return;
  }
  const Rect row = rectForRowAtIndexPath(ip);
  const double h = bounds().size.height;
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::Top:
      y = row.minY();
      break;
    case TableViewScrollPosition::Middle:
      y = row.center().y - h / 2;
      break;
    case TableViewScrollPosition::Bottom:
      y = row.maxY() - h;
      break;
    case TableViewScrollPosition::None:
      if (row.minY() < y)
        y = row.minY();
      else if (row.maxY() > y + h)
        y = row.maxY() - h;
      break;
  }
  setContentOffset({contentOffset().x, y}, animated);
}

void TableView::selectRowOfTappedCell(TableViewCell& cell) {
  const auto ip = indexPathForCell(cell);
  if (!ip || !allowsSelection_) return;
  // Keeps the table alive while the delegate may drop it.
  auto keep = shared_from_this();
  auto d = delegate();
  if (selected_ && *selected_ != *ip) {
    const IndexPath old = *selected_;
    deselectRowAtIndexPath(old, false);
    if (d) d->tableViewDidDeselectRowAtIndexPath(*this, old);
  }
  selected_ = *ip;
  cell.setSelected(true);
  if (d) d->tableViewDidSelectRowAtIndexPath(*this, *ip);
}

void TableView::setFrame(Rect frame) {
  const bool resized = frame.size != this->frame().size;
  ScrollView::setFrame(frame);
  if (!resized || !loaded_) return;
  // Rows are as wide as the table.
  setContentSize({frame.size.width, contentSize().height});
  tile();
}

void TableView::layoutSubviews() {
  if (!loaded_)
    reloadData();
  else
    tile();
}

void TableView::contentOffsetDidChange() { tile(); }

void TableView::measure() {
  sections_.clear();
  auto ds = dataSource();
  auto d = delegate();
  const long count = ds ? std::max(0L, ds->numberOfSectionsInTableView(*this)) : 0;
  double y = 0;
  for (long s = 0; s < count; ++s) {
    Section section;
    section.top = y;
    section.headerHeight = height(d ? d->tableViewHeightForHeaderInSection(*this, s) : sectionHeaderHeight_);
    y += section.headerHeight;
    const long rows = std::max(0L, ds->tableViewNumberOfRowsInSection(*this, s));
    section.rowTops.reserve(static_cast<std::size_t>(rows) + 1);
    for (long r = 0; r < rows; ++r) {
      section.rowTops.push_back(y);
      y += height(d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : rowHeight_);
    }
    section.rowTops.push_back(y);
    sections_.push_back(std::move(section));
  }
  setContentSize({bounds().size.width, y});
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
  cell->removeFromSuperview();
  cell->setHighlighted(false);
  if (cell->reuseIdentifier().empty()) return;
  auto& pool = reusePool_[cell->reuseIdentifier()];
  if (pool.size() < kMaxPooledCells) pool.push_back(cell);
}

void TableView::tile() {
  if (!loaded_) return;
  const Rect visible = bounds();
  std::vector<IndexPath> wanted;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& tops = sections_[s].rowTops;
    // The first row whose bottom lies below the view's top.
    auto r =
        static_cast<std::size_t>(std::upper_bound(tops.begin() + 1, tops.end(), visible.minY()) - (tops.begin() + 1));
    for (; r + 1 < tops.size() && tops[r] < visible.maxY(); ++r)
      if (tops[r + 1] > tops[r]) wanted.push_back({static_cast<long>(s), static_cast<long>(r)});
  }

  // Rows that left the view go first, so their cells can serve those coming in.
  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
      ++it;
      continue;
    }
    enqueue(it->second);
    it = visibleCells_.erase(it);
  }

  auto ds = dataSource();
  auto self = std::static_pointer_cast<TableView>(shared_from_this());
  for (const IndexPath& ip : wanted) {
    std::shared_ptr<TableViewCell> cell = cellForRowAtIndexPath(ip);
    if (!cell) {
      if (!ds) break;
      cell = ds->tableViewCellForRowAtIndexPath(*this, ip);
      if (!cell) {
        log("UITableView: the data source gave no cell for row %ld in section %ld", {ip.row, ip.section});
        continue;
      }
      visibleCells_[ip] = cell;
    }
    cell->tableView_ = self;
    cell->separator_ = separatorStyle_ == TableViewCellSeparatorStyle::SingleLine;
    if (cell->isSelected() != (selected_ == ip)) cell->setSelected(selected_ == ip);
    cell->setFrame(rectForRowAtIndexPath(ip));
    if (cell->superview().get() != this) addSubview(cell);
    cell->layoutIfNeeded();
  }

  auto d = delegate();
  for (long s = 0; s < numberOfSections(); ++s) {
    const Rect rect = rectForHeaderInSection(s);
    const bool inView = rect.size.height > 0 && rect.maxY() > visible.minY() && rect.minY() < visible.maxY();
    auto it = headers_.find(s);
    if (!inView) {
      if (it != headers_.end()) {
        it->second->removeFromSuperview();
        headers_.erase(it);
      }
      continue;
    }
    if (it == headers_.end()) {
      auto header = makeHeader(s);
      if (!header) continue;
      it = headers_.emplace(s, header).first;
    }
    it->second->setFrame(rect);
    // Headers stay in front of the rows that scroll under them.
    if (it->second->superview().get() != this)
      addSubview(it->second);
    else
      bringSubviewToFront(it->second);
  }
}

std::shared_ptr<View> TableView::makeHeader(long section) {
  if (auto d = delegate())
    if (auto view = d->tableViewViewForHeaderInSection(*this, section)) return view;
  auto ds = dataSource();
  const std::string title = ds ? ds->tableViewTitleForHeaderInSection(*this, section) : std::string();
  if (title.empty()) return nullptr;
  const Rect rect = rectForHeaderInSection(section);
  auto header = std::make_shared<View>(rect);
  header->setBackgroundColor(Color::rgb(247, 247, 247));
  auto label = std::make_shared<Label>(Rect::make(
      TableViewCell::kMargin, 0, std::max(0.0, rect.size.width - 2 * TableViewCell::kMargin), rect.size.height));
  label->setText(title);
  label->setFont(Font::boldSystemFontOfSize(15));
  header->addSubview(label);
  return header;
}

}  // namespace plat
