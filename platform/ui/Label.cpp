#include "platform/ui/Label.h"

#include <algorithm>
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

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSize_ = adjusts;
  setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
  minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
  setNeedsDisplay();
}

Font Label::drawnFont() const {
  if (!adjustsFontSize_ || lines_ != 1) return font_;
  return fontFittingWidth(text_, font_, bounds().size.width, minimumScaleFactor_);
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return {};
  const Size text = measureText(text_, font_, lines_ == 1 ? 0 : size.width, lines_);
  // Whole points, so that a label given this size never cuts its last letter.
  return {std::ceil(text.width), std::ceil(text.height)};
}

std::vector<std::string> Label::linesAsDrawn() const {
  return plat::linesAsDrawn(text_, drawnFont(), bounds().size, lines_, LineBreakMode::TruncatingTail, alignment_);
}

void Label::drawRect(GraphicsContext& context, Rect) {
  context.drawText(text_, bounds(), drawnFont(), textColor_, alignment_, lines_);
}

}  // namespace plat
