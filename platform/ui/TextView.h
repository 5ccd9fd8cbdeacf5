#pragma once
// A read-only text view: a text of any number of lines, wrapped at the
// view's width inside the platform's insets (8 points above and below, 5
// beside). `sizeThatFits` measures the text the way it is drawn, so a view
// can be made as high as its text. A text higher than the view is cut at the
// bottom; `setContentOffset` shows the rest, and the view clips to its bounds.
//
// Editing and finger scrolling are not built: no screen edits a text view,
// and dragging comes when the view joins the scroll views.
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace plat {

class TextView : public View {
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

  // The given width (the text wraps there) and the height the whole text
  // takes with the insets; an empty text takes one line.
  Size sizeThatFits(Size size) const override;
  // The text's size at the view's width.
  Size contentSize() const { return sizeThatFits(bounds().size); }
  // How far the text is scrolled up, within what the content allows.
  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);

  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  double textWidth(double viewWidth) const;

  std::string text_;
  Font font_ = Font::systemFontOfSize(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  bool editable_ = true;
  bool selectable_ = true;
};

}  // namespace plat
