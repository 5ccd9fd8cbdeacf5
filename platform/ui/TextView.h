#pragma once
// A read-only text view: a text of any number of lines, wrapped at the
// view's width inside the platform's insets (8 points above and below, 5
// beside). `sizeThatFits` measures the text the way it is drawn, so a view
// can be made as high as its text.
//
// It is the scroll view it is on the platform: its content is the text at the
// view's width (kept up to date as the text, the font or the width change), so
// a text higher than the view is cut at the bottom and a finger drags the rest
// into view, with the scroll view's clamping and content-touch rules. The
// insets around the text are the platform's unless a screen sets its own (a
// bottom one keeps the text's end clear of a button lying over the view).
// Editing is not built: no screen edits a text view.
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ScrollView.h"

namespace plat {

class TextView : public ScrollView {
 public:
  static constexpr EdgeInsets kTextContainerInset{8, 0, 8, 0};
  static constexpr double kLineFragmentPadding = 5;

  explicit TextView(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  Font font() const { return font_; }
  void setFont(Font font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // The screens turn both off; this view never edits nor selects either way.
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  EdgeInsets textContainerInset() const { return inset_; }
  void setTextContainerInset(EdgeInsets inset);

  // The given width (the text wraps there) and the height the whole text
  // takes with the insets; an empty text takes one line.
  Size sizeThatFits(Size size) const override;

  void setFrame(Rect frame) override;
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  double textWidth(double viewWidth) const;
  // The content is the text's fitting size at the view's width.
  void measureContent();

  std::string text_;
  Font font_ = Font::systemFontOfSize(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  EdgeInsets inset_ = kTextContainerInset;
  bool editable_ = true;
  bool selectable_ = true;
};

}  // namespace plat
