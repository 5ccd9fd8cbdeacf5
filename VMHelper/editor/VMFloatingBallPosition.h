#pragma once
// The place of one item of the ball's item list: items stand on the outline
// of a square of half-side `itemWidth` around the screen's centre, item 0
// straight above the centre and the others clockwise after it at equal angles.
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

class VMFloatingBallPosition : public plat::Object {
 public:
  VMFloatingBallPosition();
  // `count` is clamped to 0..`maxCount`.
  static std::shared_ptr<VMFloatingBallPosition> positionWithCount(long count, long index);

  long count() const { return count_; }
  long index() const { return index_; }
  plat::Point center() const { return center_; }
  // An `itemWidth` square around the centre.
  plat::Rect frame() const;

 private:
  long count_ = 0;
  long index_ = 0;
  plat::Point center_;
};
