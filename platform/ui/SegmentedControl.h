#pragma once
// A row of equal segments, one of them selected; a tap on a segment selects
// it and sends value-changed when the selection changed.
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace plat {

class SegmentedControl : public Control {
 public:
  static constexpr long kNoSegment = -1;

  explicit SegmentedControl(std::vector<std::string> items, Rect frame = {});

  std::size_t numberOfSegments() const { return items_.size(); }
  const std::string& titleForSegmentAtIndex(std::size_t index) const { return items_.at(index); }
  void setTitle(std::string title, std::size_t index);
  // A new segment at the index (clamped to the list); the selection stays on its segment.
  void insertSegmentWithTitle(std::string title, std::size_t index);
  void removeAllSegments();
  long selectedSegmentIndex() const { return selected_; }
  // Sends nothing, as the platform's does.
  void setSelectedSegmentIndex(long index);
  Color tintColor() const { return tint_; }
  void setTintColor(Color color);
  // The titles' font.
  Font font() const { return font_; }
  // The segment under a point of the control, or kNoSegment.
  long segmentAtPoint(Point point) const;
  void drawRect(GraphicsContext& context, Rect rect) override;

 protected:
  void endTracking(const Touch* touch, Point point) override;

 private:
  std::vector<std::string> items_;
  long selected_ = kNoSegment;
  Color tint_ = Color::rgb(0, 122, 255);
  Font font_ = Font::systemFontOfSize(13);
};

}  // namespace plat
