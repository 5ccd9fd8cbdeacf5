#pragma once
// A view that shows an image in its bounds as its content mode says
// (stretched by default). Like a label it takes no touches unless told to.
#include <memory>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/View.h"

namespace plat {

class ImageView : public View {
 public:
  explicit ImageView(Rect frame = {});
  // A view as large as the image, in points at the main screen's scale.
  explicit ImageView(std::shared_ptr<ImageFile> image);

  const std::shared_ptr<ImageFile>& image() const { return image_; }
  void setImage(std::shared_ptr<ImageFile> image);
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  std::shared_ptr<ImageFile> image_;
};

}  // namespace plat
