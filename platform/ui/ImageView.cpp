#include "platform/ui/ImageView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

namespace plat {

ImageView::ImageView(Rect frame) : View(frame, "UIImageView") { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<ImageFile> image) : ImageView(Rect{}) {
  if (image) {
    const double scale = Screen::mainScreen()->scale();
    setFrame(Rect::make(0, 0, image->pixelWidth() / scale, image->pixelHeight() / scale));
  }
  setImage(std::move(image));
}

void ImageView::setImage(std::shared_ptr<ImageFile> image) {
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::drawRect(GraphicsContext& context, Rect) { context.drawImage(image_.get(), bounds(), contentMode()); }

}  // namespace plat
