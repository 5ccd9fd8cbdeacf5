#include "platform/services/PopoverMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/touch/Touch.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/render/TextMeasure.h"

namespace plat {

namespace {

Color panelColor(PopoverMenuStyle style) {
  return style == PopoverMenuStyle::Dark ? Color::rgb(50, 50, 50, 0.95) : Color::whiteColor();
}

}  // namespace

std::shared_ptr<PopoverMenu> PopoverMenu::showFromView(const std::shared_ptr<View>& anchor,
                                                       std::vector<PopoverMenuItem> items, Selection selection,
                                                       PopoverMenuStyle style, bool showsShade,
                                                       const std::shared_ptr<View>& host) {
  if (!anchor || items.empty()) return nullptr;
  std::shared_ptr<View> into = host;
  if (!into) into = Application::sharedApplication()->keyWindow();
  if (!into) into = anchor->window();
  if (!into || !anchor->window()) return nullptr;
  auto menu = std::make_shared<PopoverMenu>(std::move(items), std::move(selection), style, showsShade);
  menu->setFrame(into->bounds());
  menu->build();
  // Through the screen, so an anchor in another window places the menu too.
  const Point origin = into->convertPointFromScreen(anchor->convertPointToScreen(anchor->bounds().origin));
  menu->place({origin, anchor->bounds().size});
  into->addSubview(menu);
  menu->setAlpha(0);
  animateWithDuration(kAnimationDuration, [m = menu.get()] { m->setAlpha(1); });
  return menu;
}

PopoverMenu::PopoverMenu(std::vector<PopoverMenuItem> items, Selection selection, PopoverMenuStyle style,
                         bool showsShade)
    : View({}, "PopoverMenu"),
      items_(std::move(items)),
      selection_(std::move(selection)),
      style_(style),
      showsShade_(showsShade),
      panel_(std::make_shared<View>()) {
  setBackgroundColor(showsShade_ ? kShadeColor : Color::clear());
  // The rows take no touches: the menu tells them apart by place.
  panel_->setUserInteractionEnabled(false);
  panel_->setBackgroundColor(panelColor(style_));
  panel_->layer().setCornerRadius(kCornerRadius);
  panel_->setClipsToBounds(true);
}

void PopoverMenu::build() {
  // Not in the constructor: a view can only be a superview once it is shared.
  addSubview(panel_);
  const bool anyImage = std::any_of(items_.begin(), items_.end(), [](const auto& i) { return i.image != nullptr; });
  const Font font = Font::systemFontOfSize(kFontSize);
  double titleWidth = 0;
  for (const auto& item : items_) titleWidth = std::max(titleWidth, std::ceil(measureText(item.title, font, 0).width));
  textLeft_ = kPadding + (anyImage ? kImageSize + kPadding : 0);
  columnWidth_ = std::min(std::max(kMinWidth, textLeft_ + titleWidth + kPadding), bounds().size.width - 2 * kMargin);
}

std::size_t PopoverMenu::rowsPerColumn() const { return (items_.size() + columns_ - 1) / columns_; }

void PopoverMenu::layOutRows(std::size_t columns) {
  columns_ = std::max<std::size_t>(1, columns);
  const std::size_t perColumn = rowsPerColumn();
  const double width = columnWidth_;
  panel_->setFrame(
      Rect::make(0, 0, width * static_cast<double>(columns_), kRowHeight * static_cast<double>(perColumn)));
  const Font font = Font::systemFontOfSize(kFontSize);
  const Color textColor = style_ == PopoverMenuStyle::Dark ? Color::whiteColor() : Color::black();
  const Color lineColor = style_ == PopoverMenuStyle::Dark ? Color::white(1, 0.2) : Color::white(0, 0.15);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const double x = width * static_cast<double>(i / perColumn);
    const double y = kRowHeight * static_cast<double>(i % perColumn);
    if (items_[i].image) {
      auto image = std::make_shared<ImageView>(
          Rect::make(x + kPadding, y + (kRowHeight - kImageSize) / 2, kImageSize, kImageSize));
      image->setImage(items_[i].image);
      panel_->addSubview(image);
    }
    auto label = std::make_shared<Label>(Rect::make(x + textLeft_, y, width - textLeft_ - kPadding, kRowHeight));
    label->setText(items_[i].title);
    label->setFont(font);
    label->setTextColor(textColor);
    panel_->addSubview(label);
    if (i % perColumn > 0) {
      auto line = std::make_shared<View>(Rect::make(x + kPadding, y, width - 2 * kPadding, 0.5));
      line->setBackgroundColor(lineColor);
      panel_->addSubview(line);
    }
  }
  for (std::size_t column = 1; column < columns_; ++column) {
    auto line = std::make_shared<View>(
        Rect::make(width * static_cast<double>(column), kPadding, 0.5, panel_->frame().size.height - 2 * kPadding));
    line->setBackgroundColor(lineColor);
    panel_->addSubview(line);
  }
}

