#include "platform/ui/View.h"

#include <algorithm>

namespace plat {

View::View(Rect frame, std::string_view className) : Object(className), frame_(frame) {}

void View::addSubview(const std::shared_ptr<View>& view) {
  if (!view || view.get() == this) return;
  // Keep it alive while it leaves its old place.
  const std::shared_ptr<View> keep = view;
  view->removeFromSuperview();
  subviews_.push_back(keep);
  keep->superview_ = weak_from_this();
}

void View::removeFromSuperview() {
  auto parent = superview_.lock();
  superview_.reset();
  if (!parent) return;
  std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& v) { return v.get() == this; });
}

}  // namespace plat
