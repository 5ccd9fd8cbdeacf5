#pragma once
// The flow layout of a collection view, vertical only: items of one fixed
// size, as many to a line as fit the view's width (at least one), spread
// evenly over it, lines one below the other and sections one after another.
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace plat {

class CollectionViewFlowLayout : public Object {
 public:
  explicit CollectionViewFlowLayout(std::string_view className = "UICollectionViewFlowLayout");

  // The platform's defaults.
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size) { itemSize_ = size; }
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double spacing) { lineSpacing_ = spacing; }
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double spacing) { interitemSpacing_ = spacing; }

  // How many items a line of this width holds, and the room from one
  // item's left edge to the next one's.
  long itemsPerLine(double width) const;
  double itemPitch(double width) const;
  // The height of a section of `items` items.
  double sectionHeight(long items, double width) const;
  // An item's frame within its section.
  Rect frameOfItem(long item, double width) const;

 private:
  Size itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
};

}  // namespace plat
