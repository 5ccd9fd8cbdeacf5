#pragma once
// A button: a control with a title, a title colour, an image and a background
// image per control state; a state without its own value shows the normal
// state's. Subclasses place the title and the image by overriding the
// rectangle methods (a button with its image above its title, say).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/render/TextMeasure.h"

namespace plat {

enum class ButtonType { Custom = 0, System = 1 };

class Button : public Control {
 public:
  using Image = std::shared_ptr<ImageFile>;

  explicit Button(Rect frame = {}, ButtonType type = ButtonType::Custom, std::string_view className = "UIButton");
  static std::shared_ptr<Button> buttonWithType(ButtonType type);

  ButtonType buttonType() const { return type_; }

  void setTitle(std::string title, unsigned state);
  std::string titleForState(unsigned state) const;
  void setTitleColor(Color color, unsigned state);
  Color titleColorForState(unsigned state) const;
  void setImage(Image image, unsigned state);
  Image imageForState(unsigned state) const;
  void setBackgroundImage(Image image, unsigned state);
  Image backgroundImageForState(unsigned state) const;
  // The values for the button's current state.
  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }
  Image currentImage() const { return imageForState(state()); }
  Image currentBackgroundImage() const { return backgroundImageForState(state()); }

  Font titleFont() const { return titleFont_; }
  void setTitleFont(Font font);
  // Lines the title may wrap to in its rectangle, as a label's (0: as many
  // as the rectangle holds); one by default.
  int titleNumberOfLines() const { return titleLines_; }
  void setTitleNumberOfLines(int lines);
  // Where a title that does not fit loses what it cannot show; at its end by default.
  LineBreakMode titleLineBreakMode() const { return titleLineBreakMode_; }
  void setTitleLineBreakMode(LineBreakMode mode);
  // A one-line title too wide for its rectangle is first drawn in a smaller
  // font, down to `titleMinimumScaleFactor` of its own size, as a label's
  // text; only then is it cut.
  bool titleAdjustsFontSizeToFitWidth() const { return titleAdjustsFontSize_; }
  void setTitleAdjustsFontSizeToFitWidth(bool adjusts);
  double titleMinimumScaleFactor() const { return titleMinimumScaleFactor_; }
  void setTitleMinimumScaleFactor(double factor);
  // The font the current title is drawn in.
  Font drawnTitleFont() const;
  // The current title's lines as they are drawn, an ellipsis where it is cut.
  std::vector<std::string> titleLinesAsDrawn() const;
  // The same with the box each line's ink covers, in the button's coordinates.
  std::vector<DrawnLine> drawnTitleLines() const;
  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets insets) { contentInsets_ = insets; }
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets insets) { titleInsets_ = insets; }
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets insets) { imageInsets_ = insets; }

  // How the image takes the rectangle `imageRectForContentRect` gives it;
  // stretched by default (the default rectangle is the image's own size).
  ContentMode imageContentMode() const { return imageContentMode_; }
  void setImageContentMode(ContentMode mode);

  // Where the parts go, in the button's coordinates. By default the image
  // (its size in points) sits at the left of the content, centred
  // vertically, or in the middle without a title; the title takes the rest.
  virtual Rect contentRectForBounds(Rect bounds) const;
  virtual Rect titleRectForContentRect(Rect contentRect) const;
  virtual Rect imageRectForContentRect(Rect contentRect) const;
  // The current image and title side by side (measured as they are drawn)
  // within the content insets, in whole points.
  Size sizeThatFits(Size size) const override;
  // Background image, image and title of the current state.
  void drawRect(GraphicsContext& context, Rect rect) override;
  // The current title as `drawRect` draws it, the button's top left at
  // `origin` of the context: a picture can show a button's title where the
  // button would stand, without the button.
  void drawTitle(GraphicsContext& context, Point origin = {}) const;
  // The image's size in points at the main screen's scale.
  static Size imageSize(const Image& image);

 private:
  template <class T>
  static std::optional<T> lookup(const std::map<unsigned, T>& values, unsigned state);

  ButtonType type_;
  std::map<unsigned, std::string> titles_;
  std::map<unsigned, Color> titleColors_;
  std::map<unsigned, Image> images_;
  std::map<unsigned, Image> backgroundImages_;
  Font titleFont_ = Font::systemFontOfSize(15);
  int titleLines_ = 1;
  LineBreakMode titleLineBreakMode_ = LineBreakMode::TruncatingTail;
  bool titleAdjustsFontSize_ = false;
  double titleMinimumScaleFactor_ = 0;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  ContentMode imageContentMode_ = ContentMode::ScaleToFill;
};

}  // namespace plat
