#pragma once
// A label: one text in one font, colour and alignment. It takes no touches
// unless told to, so touches reach the view behind it.
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace plat {

class Label : public View {
 public:
  explicit Label(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  Font font() const { return font_; }
  void setFont(Font font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 0 for as many lines as the height allows.
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines) { lines_ = lines; }
  // A one-line text wider than the label is drawn in a smaller font, down to
  // `minimumScaleFactor` of its own size (0: as small as it takes).
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor);
  // The font the text is drawn in.
  Font drawnFont() const;

  // The text's size in whole points: on one line at any width for a
  // one-line label, else wrapped at `size.width` (unbounded when 0) on at most
  // `numberOfLines` lines. An empty text takes no room.
  Size sizeThatFits(Size size) const override;
  // The text's lines as they are drawn, an ellipsis where it is cut.
  std::vector<std::string> linesAsDrawn() const;
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  std::string text_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  int lines_ = 1;
  bool adjustsFontSize_ = false;
  double minimumScaleFactor_ = 0;
};

}  // namespace plat
