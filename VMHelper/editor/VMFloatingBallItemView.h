#pragma once
// The ball's icon: an image at full size (`itemImageWidth`) or minimised
// (`itemMinImageWidth`), rounded to a disc.
#include <memory>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/ImageView.h"

class VMFloatingBallItemView : public plat::View {
 public:
  VMFloatingBallItemView();
  static std::shared_ptr<VMFloatingBallItemView> itemWithImage(std::shared_ptr<plat::ImageFile> image);

  void setIcon(std::shared_ptr<plat::ImageFile> image);
  const std::shared_ptr<plat::ImageFile>& icon() const { return iconView_->image(); }
  void setMinIcon();
  void setMaxIcon();

 private:
  // Keeps the centre and gives the icon the side.
  void resize(double side);
  std::shared_ptr<plat::ImageView> iconView_;
};
