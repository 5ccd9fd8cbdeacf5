#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/ui/render/TextMeasure.h"

namespace plat {

TextField::TextField(Rect frame) : Control(frame, "UITextField") {}

void TextField::setText(std::string text) {
  text_ = std::move(text);
  selection_ = {utf8::length(text_), 0};
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setFont(Font font) {
  font_ = std::move(font);
  setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
  textColor_ = color;
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextField::setSelectedRange(TextRange range) {
  const std::size_t n = utf8::length(text_);
  range.location = std::min(range.location, n);
  range.length = std::min(range.length, n - range.location);
  selection_ = range;
  setNeedsDisplay();
}

bool TextField::isFirstResponder() const {
  auto keyboard = Keyboard::existing();
  return keyboard && keyboard->firstResponder().get() == this;
}

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // Keeps the field alive while its delegate and actions run.
  auto self = std::static_pointer_cast<TextField>(shared_from_this());
  if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  auto keyboard = Keyboard::current();
  if (!keyboard->take(self, *this)) return false;
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  // The delegate or an action may already have ended the editing.
  if (isFirstResponder()) keyboard->raise();
  setNeedsDisplay();
  return true;
}

bool TextField::stopEditing(bool force) {
  if (!isFirstResponder()) return true;
  auto self = shared_from_this();
  if (!force)
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
  Keyboard::current()->release(*this);
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
  setNeedsDisplay();
  return true;
}

void TextField::endTracking(const Touch*, Point) {
  if (!isTouchInside()) return;
  if (isFirstResponder())
    // A tap in the field while it edits puts the caret at the end.
    setSelectedRange({utf8::length(text_), 0});
  else
    becomeFirstResponder();
}

void TextField::replace(TextRange range, const std::string& replacement) {
  auto self = shared_from_this();
  if (auto d = delegate(); d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return;
  const std::size_t from = utf8::offsetOf(text_, range.location);
  const std::size_t to = utf8::offsetOf(text_, range.location + range.length);
  text_.replace(from, to - from, replacement);
  selection_ = {range.location + utf8::length(replacement), 0};
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventEditingChanged);
}

void TextField::insertText(const std::string& text) {
  if (!isFirstResponder()) return;
  if (text == "\n") {
    // One line only: return is a request to finish, never a character.
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this)) return;
    const bool listened = allControlEvents() & ControlEventEditingDidEndOnExit;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    if (listened) stopEditing(false);
    return;
  }
  replace(selection_, text);
}

void TextField::deleteBackward() {
  if (!isFirstResponder()) return;
  if (selection_.length > 0)
    replace(selection_, "");
  else if (selection_.location > 0)
    replace({selection_.location - 1, 1}, "");
}

void TextField::drawRect(GraphicsContext& context, Rect) {
  const Rect b = bounds();
  if (borderStyle_ == TextBorderStyle::RoundedRect) {
    context.fillRect(b, Color::whiteColor(), 5);
    context.strokeRect(b, Color::white(0.8), 0.5, 5);
  } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
    context.strokeRect(b, Color::black(), 1);
  }
  const Rect area = b.insetBy(kTextInset, 0);
  const bool editing = isEditing();
  // The selection lies under the text, the caret over it; both only while editing.
  if (editing && selection_.length > 0) {
    const double from = caretX(area, selection_.location), to = caretX(area, selection_.location + selection_.length);
    context.fillRect(lineRect(area, from, to), kTint.withAlpha(0.25));
  }
  if (text_.empty())
    context.drawText(placeholder_, area, font_, Color::white(0.7), alignment_);
  else
    context.drawText(text_, area, font_, textColor_, alignment_);
  if (editing && selection_.length == 0) {
    const double x = caretX(area, selection_.location);
    context.fillRect(lineRect(area, x - kCaretWidth / 2, x + kCaretWidth / 2), kTint);
  }
}

double TextField::caretX(Rect area, std::size_t index) const {
  // Measured as the text is drawn: on one line, placed by the alignment.
  const double whole = text_.empty() ? 0 : measureText(text_, font_, 0, 1).width;
  const std::string before = text_.substr(0, utf8::offsetOf(text_, index));
  const double offset = before.empty() ? 0 : measureText(before, font_, 0, 1).width;
  const double free = std::max(0.0, area.size.width - whole);
  const double start = alignment_ == TextAlignment::Center ? free / 2 : alignment_ == TextAlignment::Right ? free : 0;
  // A text longer than the field is cut at its end: the caret stays inside.
  return std::clamp(area.minX() + start + offset, area.minX(), area.maxX());
}

Rect TextField::lineRect(Rect area, double fromX, double toX) const {
  // One line of the font, centred as the text is.
  const double height = measureText("", font_, 0, 1).height;
  return Rect::make(fromX, area.center().y - height / 2, std::max(0.0, toX - fromX), height);
}

}  // namespace plat
