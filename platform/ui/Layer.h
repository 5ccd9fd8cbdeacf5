#pragma once
// The part of a view's backing layer that the library sets: rounded corners,
// a border, clipping of the view's content to its (rounded) bounds, an image
// as its contents (drawn over the background, stretched to the bounds), and
// the layers added to it (shape layers among them).
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sublayer.h"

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
  const std::shared_ptr<ImageFile>& contents() const { return contents_; }
  void setContents(std::shared_ptr<ImageFile> image) { contents_ = std::move(image); }
  // Drawn in the order added, above the view's own drawing.
  const std::vector<std::shared_ptr<Sublayer>>& sublayers() const { return sublayers_; }
  void addSublayer(std::shared_ptr<Sublayer> layer) {
    if (layer) sublayers_.push_back(std::move(layer));
  }
  void removeAllSublayers() { sublayers_.clear(); }

 private:
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  bool masksToBounds_ = false;
  std::shared_ptr<ImageFile> contents_;
  std::vector<std::shared_ptr<Sublayer>> sublayers_;
};

}  // namespace plat
