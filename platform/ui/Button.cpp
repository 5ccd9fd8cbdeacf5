#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/TextMeasure.h"

namespace plat {

namespace {
// The platform's tint for system-style buttons.
constexpr Color kSystemTint = Color::rgb(0, 122, 255);
}  // namespace

Button::Button(Rect frame, ButtonType type, std::string_view className) : Control(frame, className), type_(type) {
  setTitleColor(type == ButtonType::System ? kSystemTint : Color::whiteColor(), ControlStateNormal);
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(Rect{}, type); }

template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) {
  // The exact state first; then, of a combined state, highlighted, selected
  // or disabled alone; then normal.
  if (auto it = values.find(state); it != values.end()) return it->second;
  for (unsigned single : {ControlStateHighlighted, ControlStateSelected, ControlStateDisabled})
    if (state & single)
      if (auto it = values.find(single); it != values.end()) return it->second;
  if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
  return std::nullopt;
}

void Button::setTitle(std::string title, unsigned state) {
  titles_[state] = std::move(title);
  setNeedsLayout();
  setNeedsDisplay();
}

std::string Button::titleForState(unsigned state) const { return lookup(titles_, state).value_or(""); }

void Button::setTitleColor(Color color, unsigned state) {
  titleColors_[state] = color;
  setNeedsDisplay();
}

Color Button::titleColorForState(unsigned state) const {
  auto color = lookup(titleColors_, state).value_or(Color::whiteColor());
  // A system button dims its title while pressed unless told otherwise.
  if (type_ == ButtonType::System && (state & ControlStateHighlighted) && !titleColors_.contains(state))
    color = color.withAlpha(color.alpha * 0.2);
  return color;
}

void Button::setImage(Image image, unsigned state) {
  images_[state] = std::move(image);
  setNeedsLayout();
  setNeedsDisplay();
}

Button::Image Button::imageForState(unsigned state) const { return lookup(images_, state).value_or(nullptr); }

void Button::setBackgroundImage(Image image, unsigned state) {
  backgroundImages_[state] = std::move(image);
  setNeedsDisplay();
}

Button::Image Button::backgroundImageForState(unsigned state) const {
  return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setTitleFont(Font font) {
  titleFont_ = std::move(font);
  setNeedsDisplay();
}

void Button::setTitleNumberOfLines(int lines) {
  titleLines_ = lines;
  setNeedsDisplay();
}

void Button::setTitleLineBreakMode(LineBreakMode mode) {
  titleLineBreakMode_ = mode;
  setNeedsDisplay();
}

void Button::setTitleAdjustsFontSizeToFitWidth(bool adjusts) {
  titleAdjustsFontSize_ = adjusts;
  setNeedsDisplay();
}

void Button::setTitleMinimumScaleFactor(double factor) {
  titleMinimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
  setNeedsDisplay();
}

Font Button::drawnTitleFont() const {
  if (!titleAdjustsFontSize_ || titleLines_ != 1) return titleFont_;
  return fontFittingWidth(currentTitle(), titleFont_,
                          titleRectForContentRect(contentRectForBounds(bounds())).size.width, titleMinimumScaleFactor_);
}

std::vector<std::string> Button::titleLinesAsDrawn() const {
  return linesAsDrawn(currentTitle(), drawnTitleFont(), titleRectForContentRect(contentRectForBounds(bounds())).size,
                      titleLines_, titleLineBreakMode_, TextAlignment::Center);
}

std::vector<DrawnLine> Button::drawnTitleLines() const {
  const Rect rect = titleRectForContentRect(contentRectForBounds(bounds()));
  std::vector<DrawnLine> lines =
      drawnLines(currentTitle(), drawnTitleFont(), rect.size, titleLines_, TextAlignment::Center, titleLineBreakMode_);
  for (DrawnLine& line : lines) line.ink = line.ink.offsetBy(rect.minX(), rect.minY());
  return lines;
}

void Button::setImageContentMode(ContentMode mode) {
  imageContentMode_ = mode;
  setNeedsDisplay();
}

Size Button::sizeThatFits(Size) const {
  const Size image = imageSize(currentImage());
  const std::string title = currentTitle();
  const Size text = title.empty() ? Size{} : measureText(title, titleFont_, 0, 1);
  const double width = contentInsets_.left + image.width + text.width + contentInsets_.right;
  const double height = contentInsets_.top + std::max(image.height, text.height) + contentInsets_.bottom;
  // Whole points, so that the title drawn in this size is never cut.
  return {std::ceil(width), std::ceil(height)};
}

Size Button::imageSize(const Image& image) {
  if (!image) return {};
  const double scale = Screen::mainScreen()->scale();
  return {image->pixelWidth() / scale, image->pixelHeight() / scale};
}

Rect Button::contentRectForBounds(Rect bounds) const { return contentInsets_.inset(bounds); }

Rect Button::imageRectForContentRect(Rect contentRect) const {
  const Size size = imageSize(currentImage());
  if (size.width <= 0) return imageInsets_.inset({contentRect.center(), {}});
  const double y = contentRect.origin.y + (contentRect.size.height - size.height) / 2;
  const double x =
      currentTitle().empty() ? contentRect.origin.x + (contentRect.size.width - size.width) / 2 : contentRect.origin.x;
  return imageInsets_.inset({{x, y}, size});
}

Rect Button::titleRectForContentRect(Rect contentRect) const {
  const double imageWidth = imageSize(currentImage()).width;
  Rect r = contentRect;
  r.origin.x += imageWidth;
  r.size.width -= imageWidth;
  return titleInsets_.inset(r);
}

void Button::drawRect(GraphicsContext& context, Rect) {
  if (auto background = currentBackgroundImage()) context.drawImage(background.get(), bounds());
  const Rect content = contentRectForBounds(bounds());
  if (auto image = currentImage()) context.drawImage(image.get(), imageRectForContentRect(content), imageContentMode_);
  drawTitle(context);
}

void Button::drawTitle(GraphicsContext& context, Point origin) const {
  const std::string title = currentTitle();
  if (title.empty()) return;
  const Rect rect = titleRectForContentRect(contentRectForBounds(bounds()));
  context.drawText(title, rect.offsetBy(origin.x, origin.y), drawnTitleFont(), currentTitleColor(),
                   TextAlignment::Center, titleLines_, titleLineBreakMode_);
}

}  // namespace plat
