#include "SDK4iOS/VMGameController/Controllers/VMMouseController.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Device.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

// Stands in for "cursor_arrow.png" in a host app that has no such image, so
// that a shown cursor is never an empty window. Its tip is the window's
// centre, where the pointer is; light with a dark rim, so that it shows over
// light and dark games alike. The outline lies half a point in, so that the
// rim covers whole pixels and the tip starts on the pointer's pixel.
class CursorArrowView : public plat::View {
 public:
  using plat::View::View;
  void drawRect(plat::GraphicsContext& context, plat::Rect) override {
    const double x = bounds().size.width / 2 + 0.5, y = bounds().size.height / 2 + 0.5;
    plat::Path arrow = plat::Path::polyline({{x, y},
                                             {x, y + 9.5},
                                             {x + 2.4, y + 7.4},
                                             {x + 4.0, y + 10.5},
                                             {x + 5.6, y + 9.7},
                                             {x + 4.0, y + 6.8},
                                             {x + 6.9, y + 6.8}});
    arrow.close();
    context.fillPath(arrow, plat::Color::whiteColor());
    context.strokePath(arrow, plat::Color::black(), 1.0);
  }
};

}  // namespace

VMMouseController::VMMouseController() {
  iosVer_ = static_cast<int>(plat::doubleValueText(plat::Device::currentDevice()->systemVersion()));
  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  const double w = bounds.size.width;
  const double h = bounds.size.height;
  // Before 8 the bounds did not follow the orientation: the cursor's screen
  // is always landscape.
  screenWidth_ = static_cast<std::int64_t>(iosVer_ < 8 ? std::max(w, h) : w);
  screenHeight_ = static_cast<std::int64_t>(iosVer_ < 8 ? std::min(w, h) : h);

  const plat::Rect frame{{0, 0}, {kCursorSide, kCursorSide}};
  mouseWindow_ = std::make_shared<plat::Window>(frame);
  auto root = std::make_shared<plat::ViewController>();
  root->view()->setUserInteractionEnabled(false);
  mouseWindow_->setRootViewController(root);
  std::shared_ptr<plat::ImageFile> image;
  if (auto bundle = plat::Bundle::mainBundle()) {
    if (auto path = bundle->pathForResource(kCursorImageName, ""))
      image = plat::ImageFile::imageWithContentsOfFile(*path);
  }
  std::shared_ptr<plat::View> cursor;
  if (image) {
    auto imageView = std::make_shared<plat::ImageView>(frame);
    imageView->setImage(std::move(image));
    cursor = imageView;
  } else {
    cursor = std::make_shared<CursorArrowView>(frame);
  }
  cursor->setUserInteractionEnabled(false);
  root->view()->addSubview(cursor);

  mousePoint_ = {static_cast<double>(screenWidth_ / 2), static_cast<double>(screenHeight_ / 2)};
  mouseWindow_->setWindowLevel(plat::kWindowLevelAlert + 1);
  mouseWindow_->setUserInteractionEnabled(false);
  mouseWindow_->makeKeyAndVisible();
  mouseWindow_->setHidden(true);
  mouseWindow_->setCenter(mousePoint_);
}

void VMMouseController::moveMouseWithX(double dx, double dy) {
  plat::mainQueue().async([this, alive = std::weak_ptr<bool>(alive_), dx, dy] {
    if (alive.lock()) move(dx, dy);
  });
}

void VMMouseController::move(double dx, double dy) {
  if (mouseWindow_->isHidden()) return;
  // The clamp comes before the movement, so a point may end one movement
  // outside the screen.
  mousePoint_.x = std::max(1.0, std::min(mousePoint_.x, static_cast<double>(screenWidth_ - 1)));
  mousePoint_.y = std::max(1.0, std::min(mousePoint_.y, static_cast<double>(screenHeight_ - 1)));
  mousePoint_.x += dx * speed_;
  mousePoint_.y += dy * speed_;
  if (iosVer_ >= 8) {
    mouseWindow_->setCenter(mousePoint_);
  } else {
    mouseWindow_->setFrame({{6.0 - mousePoint_.y, mousePoint_.x - 3.0}, {12.0, kCursorSide}});
  }
}
