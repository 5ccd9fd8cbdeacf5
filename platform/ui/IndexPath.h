#pragma once
// The place of a row (tables) or an item (collections): its section and its
// index within the section, ordered section first.
#include <compare>

namespace plat {

struct IndexPath {
  long section = 0;
  long row = 0;

  static IndexPath indexPathForRow(long row, long section) { return {section, row}; }
  static IndexPath indexPathForItem(long item, long section) { return {section, item}; }
  // A collection's name for the row.
  long item() const { return row; }
  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace plat
