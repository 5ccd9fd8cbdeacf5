#include "platform/ui/Label.h"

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

void Label::drawRect(GraphicsContext& context, Rect) {
  context.drawText(text_, bounds(), font_, textColor_, alignment_, lines_);
}

}  // namespace plat
