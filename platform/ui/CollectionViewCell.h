#pragma once
// An item of a collection view: a view with a reuse identifier and a content
// view (made on first use, since a view holds subviews only once something
// owns it).
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace plat {

class CollectionViewCell : public View {
 public:
  explicit CollectionViewCell(Rect frame = {}, std::string_view className = "UICollectionViewCell");

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  std::shared_ptr<View> contentView();
  // Told when the collection takes the cell out of its reuse pool for another item.
  virtual void prepareForReuse() {}

  void layoutSubviews() override;

 private:
  friend class CollectionView;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
};

}  // namespace plat
