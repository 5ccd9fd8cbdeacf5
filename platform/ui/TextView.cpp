#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/ui/render/TextMeasure.h"

namespace plat {

TextView::TextView(Rect frame) : ScrollView(frame, "UITextView") {
  setBackgroundColor(Color::whiteColor());
  measureContent();
}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  measureContent();
  setNeedsDisplay();
}

void TextView::setFont(Font font) {
  font_ = std::move(font);
  measureContent();
  setNeedsDisplay();
}

void TextView::setTextColor(Color color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextView::setTextContainerInset(EdgeInsets inset) {
  inset_ = inset;
  measureContent();
  setNeedsDisplay();
}

double TextView::textWidth(double viewWidth) const {
  return std::max(1.0, viewWidth - inset_.left - inset_.right - 2 * kLineFragmentPadding);
}

Size TextView::sizeThatFits(Size size) const {
  const Size text = measureText(text_, font_, textWidth(size.width));
  return {size.width, text.height + inset_.top + inset_.bottom};
}

void TextView::measureContent() { setContentSize(sizeThatFits(bounds().size)); }

void TextView::setFrame(Rect frame) {
  const bool rewraps = frame.size.width != this->frame().size.width;
  ScrollView::setFrame(frame);
  // Only the width changes where the lines break; a new height keeps the content.
  if (rewraps) measureContent();
}

void TextView::drawRect(GraphicsContext& context, Rect) {
  if (text_.empty()) return;
  const double width = textWidth(bounds().size.width);
  const Size text = measureText(text_, font_, width);
  // The drawing centres the text in its rectangle: one exactly as high as the
  // text puts it at the top, and a point more keeps the last line from being
  // cut by rounding.
  context.drawText(text_, Rect::make(inset_.left + kLineFragmentPadding, inset_.top, width, text.height + 1), font_,
                   textColor_, alignment_, 0);
}

}  // namespace plat
