#include "platform/ui/Label.h"

#include <cmath>

#include "platform/ui/render/TextMeasure.h"

namespace plat {

Label::Label(Rect frame) : View(frame, "UILabel") { setUserInteractionEnabled(false); }

void Label::setText(std::string text) {
  text_ = std::move(text);
  setNeedsDisplay();
}

void Label::setFont(Font font) {
  font_ = std::move(font);
  setNeedsDisplay();
}

void Label::setTextColor(Color color) {
  textColor_ = color;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {};
  const Size text = measureText(text_, font_, lines_ == 1 ? 0 : size.width, lines_);
  // Whole points, so that a label given this size never cuts its last letter.
  return {std::ceil(text.width), std::ceil(text.height)};
}

void Label::drawRect(GraphicsContext& context, Rect) {
  context.drawText(text_, bounds(), font_, textColor_, alignment_, lines_);
}

}  // namespace plat
