#include "VMHelper/editor/screens/VMNDragButton.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMDividePointsItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMItemPoints.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMToolBarItem.h"
#include "VMHelper/items/VMTwoPointItem.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Values.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"

namespace {

// No description makes one (a drag button needs its item); the table registers the class.
const plat::NibClass<VMNDragButton> kVMNDragButtonClass =
    plat::NibClass<VMNDragButton>("VMNDragButton", "UIButton").notMade();

template <class T>
bool dragItemIs(const VMDragItem& item) {
  return dynamic_cast<const T*>(&item) != nullptr;
}

// The face keys A, B, X and Y, of the pad (4-7) and of the brand's mouse
// (30-33), keep the colours printed on them, so that the player finds them.
struct DragKeyColour {
  std::int64_t padKey;
  std::int64_t mouseKey;
  plat::Color colour;
};
constexpr DragKeyColour kDragKeyColours[] = {
    {4, 30, plat::Color::rgb(49, 254, 14)},
    {5, 31, plat::Color::redColor()},
    {6, 32, plat::Color::rgb(12, 150, 254)},
    {7, 33, plat::Color::rgb(254, 154, 14)},
};

// First match wins.
struct DragPendingImage {
  bool (*matches)(const VMDragItem&);
  const char* image;
};
constexpr DragPendingImage kDragPendingImages[] = {
    {dragItemIs<VMKeyNormalItem>, "keypending"},          {dragItemIs<VMMouseFPSItem>, "btnmouse_p"},
    {dragItemIs<VMJoyStickNormalItem>, "joystickleft_p"}, {dragItemIs<VMJoyStickFpsItem>, "joystickfpsright_p"},
    {dragItemIs<VMDpadNormalItem>, "btndpad_p1"},         {dragItemIs<VMCombineKeyNormalItem>, "keycom_p"},
    {dragItemIs<VMTPadStickItem>, "btntpadstick_p"},
};
constexpr const char* kDragPendingImageOfOthers = "keypending";

std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

VMNDragButton::VMNDragButton() : plat::Button({}, plat::ButtonType::Custom, "VMNDragButton") {}

std::shared_ptr<VMNDragButton> VMNDragButton::initWithTouchItem(const std::shared_ptr<VMDragItem>& item) {
  auto button = std::make_shared<VMNDragButton>();
  button->updateWithTouchItem_useSubItem(item, false);
  return button;
}

std::shared_ptr<VMNDragButton> VMNDragButton::initWithSubTouchItem(const std::shared_ptr<VMDragItem>& item) {
  auto button = std::make_shared<VMNDragButton>();
  button->updateWithTouchItem_useSubItem(item, true);
  return button;
}

std::shared_ptr<VMNDragButton> VMNDragButton::initWithDivideTouchItem_index(const std::shared_ptr<VMDragItem>& item,
                                                                            std::int64_t index) {
  auto button = std::make_shared<VMNDragButton>();
  // The look reads the index.
  button->divideIndex_ = index;
  button->updateWithTouchItem_useSubItem(item, false);
  return button;
}

std::shared_ptr<VMNDragButton> VMNDragButton::initToolBarButton(const std::shared_ptr<VMDragItem>& item) {
  auto button = initWithTouchItem(item);
  button->setTitleColor(plat::Color::redColor(), plat::ControlStateNormal);
  button->setBackgroundColor(plat::Color::rgb(37, 37, 37));
  button->setClipsToBounds(true);
  button->layer().setCornerRadius(item ? item->r() : 0);
  return button;
}

std::shared_ptr<VMNDragButton> VMNDragButton::initWithName(plat::Point center, double r, const std::string& name) {
  auto button = std::make_shared<VMNDragButton>();
  button->placeAround(center, r);
  button->setTitle(name, plat::ControlStateNormal);
  button->setNameLook();
  return button;
}

void VMNDragButton::placeAround(plat::Point center, double r) {
  r = std::max(r, kMinRadius);
  setFrame(plat::Rect::make(center.x - r, center.y - r, 2 * r, 2 * r));
}

void VMNDragButton::setNameLook() {
  // A name too long for every line the button holds loses its end, as any
  // title does.
  setTitleNumberOfLines(0);
  setTitleFont(plat::Font::systemFontOfSize(kTitleFontSize));
}

void VMNDragButton::updateWithTouchItem_useSubItem(const std::shared_ptr<VMDragItem>& item, bool useSubItem) {
  touchItem_ = item;
  isSubButton_ = useSubItem;
  if (item) {
    plat::Point c{item->x(), item->y()};
    std::string imageName = item->image();
    if (const auto* twoPoint = dynamic_cast<const VMTwoPointItem*>(item.get()); twoPoint && useSubItem) {
      c = {twoPoint->upX(), twoPoint->upY()};
      imageName = twoPoint->upPointImage();
    }
    if (const auto* divided = dynamic_cast<const VMDividePointsItem*>(item.get()))
      // An index past a shortened list keeps the item's own point.
      VMItemPoints::pointAt(divided->allPoints(), divideIndex_, c.x, c.y);

    placeAround(c, item->r());

    // Sticks, D-pads and the mouse view control show their kind by their image alone.
    const bool untitled = item->configType() == VMLayoutFormat::kJoySticksConfig ||
                          item->configType() == VMLayoutFormat::kDpadsConfig || dragItemIs<VMMouseFPSItem>(*item);
    setTitle(untitled ? std::string() : item->name(), plat::ControlStateNormal);

    if (item->configType() == VMLayoutFormat::kCombinedKeysConfig) {
      auto combKey = std::make_shared<plat::Label>(plat::Rect::make(0, 20, 40, 20));
      combKey->setText(upperCased(VMDragItem::titleAtIndex(VMTouchManager::sharedManager()->getCombKey())));
      combKey->setTextColor(plat::Color::whiteColor());
      combKey->setFont(plat::Font::systemFontOfSize(7));
      combKey->setTextAlignment(plat::TextAlignment::Center);
      addSubview(combKey);
    }

    setImage(VMBundle::imageNamed(imageName), plat::ControlStateNormal);

    plat::Color titleColour = plat::Color::whiteColor();
    if (item->configType() == VMLayoutFormat::kKeysConfig ||
        item->configType() == VMLayoutFormat::kCombinedKeysConfig) {
      const std::int64_t key = plat::integerValueText(item->touchIDText());
      for (const auto& entry : kDragKeyColours)
        if (key == entry.padKey || key == entry.mouseKey) titleColour = entry.colour;
    }
    setTitleColor(titleColour, plat::ControlStateNormal);

    if (item->showDottedCircle() == 1 && !dragItemIs<VMMouseScrollModeItem>(*item))
      drawCircle_shape_angle(static_cast<float>(item->dottedCircleR()), 0, 0);
  }

  if (!crossH_View_) {
    const plat::Rect screen = plat::Screen::mainScreen()->bounds();
    const double longer = std::max(screen.size.width, screen.size.height);
    const double shorter = std::min(screen.size.width, screen.size.height);
    crossH_View_ = std::make_shared<plat::View>(plat::Rect::make(0, 0, longer, 1));
    crossV_View_ = std::make_shared<plat::View>(plat::Rect::make(0, 0, 1, shorter));
    for (const auto& line : {crossH_View_, crossV_View_}) {
      line->setBackgroundColor(plat::Color::whiteColor());
      line->setUserInteractionEnabled(false);
      line->setExclusiveTouch(false);
    }
  }
  setNameLook();
  setImageContentMode(plat::ContentMode::ScaleAspectFit);
}

void VMNDragButton::drawCircle_shape_angle(float r, std::int64_t shape, std::int64_t angle) {
  (void)angle;  // only a circle is drawn, which has no direction
  // No other shape is ever asked for; a radius that is no length marks nothing.
  if (shape != 0 || !(r > 0)) return;
  const double side = 2.0 * r;
  auto circleView = std::make_shared<plat::View>(plat::Rect::make(0, 0, side, side));
  circleView->setCenter(bounds().center());
  circleView->setBackgroundColor(plat::Color::clear());
  circleView->layer().setCornerRadius(side / 2);
  circleView->setUserInteractionEnabled(false);
  circleView->setExclusiveTouch(false);

  auto dashes = std::make_shared<plat::ShapeLayer>();
  dashes->setBounds(plat::Rect::make(0, 0, side, side));
  dashes->setPosition(circleView->bounds().center());
  dashes->setPath(plat::Path::roundedRect(dashes->bounds(), side / 2));
  // One pixel, however many pixels a point has.
  dashes->setLineWidth(1.0 / plat::Screen::mainScreen()->scale());
  dashes->setLineDashPattern({8, 8});
  dashes->setFillColor(plat::Color::clear());
  dashes->setStrokeColor(plat::Color::whiteColor());
  circleView->layer().addSublayer(dashes);
  addSubview(circleView);
}

plat::Rect VMNDragButton::imageRectForContentRect(plat::Rect contentRect) const {
  // The handle is a plain button; every item's image fills its round button.
  if (touchItem_ && dragItemIs<VMToolBarItem>(*touchItem_)) return plat::Button::imageRectForContentRect(contentRect);
  return contentRect.atZero();
}

plat::Rect VMNDragButton::titleRectForContentRect(plat::Rect contentRect) const {
  // The centred title lies over the middle of the image.
  if (touchItem_ && dragItemIs<VMToolBarItem>(*touchItem_)) return plat::Button::titleRectForContentRect(contentRect);
  return contentRect.atZero();
}

void VMNDragButton::placeCrossHair() {
  if (!crossH_View_) return;  // a button never given an item
  const plat::Point c = center();
  crossH_View_->setCenter({crossH_View_->center().x, c.y});
  crossV_View_->setCenter({c.x, crossV_View_->center().y});
}

void VMNDragButton::removeCrossHair() {
  if (!crossH_View_) return;
  crossH_View_->removeFromSuperview();
  crossV_View_->removeFromSuperview();
}

void VMNDragButton::touchesBegan(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::Button::touchesBegan(touches, event);
  // The delegate may take the button away while it is told.
  const auto keep = weak_from_this().lock();
  const auto parent = superview();
  held_ = true;
  if (parent && crossH_View_) {
    parent->addSubview(crossH_View_);
    parent->addSubview(crossV_View_);
  }
  placeCrossHair();
  const plat::Touch& touch = *touches.front();
  moveBeginPoint_ = touch.locationInView(parent.get());
  beginCenter_ = center();
  const plat::Point inButton = touch.locationInView(this);
  offsetX_ = inButton.x - frame().size.width / 2;
  offsetY_ = inButton.y - frame().size.height / 2;
  if (auto d = delegate()) d->dragButtonBeginMove(*this);
}

void VMNDragButton::touchesMoved(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::Button::touchesMoved(touches, event);
  if (!held_ || !touchItem_ || !touchItem_->moveEable()) return;
  const auto keep = weak_from_this().lock();
  const plat::Point p = touches.front()->locationInView(superview().get());
  const plat::Size size = frame().size;
  // The point gripped stays under the finger.
  setFrame(
      plat::Rect::make(p.x - size.width / 2 - offsetX_, p.y - size.height / 2 - offsetY_, size.width, size.height));
  placeCrossHair();
  if (auto d = delegate()) d->dragButtonMove_andTouches(*this, touches);
  if (auto d = delegate()) d->dragButtonMove(*this);
}

void VMNDragButton::touchesEnded(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::Button::touchesEnded(touches, event);
  if (!std::exchange(held_, false)) return;
  const auto keep = weak_from_this().lock();
  removeCrossHair();
  moveEndPoint_ = touches.front()->locationInView(superview().get());
  if (auto d = delegate()) d->dragButtonEndMove(*this);
}

void VMNDragButton::touchesCancelled(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) {
  plat::Button::touchesCancelled(touches, event);
  if (held_) cancelDrag();
}

void VMNDragButton::didMoveToSuperview() {
  plat::Button::didMoveToSuperview();
  if (held_ && !superview()) cancelDrag();
}

void VMNDragButton::cancelDrag() {
  held_ = false;
  const auto keep = weak_from_this().lock();
  removeCrossHair();
  setCenter(beginCenter_);
  if (auto d = delegate()) d->dragButtonCancelMove(*this);
}

void VMNDragButton::startFlash() {
  plat::AnimationOptions options;
  options.repeatCount = kFlashRepeatCount;
  // The second value in the same block makes the blink run from 0.1 up to 1.0 each time.
  plat::View::animateWithDuration(kFlashDuration, 0, options, [this] {
    setAlpha(0.1);
    setAlpha(1.0);
  });
}

void VMNDragButton::setPendingImage() {
  const char* image = kDragPendingImageOfOthers;
  if (touchItem_) {
    const auto match = std::find_if(std::begin(kDragPendingImages), std::end(kDragPendingImages),
                                    [this](const DragPendingImage& row) { return row.matches(*touchItem_); });
    if (match != std::end(kDragPendingImages)) image = match->image;
  }
  setImage(VMBundle::imageNamed(image), plat::ControlStateNormal);
}
