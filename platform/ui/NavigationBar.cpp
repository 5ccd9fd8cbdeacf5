#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace plat {

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : Object("UIBarButtonItem"), customView_(std::move(customView)) {}

std::shared_ptr<BarButtonItem> BarButtonItem::itemWithButton(const std::shared_ptr<Button>& button) {
  auto holder = std::make_shared<View>(button->bounds());
  holder->addSubview(button);
  return std::make_shared<BarButtonItem>(holder);
}

NavigationItem::NavigationItem() : Object("UINavigationItem") {}

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  left_ = std::move(item);
  changed();
}

void NavigationItem::changed() {
  if (auto bar = bar_.lock(); bar && bar->item_.get() == this) bar->place();
}

NavigationBar::NavigationBar(Rect frame) : View(frame, "UINavigationBar") {
  setBackgroundColor(Color::white(0.97));
  title_ = std::make_shared<Label>();
  title_->setFont(Font::boldSystemFontOfSize(17));
  title_->setTextAlignment(TextAlignment::Center);
  addSubview(title_);
}

double NavigationBar::heightForMainScreen() {
  const Rect screen = Screen::mainScreen()->bounds();
  const bool phone = Device::currentDevice()->userInterfaceIdiom() == UserInterfaceIdiom::Phone;
  return phone && screen.size.width > screen.size.height ? kCompactHeight : kHeight;
}

void NavigationBar::setItem(std::shared_ptr<NavigationItem> item) {
  if (item_) item_->bar_.reset();
  item_ = std::move(item);
  if (item_) item_->bar_ = std::static_pointer_cast<NavigationBar>(shared_from_this());
  place();
}

void NavigationBar::setFrame(Rect frame) {
  View::setFrame(frame);
  place();
}

void NavigationBar::place() {
  const Rect b = bounds();
  auto left = item_ && item_->leftBarButtonItem() ? item_->leftBarButtonItem()->customView() : nullptr;
  if (left_ != left) {
    if (left_ && left_->superview().get() == this) left_->removeFromSuperview();
    left_ = left;
    if (left_) addSubview(left_);
  }
  double leftEdge = 0;
  if (left_) {
    const Size size = left_->frame().size;
    left_->setFrame(Rect::make(kItemMargin, (b.size.height - size.height) / 2, size.width, size.height));
    leftEdge = kItemMargin + size.width;
  }
  // The title stays centred on the bar, clear of the left item on both sides.
  title_->setText(item_ ? item_->title() : std::string());
  const double inset = leftEdge + kItemMargin;
  title_->setFrame(Rect::make(inset, 0, std::max(0.0, b.size.width - 2 * inset), b.size.height));
}

}  // namespace plat
