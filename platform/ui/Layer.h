#pragma once
// The part of a view's backing layer that the library sets: rounded corners,
// a border and clipping of the view's content to its (rounded) bounds.
#include <optional>

#include "platform/ui/Color.h"

namespace plat {

class Layer {
 public:
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width) { borderWidth_ = width; }
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color color) { borderColor_ = color; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

 private:
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  bool masksToBounds_ = false;
};

}  // namespace plat
