#include "VMHelper/editor/VMFloatingBallItemView.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"

namespace {
void registerItemView(plat::Process& process) { process.runtime().registerClass("VMFloatingBallItemView", "UIView"); }
const plat::ProcessStartHook kRegisterItemView(registerItemView);

// The list's back item: an arrow pointing left, outlined in white, in a 22-point square.
std::shared_ptr<plat::ShapeLayer> backArrowLayer() {
  auto arrow = std::make_shared<plat::ShapeLayer>();
  plat::Path path =
      plat::Path::polyline({{0, 11}, {11, 19.5}, {11, 14.5}, {22, 14.5}, {22, 7.5}, {11, 7.5}, {11, 2.5}});
  path.close();
  arrow->setPath(std::move(path));
  arrow->setLineWidth(2);
  arrow->setStrokeColor(plat::Color::whiteColor());
  arrow->setFillColor(plat::Color::clear());
  arrow->setBounds(plat::Rect::make(0, 0, 22, 22));
  return arrow;
}
}  // namespace

VMFloatingBallItemView::VMFloatingBallItemView()
    : plat::View(plat::Rect::make(0, 0, VMFloatingBallLayout::itemWidth(), VMFloatingBallLayout::itemWidth()),
                 "VMFloatingBallItemView") {}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBallItemView::initWithLayer(std::shared_ptr<plat::Sublayer> layer) {
  auto item = std::make_shared<VMFloatingBallItemView>();
  if (layer) {
    place(*layer, VMFloatingBallLayout::itemImageWidth());
    item->ownLayer_ = layer;
    item->ownSize_ = layer->bounds().size;
    item->layer().addSublayer(std::move(layer));
  }
  return item;
}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBallItemView::itemWithImage(std::shared_ptr<plat::ImageFile> image) {
  // Made as `setIcon` makes it, so that it is round from the start and
  // growing back after a fade shows the same image.
  auto item = std::make_shared<VMFloatingBallItemView>();
  item->setIcon(std::move(image));
  return item;
}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBallItemView::itemWithLayer(std::shared_ptr<plat::Sublayer> layer) {
  return initWithLayer(std::move(layer));
}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBallItemView::itemWithType(long type) {
  switch (type) {
    case kEmptyType:
      return initWithLayer(std::make_shared<plat::Sublayer>());
    case kBackType:
      return initWithLayer(backArrowLayer());
    default:
      return initWithLayer(nullptr);
  }
}

std::shared_ptr<plat::ImageFile> VMFloatingBallItemView::iconNamed(const std::string& name) {
  auto image = VMBundle::imageNamed(name);
  if (image) return image;
  if (const auto path = VMBundle::pathWithImageName(name))
    plat::logLine("VMFloatingBall: the icon " + path->string() + " does not decode; the ball shows none");
  return image;
}

void VMFloatingBallItemView::place(plat::Sublayer& layer, double side) {
  if (layer.bounds().isEmpty()) layer.setBounds(plat::Rect::make(0, 0, side, side));
  if (layer.position() == plat::Point{0, 0})
    layer.setPosition({VMFloatingBallLayout::itemWidth() / 2, VMFloatingBallLayout::itemWidth() / 2});
}

std::shared_ptr<plat::Sublayer> VMFloatingBallItemView::imageLayer(const std::shared_ptr<plat::ImageFile>& image,
                                                                   double side) {
  auto layer = std::make_shared<plat::Sublayer>();
  layer->setContents(image);
  // The image's size in points, as the screen's scale makes it.
  const double scale = plat::Screen::mainScreen()->scale();
  const double width = image ? image->pixelWidth() / scale : 0, height = image ? image->pixelHeight() / scale : 0;
  const double most = std::min(VMFloatingBallLayout::itemWidth(), side);
  layer->setBounds(plat::Rect::make(0, 0, std::min(width, most), std::min(height, most)));
  return layer;
}

void VMFloatingBallItemView::rebuildIcon() {
  const double side =
      iconStatus_ == kSmallIcon ? VMFloatingBallLayout::itemMinImageWidth() : VMFloatingBallLayout::itemImageWidth();
  if (ownLayer_) {
    // A drawn item (the back arrow, say) has no image to make its layer
    // from: it keeps its own, no larger than the icon's size.
    ownLayer_->setBounds(plat::Rect::make(0, 0, std::min(ownSize_.width, side), std::min(ownSize_.height, side)));
    return;
  }
  auto layer = imageLayer(icon_, side);
  place(*layer, side);
  layer->setCornerRadius(side / 2);
  layer->setMasksToBounds(true);
  this->layer().removeAllSublayers();
  this->layer().addSublayer(std::move(layer));
}

void VMFloatingBallItemView::setIcon(std::shared_ptr<plat::ImageFile> image) {
  icon_ = std::move(image);
  ownLayer_.reset();
  rebuildIcon();
}

void VMFloatingBallItemView::setMaxIcon() {
  iconStatus_ = kFullIcon;
  rebuildIcon();
}

void VMFloatingBallItemView::setMinIcon() {
  iconStatus_ = kSmallIcon;
  rebuildIcon();
}
