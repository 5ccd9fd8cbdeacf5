#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/ui/Nib.h"

namespace plat {

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout, std::string_view className)
    : ScrollView(frame, className),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::registerClass(CellMaker maker, const std::string& identifier) {
  makers_[identifier] = std::move(maker);
}

void CollectionView::registerNib(const std::shared_ptr<Bundle>& bundle, const std::string& nibName,
                                 const std::string& identifier) {
  registerClass(
      [bundle, nibName] {
        return std::dynamic_pointer_cast<CollectionViewCell>(Nib::firstObjectNamed(bundle, nibName));
      },
      identifier);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, IndexPath) {
  if (auto it = reusePool_.find(identifier); it != reusePool_.end() && !it->second.empty()) {
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  auto it = makers_.find(identifier);
  auto cell = it != makers_.end() && it->second ? it->second() : nullptr;
  if (!cell) {
    log("UICollectionView: nothing registered makes a cell for \"%@\"", {identifier});
    return nullptr;
  }
  cell->reuseIdentifier_ = identifier;
  return cell;
}

void CollectionView::reloadData() {
  auto keep = shared_from_this();
  for (const auto& [ip, cell] : visibleCells_) cell->removeFromSuperview();
  for (const auto& [ip, cell] : visibleCells_) {
    auto& pool = reusePool_[cell->reuseIdentifier()];
    if (!cell->reuseIdentifier().empty() && pool.size() < kMaxPooledCells) pool.push_back(cell);
  }
  visibleCells_.clear();
  loaded_ = true;
  measure();
  tile();
}

long CollectionView::numberOfItemsInSection(long section) const {
  return section >= 0 && section < numberOfSections() ? items_[static_cast<std::size_t>(section)] : 0;
}

Rect CollectionView::frameForItemAtIndexPath(IndexPath ip) const {
  if (ip.item() < 0 || ip.item() >= numberOfItemsInSection(ip.section)) return {};
  const Rect inSection = layout_->frameOfItem(ip.item(), bounds().size.width);
  return inSection.offsetBy(0, sectionTops_[static_cast<std::size_t>(ip.section)]);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath ip) const {
  auto it = visibleCells_.find(ip);
  return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> items;
  for (const auto& [ip, cell] : visibleCells_) items.push_back(ip);
  return items;
}

void CollectionView::setFrame(Rect frame) {
  const bool resized = frame.size != this->frame().size;
  ScrollView::setFrame(frame);
  // A new width may change how many items make a line.
  if (resized && loaded_) {
    measure();
    tile();
  }
}

void CollectionView::layoutSubviews() {
  if (!loaded_)
    reloadData();
  else
    tile();
}

void CollectionView::contentOffsetDidChange() { tile(); }

void CollectionView::measure() {
  items_.clear();
  sectionTops_.assign(1, 0);
  auto ds = dataSource();
  const long count = ds ? std::max(0L, ds->numberOfSectionsInCollectionView(*this)) : 0;
  const double width = bounds().size.width;
  double y = 0;
  for (long s = 0; s < count; ++s) {
    const long n = std::max(0L, ds->collectionViewNumberOfItemsInSection(*this, s));
    items_.push_back(n);
    y += layout_->sectionHeight(n, width);
    sectionTops_.push_back(y);
  }
  setContentSize({width, y});
}

void CollectionView::tile() {
  if (!loaded_) return;
  const Rect visible = bounds();
  const double width = visible.size.width;
  const long perLine = layout_->itemsPerLine(width);
  // From one line's top to the next one's.
  const double lineHeight = perLine > 0 ? layout_->frameOfItem(perLine, width).minY() : 0;
  std::vector<IndexPath> wanted;
  if (perLine > 0 && lineHeight > 0) {
    for (long s = 0; s < numberOfSections(); ++s) {
      const double top = sectionTops_[static_cast<std::size_t>(s)];
      // Only the lines that reach into the view.
      const long items = items_[static_cast<std::size_t>(s)];
      // Clamped before the cast, NaN to 0: absurd item sizes make absurd offsets.
      const double raw = (visible.minY() - top) / lineHeight;
      const double lines = raw > 0 ? std::min(raw, static_cast<double>(items)) : 0;
      const double first = std::min(std::floor(lines) * static_cast<double>(perLine), static_cast<double>(items));
      for (long i = static_cast<long>(first); i < items; ++i) {
        const Rect f = frameForItemAtIndexPath({s, i});
        if (f.minY() >= visible.maxY()) break;
        if (f.maxY() > visible.minY() && !f.isEmpty()) wanted.push_back({s, i});
      }
    }
  }

  for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
    if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
      ++it;
      continue;
    }
    it->second->removeFromSuperview();
    auto& pool = reusePool_[it->second->reuseIdentifier()];
    if (!it->second->reuseIdentifier().empty() && pool.size() < kMaxPooledCells) pool.push_back(it->second);
    it = visibleCells_.erase(it);
  }

  auto ds = dataSource();
  for (const IndexPath& ip : wanted) {
    auto cell = cellForItemAtIndexPath(ip);
    if (!cell) {
      if (!ds) break;
      cell = ds->collectionViewCellForItemAtIndexPath(*this, ip);
      if (!cell) continue;
      visibleCells_[ip] = cell;
    }
    cell->setFrame(frameForItemAtIndexPath(ip));
    if (cell->superview().get() != this) addSubview(cell);
    cell->layoutIfNeeded();
  }
}

}  // namespace plat
