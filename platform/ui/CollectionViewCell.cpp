#include "platform/ui/CollectionViewCell.h"

namespace plat {

CollectionViewCell::CollectionViewCell(Rect frame, std::string_view className) : View(frame, className) {}

std::shared_ptr<View> CollectionViewCell::contentView() {
  if (!contentView_) {
    contentView_ = std::make_shared<View>(bounds().atZero());
    insertSubview(contentView_, 0);
  }
  return contentView_;
}

void CollectionViewCell::layoutSubviews() {
  if (contentView_) contentView_->setFrame(bounds().atZero());
}

}  // namespace plat
