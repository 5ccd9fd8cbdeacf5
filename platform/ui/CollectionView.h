#pragma once
// A scroll view of items in sections, placed by a flow layout. The data
// source (held weakly) says how many items there are and gives the cell of
// each; cells are asked for only for the items in view, again as items come
// into view, and a cell that leaves the view goes to the reuse pool of its
// identifier. Every cell comes from `dequeueReusableCellWithReuseIdentifier`,
// so every identifier the data source uses needs a registered maker.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace plat {

class Bundle;

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual long numberOfSectionsInCollectionView(CollectionView&) { return 1; }
  virtual long collectionViewNumberOfItemsInSection(CollectionView& collectionView, long section) = 0;
  virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& collectionView,
                                                                                   IndexPath indexPath) = 0;
};

class CollectionView : public ScrollView {
 public:
  // Makes a cell for an identifier when the pool has none: a class or a nib
  // registered for the identifier comes down to one of these.
  using CellMaker = std::function<std::shared_ptr<CollectionViewCell>()>;
  // As the table's: a pool never grows past this per identifier.
  static constexpr std::size_t kMaxPooledCells = 64;

  CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout,
                 std::string_view className = "UICollectionView");

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) { dataSource_ = dataSource; }

  // The platform's class registration, as a maker.
  void registerClass(CellMaker maker, const std::string& identifier);
  // As the table's: cells from the bundle's description NAME.
  void registerNib(const std::shared_ptr<Bundle>& bundle, const std::string& nibName, const std::string& identifier);
  // A cell from the identifier's pool (told `prepareForReuse`), else a new
  // one from its maker; null, with a log line, for an identifier without one.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                             IndexPath indexPath);

  // Asks the data source again; also after a change of the layout's values.
  void reloadData();
  long numberOfSections() const { return static_cast<long>(items_.size()); }
  long numberOfItemsInSection(long section) const;
  // In content coordinates; empty for an item that does not exist.
  Rect frameForItemAtIndexPath(IndexPath indexPath) const;
  // The cell shown for the item; null when the item is out of view.
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;

  void setFrame(Rect frame) override;
  void layoutSubviews() override;

 protected:
  void contentOffsetDidChange() override;

 private:
  void measure();
  void tile();

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  bool loaded_ = false;
  std::vector<long> items_;          // per section
  std::vector<double> sectionTops_;  // one more than the sections: the last is the content's bottom
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> reusePool_;
  std::map<std::string, CellMaker> makers_;
};

}  // namespace plat