void PopoverMenu::place(Rect anchor) {
  const Rect b = bounds();
  const double below = b.maxY() - kMargin - anchor.maxY() - kArrowHeight;
  const double above = anchor.minY() - kArrowHeight - kMargin - b.minY();
  const double tallest = kRowHeight * static_cast<double>(items_.size());
  std::size_t columns = 1;
  if (tallest > below && tallest > above) {
    // Rows beside rows, on the side with more room, when the window is wide enough for them.
    const auto fitting = static_cast<std::size_t>(std::max(below, above) / kRowHeight);
    if (fitting > 0) {
      const std::size_t needed = (items_.size() + fitting - 1) / fitting;
      if (columnWidth_ * static_cast<double>(needed) <= b.size.width - 2 * kMargin) columns = needed;
    }
  }
  layOutRows(columns);
  const Size size = panel_->frame().size;
  // Below when it fits there, else on the side with more room.
  pointsUp_ = below >= size.height || below >= above;
  double y = pointsUp_ ? anchor.maxY() + kArrowHeight : anchor.minY() - kArrowHeight - size.height;
  y = std::clamp(y, b.minY() + kMargin, std::max(b.minY() + kMargin, b.maxY() - kMargin - size.height));
  const double x = std::clamp(anchor.center().x - size.width / 2, b.minX() + kMargin,
                              std::max(b.minX() + kMargin, b.maxX() - kMargin - size.width));
  panel_->setFrame(Rect::make(x, y, size.width, size.height));
  // The arrow points at the anchor's middle, but never leaves the panel's
  // straight edge for its rounded corners.
  const double reach = kCornerRadius + kArrowWidth / 2;
  const double tipX =
      size.width > 2 * reach ? std::clamp(anchor.center().x, x + reach, x + size.width - reach) : x + size.width / 2;
  arrowTip_ = {tipX, pointsUp_ ? y - kArrowHeight : y + size.height + kArrowHeight};
  setNeedsDisplay();
}

Rect PopoverMenu::rowFrame(std::size_t index) const {
  const Rect p = panel_->frame();
  const std::size_t perColumn = rowsPerColumn();
  return Rect::make(p.minX() + columnWidth_ * static_cast<double>(index / perColumn),
                    p.minY() + kRowHeight * static_cast<double>(index % perColumn), columnWidth_, kRowHeight);
}

long PopoverMenu::rowAt(Point point) const {
  const Rect p = panel_->frame();
  if (!p.contains(point) || columnWidth_ <= 0) return -1;
  const auto column = static_cast<std::size_t>((point.x - p.minX()) / columnWidth_);
  const auto row = static_cast<std::size_t>((point.y - p.minY()) / kRowHeight);
  const std::size_t perColumn = rowsPerColumn();
  if (column >= columns_ || row >= perColumn) return -1;
  const std::size_t index = column * perColumn + row;
  // The last column may hold fewer rows: its empty place chooses nothing.
  return index < items_.size() ? static_cast<long>(index) : -1;
}

void PopoverMenu::dismiss() {
  if (dismissing_) return;
  dismissing_ = true;
  // Touches during the fade reach the window as if the menu were gone.
  setUserInteractionEnabled(false);
  auto self = shared_from_this();
  animateWithDuration(
      kAnimationDuration, [this] { setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void PopoverMenu::touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>&) {
  downRow_ = rowAt(touches.front()->locationInView(this));
}

void PopoverMenu::touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>&) {
  if (dismissing_) return;
  const long row = rowAt(touches.front()->locationInView(this));
  const long down = downRow_;
  downRow_ = -1;
  if (row >= 0 && row != down) return;  // a finger that slid between rows chooses nothing
  // Keeps the rows' handlers alive while they run.
  auto self = shared_from_this();
  dismiss();
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(row);
  if (items_[index].handler) items_[index].handler();
  if (selection_) selection_(index);
}

void PopoverMenu::drawRect(GraphicsContext& context, Rect) {
  // The arrow, as rows of a triangle: the context has no paths.
  const Color color = panelColor(style_);
  const double edge = pointsUp_ ? panel_->frame().minY() : panel_->frame().maxY();
  for (double d = 0; d < kArrowHeight; d += 1) {
    const double half = kArrowWidth / 2 * (kArrowHeight - d) / kArrowHeight;
    const double y = pointsUp_ ? edge - d - 0.5 : edge + d + 0.5;
    context.strokeLine({arrowTip_.x - half, y}, {arrowTip_.x + half, y}, color, 1);
  }
}

}  // namespace plat
