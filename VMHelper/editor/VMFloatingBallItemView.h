#pragma once
// One item of the ball: the ball's own icon (the controller's content item)
// or a cell of its item list. The view is an `itemWidth` square whose layer
// holds the item's picture, a layer centred in it: an image at full size
// (`itemImageWidth`) or minimised (`itemMinImageWidth`), rounded to a disc,
// or a drawn shape such as the list's back arrow.
#include <memory>
#include <string>

#include "VMHelper/editor/VMFloatingBallPosition.h"
#include "platform/foundation/ImageFile.h"
#include "platform/ui/Sublayer.h"
#include "platform/ui/View.h"

class VMFloatingBallItemView : public plat::View {
 public:
  // Kinds of `itemWithType`.
  enum : long { kEmptyType = 0, kBackType = 2 };
  // Values of `iconStatus`.
  enum : long { kFullIcon = 0, kSmallIcon = 1 };

  // `initWithLayer:` with nil, as a plain view's initialisers are.
  VMFloatingBallItemView();
  // The layer, when given, is centred in the view, a full ball large when it
  // has no size of its own.
  static std::shared_ptr<VMFloatingBallItemView> initWithLayer(std::shared_ptr<plat::Sublayer> layer);
  static std::shared_ptr<VMFloatingBallItemView> itemWithImage(std::shared_ptr<plat::ImageFile> image);
  static std::shared_ptr<VMFloatingBallItemView> itemWithLayer(std::shared_ptr<plat::Sublayer> layer);
  // An empty item, the back arrow, or (any other type) an item without a layer.
  static std::shared_ptr<VMFloatingBallItemView> itemWithType(long type);
  // The resource bundle's image of that name, for the ball's icon. A file
  // that does not decode leaves the ball without an icon, as a missing one
  // does; it is said in the log, since a replaced bundle's broken picture
  // would otherwise show as an empty ball with no reason given.
  static std::shared_ptr<plat::ImageFile> iconNamed(const std::string& name);

  // Shown at the size of the icon's status (never larger than the image),
  // clipped to a disc, in place of any layer the item was made with.
  void setIcon(std::shared_ptr<plat::ImageFile> image);
  const std::shared_ptr<plat::ImageFile>& icon() const { return icon_; }
  long iconStatus() const { return iconStatus_; }
  // The icon at full or small size: an image icon is made anew at that
  // size, a layer the item was made with is kept, no larger than that size.
  void setMaxIcon();
  void setMinIcon();
  const std::shared_ptr<VMFloatingBallPosition>& position() const { return position_; }
  void setPosition(std::shared_ptr<VMFloatingBallPosition> position) { position_ = std::move(position); }

 private:
  // Gives a layer without a size a square of `side`, and one at the origin the view's centre.
  static void place(plat::Sublayer& layer, double side);
  // A layer showing the image at most `side` large (and no larger than a cell).
  static std::shared_ptr<plat::Sublayer> imageLayer(const std::shared_ptr<plat::ImageFile>& image, double side);
  // The icon at the size of its status: an item made from a layer keeps that
  // layer, at most that large; any other gets a layer made anew from `icon`,
  // in place of every other.
  void rebuildIcon();

  std::shared_ptr<plat::ImageFile> icon_;
  // The layer the item was made with, until an icon is set, and its size then.
  std::shared_ptr<plat::Sublayer> ownLayer_;
  plat::Size ownSize_;
  long iconStatus_ = kFullIcon;
  std::shared_ptr<VMFloatingBallPosition> position_;
};
