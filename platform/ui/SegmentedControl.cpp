#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace plat {

SegmentedControl::SegmentedControl(std::vector<std::string> items, Rect frame)
    : Control(frame, "UISegmentedControl"), items_(std::move(items)) {}

void SegmentedControl::setTitle(std::string title, std::size_t index) {
  if (index < items_.size()) items_[index] = std::move(title);
  setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithTitle(std::string title, std::size_t index) {
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(title));
  if (selected_ != kNoSegment && static_cast<std::size_t>(selected_) >= index) ++selected_;
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  items_.clear();
  selected_ = kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(long index) {
  selected_ = index >= 0 && static_cast<std::size_t>(index) < items_.size() ? index : kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setTintColor(Color color) {
  tint_ = color;
  setNeedsDisplay();
}

long SegmentedControl::segmentAtPoint(Point point) const {
  const Rect b = bounds();
  if (items_.empty() || !b.contains(point)) return kNoSegment;
  const double width = b.size.width / static_cast<double>(items_.size());
  return static_cast<long>(std::floor((point.x - b.minX()) / width));
}

void SegmentedControl::endTracking(const Touch*, Point point) {
  const long index = segmentAtPoint(point);
  if (index == kNoSegment || index == selected_) return;
  setSelectedSegmentIndex(index);
  sendActionsForControlEvents(ControlEventValueChanged);
}

void SegmentedControl::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  if (items_.empty()) return;
  const double width = b.size.width / static_cast<double>(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Rect cell = Rect::make(b.minX() + width * static_cast<double>(i), b.minY(), width, b.size.height);
    const bool on = static_cast<long>(i) == selected_;
    if (on) context.fillRect(cell, tint_);
    context.drawText(items_[i], cell, font_, on ? Color::whiteColor() : tint_, TextAlignment::Center);
  }
  context.strokeRect(b, tint_, 1, 4);
}

}  // namespace plat
