#include "VMHelper/views/VMRangeIndicatorView.h"

#include <algorithm>
#include <utility>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/views/VMDrawView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Process.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
void registerRangeIndicator(plat::Process& process) {
  process.runtime().registerClass("VMRangeIndicatorView", "UIView");
}
const plat::ProcessStartHook kRegisterRangeIndicator(registerRangeIndicator);

// The main screen in landscape: the longer side across.
plat::Rect landscapeScreen() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  return plat::Rect::make(0, 0, std::max(size.width, size.height), std::min(size.width, size.height));
}
}  // namespace

VMRangeIndicatorView::VMRangeIndicatorView(plat::Rect frame) : plat::View(frame, "VMRangeIndicatorView") {}

std::string VMRangeIndicatorView::backgroundImageName() {
  if (plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad) return "wzryaql_ipad";
  if (VMHelperUtils::deviceModelName() == "iPhone X") return "wzryaql_x";
  return "wzryaql_iphone";
}

void VMRangeIndicatorView::show(std::uint64_t shape) {
  setBackgroundColor(plat::Color::clear());
  shape_ = shape;
  const plat::Rect screen = landscapeScreen();
  if (shape == AngledLine) {
    drawView_ = std::make_shared<VMDrawView>(screen);
    addSubview(drawView_);
  } else if (shape == GroundRing) {
    drawBackgroundImageView_ = std::make_shared<plat::ImageView>(screen);
    drawBackgroundImageView_->setImage(VMBundle::imageNamed(backgroundImageName()));
    drawBackgroundImageView_->setAlpha(kBackgroundAlpha);
    drawBackgroundImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
    addSubview(drawBackgroundImageView_);
    drawView_ = std::make_shared<VMDrawView>(screen);
    addSubview(drawView_);
  } else {
    indView_ = std::make_shared<plat::View>();
    indView_->layer().setCornerRadius(0);
    indView_->setClipsToBounds(true);
    indView_->layer().setBorderWidth(kBorderWidth);
    indView_->layer().setBorderColor(plat::Color::redColor());
    if (shape == Disc) {
      indView_->setBackgroundColor(plat::Color::redColor());
      indView_->setAlpha(kDiscAlpha);
    }
    addSubview(indView_);
  }
  if (auto window = VMNoStateBarWindow::visibleTouchWindowOrFirst()) window->addSubview(shared_from_this());
}

void VMRangeIndicatorView::showNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image,
                                     plat::Point center, std::uint64_t shape) {
  const plat::Rect mark = plat::Rect::make(0, 0, kCenterMarkSize, kCenterMarkSize);
  if (!ringCenterImageView_) {
    ringCenterImageView_ = std::make_shared<plat::ImageView>(mark);
    ringCenterImageView_->setImage(image);
    addSubview(ringCenterImageView_);
  }
  if (!ringNameLabel_) {
    ringNameLabel_ = std::make_shared<plat::Label>(mark);
    ringNameLabel_->setText(name);
    ringNameLabel_->setTextAlignment(plat::TextAlignment::Center);
    ringNameLabel_->setFont(plat::Font::boldSystemFontOfSize(9));
    ringNameLabel_->setAdjustsFontSizeToFitWidth(true);
    ringNameLabel_->setTextColor(plat::Color::whiteColor());
    ringNameLabel_->setCenter(center);
    addSubview(ringNameLabel_);
  }
  ringCenterImageView_->setCenter(center);
  show(shape);
}

void VMRangeIndicatorView::showRingNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image,
                                         plat::Point center) {
  showNamed(name, image, center, Ring);
  indView_->setCenter(center);
}

void VMRangeIndicatorView::showHLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image,
                                          plat::Point center) {
  showNamed(name, image, center, HorizontalBar);
  indView_->setCenter(center);
}

void VMRangeIndicatorView::showVLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image,
                                          plat::Point center) {
  showNamed(name, image, center, VerticalBar);
  indView_->setCenter(center);
}

void VMRangeIndicatorView::showAnyLineNamed(const std::string& name, const std::shared_ptr<plat::ImageFile>& image,
                                            plat::Point center, std::int32_t angle, double r) {
  angle_ = angle;
  showNamed(name, image, center, AngledLine);
  drawView_->drawLine(center, angle_, r);
}

void VMRangeIndicatorView::change(double r) {
  switch (shape_) {
    case GroundRing:
      if (drawView_) drawView_->drawPath(r);
      return;
    case AngledLine:
      return;
    default:
      break;
  }
  if (!indView_) return;
  if (shape_ == HorizontalBar) {
    indView_->setBounds(plat::Rect::make(0, 0, 2 * r, 2));
  } else if (shape_ == VerticalBar) {
    indView_->setBounds(plat::Rect::make(0, 0, 2, 2 * r));
  } else {
    // A circle of radius r in the middle of the screen, until moved.
    const plat::Rect screen = landscapeScreen();
    indView_->setFrame(plat::Rect::make(screen.size.width / 2 - r, screen.size.height / 2 - r, 2 * r, 2 * r));
    indView_->layer().setCornerRadius(r);
  }
}

void VMRangeIndicatorView::changeCenter(plat::Point center, double r) {
  change(r);
  if (shape_ == AngledLine) {
    if (drawView_) drawView_->drawLine(center, angle_, r);
  } else if (shape_ != GroundRing && indView_) {
    indView_->setCenter(center);
  }
}

void VMRangeIndicatorView::close() {
  for (const auto& view : std::vector<std::shared_ptr<plat::View>>(subviews())) view->removeFromSuperview();
  removeFromSuperview();
  ringNameLabel_.reset();
  ringCenterImageView_.reset();
}

void VMRangeIndicatorView::closeIfShown(const std::shared_ptr<VMRangeIndicatorView>& preview) {
  if (preview && preview->superview()) preview->close();
}
