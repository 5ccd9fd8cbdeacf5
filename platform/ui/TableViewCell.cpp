#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/touch/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace plat {

namespace {
constexpr Color kSelectionColor = Color::rgb(217, 217, 217);
constexpr Color kDetailColor = Color::rgb(142, 142, 147);
constexpr Color kSeparatorColor = Color::rgb(200, 199, 204);
constexpr Color kCheckmarkColor = Color::rgb(0, 122, 255);
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier, std::string_view className)
    : View({}, className), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(Color::whiteColor());
}

std::shared_ptr<View> TableViewCell::contentView() {
  if (!contentView_) {
    contentView_ = std::make_shared<View>(bounds());
    // Behind anything a subclass or a nib put into the cell itself.
    insertSubview(contentView_, selectedBackgroundView_ ? 1 : 0);
    setNeedsLayout();
  }
  return contentView_;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    contentView()->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    detailTextLabel_->setTextAlignment(TextAlignment::Right);
    detailTextLabel_->setTextColor(kDetailColor);
    contentView()->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView()->addSubview(imageView_);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessoryType_ = type;
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  showSelection();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    selectedBackgroundView_->setFrame(bounds().atZero());
    insertSubview(selectedBackgroundView_, 0);
  }
  showSelection();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  showSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  showSelection();
}

void TableViewCell::showSelection() {
  const bool shown = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!shown);
  setNeedsDisplay();
}

void TableViewCell::prepareForReuse() {
  selected_ = false;
  highlighted_ = false;
  showSelection();
}

void TableViewCell::layoutSubviews() {
  const Size size = bounds().size;
  const double accessory = accessoryType_ == TableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds().atZero());
  if (!contentView_) return;
  contentView_->setFrame(Rect::make(0, 0, std::max(0.0, size.width - accessory), size.height));
  const double width = contentView_->frame().size.width;
  double x = kMargin;
  if (imageView_ && imageView_->image()) {
    const Size image = Button::imageSize(imageView_->image());
    imageView_->setFrame(Rect::make(kMargin, (size.height - image.height) / 2, image.width, image.height));
    x += image.width + kMargin;
  } else if (imageView_) {
    imageView_->setFrame({});
  }
  // The text runs from the left, the detail from the right, over the same
  // strip: without measuring text, neither is given the other's share.
  const Rect text = Rect::make(x, 0, std::max(0.0, width - x - kMargin), size.height);
  if (textLabel_) textLabel_->setFrame(text);
  if (detailTextLabel_) detailTextLabel_->setFrame(text);
}

void TableViewCell::drawRect(GraphicsContext& context, Rect) {
  const Rect local = bounds().atZero();
  if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None && !selectedBackgroundView_)
    context.fillRect(local, kSelectionColor);
  if (accessoryType_ == TableViewCellAccessoryType::Checkmark) {
    // A tick 14 points wide, centred in the accessory strip.
    const double cx = local.maxX() - kAccessoryWidth / 2, cy = local.center().y;
    context.strokeLine({cx - 7, cy}, {cx - 2, cy + 5}, kCheckmarkColor, 2);
    context.strokeLine({cx - 2, cy + 5}, {cx + 7, cy - 6}, kCheckmarkColor, 2);
  }
  if (separator_)
    context.strokeLine({kMargin, local.maxY() - 0.25}, {local.maxX(), local.maxY() - 0.25}, kSeparatorColor, 0.5);
}

void TableViewCell::touchesBegan(const TouchSet&, const std::shared_ptr<Event>&) {
  auto table = tableView_.lock();
  if (table && table->allowsSelection()) setHighlighted(true);
}

void TableViewCell::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>&) {
  setHighlighted(false);
  // A lift outside the cell selects nothing.
  if (!bounds().contains(touches.front()->locationInView(this))) return;
  if (auto table = tableView_.lock()) table->selectRowOfTappedCell(*this);
}

void TableViewCell::touchesCancelled(const TouchSet&, const std::shared_ptr<Event>&) { setHighlighted(false); }

}  // namespace plat
