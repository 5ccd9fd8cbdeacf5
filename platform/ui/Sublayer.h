#pragma once
// A layer placed in a view's layer: its bounds lie centred on its position in
// the view's bounds, above what the view draws itself and below its subviews.
// It may show an image as its contents, stretched to its bounds; with
// `masksToBounds` what it draws is clipped to its bounds, rounded by its
// corner radius. Shape layers are of this kind.
#include <memory>
#include <utility>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"

namespace plat {

class Sublayer {
 public:
  virtual ~Sublayer() = default;

  Rect bounds() const { return bounds_; }
  void setBounds(Rect bounds) { bounds_ = bounds; }
  // The bounds' centre, in the coordinates of the view's bounds.
  Point position() const { return position_; }
  void setPosition(Point position) { position_ = position; }
  // Where the bounds lie in the view's bounds.
  Rect frame() const {
    return {{position_.x - bounds_.size.width / 2, position_.y - bounds_.size.height / 2}, bounds_.size};
  }
  const std::shared_ptr<ImageFile>& contents() const { return contents_; }
  void setContents(std::shared_ptr<ImageFile> image) { contents_ = std::move(image); }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius) { cornerRadius_ = radius; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
  // What the layer draws over its contents, in its bounds' coordinates.
  virtual void drawContent(GraphicsContext& context) const { (void)context; }

 private:
  Rect bounds_;
  Point position_;
  std::shared_ptr<ImageFile> contents_;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
};

}  // namespace plat
