#include "VMHelper/views/VMCAlertView.h"

#include <algorithm>
#include <limits>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Process.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Keyboard.h"

namespace {

void registerModalAlert(plat::Process& process) { process.runtime().registerClass("VMCAlertView", "UIView"); }
const plat::ProcessStartHook kRegisterModalAlert(registerModalAlert);

// The message's top, below the title.
constexpr double kMessageTop = 38;
// With a picture the message keeps this height and the picture as much below it.
constexpr double kPictureMessageHeight = 100;
constexpr double kPictureHeight = 100;

std::shared_ptr<plat::View> line(plat::Rect frame) {
  auto view = std::make_shared<plat::View>(frame);
  view->setBackgroundColor(VMCAlertView::kLineColor);
  return view;
}

}  // namespace

VMCAlertView::VMCAlertView() : VMCAlertView("VMCAlertView") {}

VMCAlertView::VMCAlertView(std::string_view className) : plat::View({}, className) {}

std::shared_ptr<VMCAlertView> VMCAlertView::initWithTitle(const std::string& title, const std::string& message,
                                                          const std::vector<std::string>& otherButtonTitles,
                                                          std::shared_ptr<plat::ImageFile> image) {
  return initWithTitle(title, message, otherButtonTitles, std::move(image), {});
}

std::shared_ptr<VMCAlertView> VMCAlertView::initWithTitle(const std::string& title, const std::string& message,
                                                          const std::vector<std::string>& otherButtonTitles,
                                                          std::shared_ptr<plat::ImageFile> image, plat::Size size) {
  auto alert = std::make_shared<VMCAlertView>();
  alert->build(title, message, otherButtonTitles, std::move(image), size);
  return alert;
}

void VMCAlertView::addTitle(const std::string& title, double width, double height) {
  titleLabel_ = std::make_shared<plat::Label>(plat::Rect::make(10, 8, width - 20, height));
  titleLabel_->setTextAlignment(plat::TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setFont(plat::Font::boldSystemFontOfSize(17));
  titleLabel_->setText(title);
  addSubview(titleLabel_);
}

double VMCAlertView::addMessage(const std::string& message, double width, double minHeight, double maxHeight) {
  detailText_ = std::make_shared<plat::TextView>(plat::Rect::make(15, kMessageTop, width - 30, minHeight));
  detailText_->setEditable(false);
  detailText_->setSelectable(false);
  detailText_->setFont(plat::Font::systemFontOfSize(14));
  detailText_->setText(message);
  // A short message keeps a little room; a long one scrolls inside the card.
  const double h =
      std::clamp<double>(heightForString(*detailText_, static_cast<float>(width - 30)), minHeight, maxHeight);
  detailText_->setFrame(plat::Rect::make(15, kMessageTop, width - 30, h));
  addSubview(detailText_);
  messageMinHeight_ = minHeight;
  return h;
}

void VMCAlertView::addButtonRow(const std::vector<std::string>& titles, double top, double width) {
  const auto n = static_cast<double>(titles.size());
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const double x = width * static_cast<double>(i) / n;
    if (i > 0) addSubview(line(plat::Rect::make(x - 1, top, 1, kButtonHeight)));
    auto button = std::make_shared<plat::Button>(plat::Rect::make(x, top, width / n, kButtonHeight));
    button->setTitleColor(kButtonTitleColor, plat::ControlStateNormal);
    button->setBackgroundColor(plat::Color::whiteColor());
    button->setTitleFont(plat::Font::systemFontOfSize(17));
    button->setTitle(titles[i], plat::ControlStateNormal);
    button->setTag(static_cast<long>(i));
    button->addTarget(this, &VMCAlertView::buttonClicked, plat::ControlEventTouchUpInside);
    buttonArray_.push_back(button);
    addSubview(button);
  }
  addSubview(line(plat::Rect::make(0, top, width, 1)));
  viewH_ = top + kButtonHeight;
}

void VMCAlertView::build(const std::string& title, const std::string& message, const std::vector<std::string>& titles,
                         std::shared_ptr<plat::ImageFile> image, plat::Size size) {
  if (size.width == 0 && size.height == 0) size = {kWidth, kWidth};
  const double w = size.width;
  setFrame(plat::Rect{{0, 0}, size});
  setBackgroundColor(plat::Color::whiteColor());
  addTitle(title, w, 21);
  double h = addMessage(message, w, kMessageMinHeight, kMessageMaxHeight);
  if (image) {
    detailText_->setFrame(plat::Rect::make(15, kMessageTop, w - 30, kPictureMessageHeight));
    imageView_ = std::make_shared<plat::ImageView>(
        plat::Rect::make(15, kMessageTop + kPictureMessageHeight, w - 30, kPictureHeight));
    imageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
    imageView_->setImage(std::move(image));
    addSubview(imageView_);
    h = kPictureMessageHeight + kPictureHeight;
  }
  addButtonRow(titles, kMessageTop + h, w);
}

void VMCAlertView::show(CloseBlock block) {
  closeBlock_ = std::move(block);
  // A card shown again after closing above the keyboard starts whole.
  restoreLayout();
  setFrame(plat::Rect::make(0, 0, kWidth, viewH_));
  auto container = dialogContainer_.lock();
  if (!container) container = std::make_shared<plat::ModalContainer>();
  container->setCloseOnTouchUpOutside(false);
  container->setContainerView(shared_from_this());
  // The one game played upright keeps its alerts upright while the screen is.
  container->setAllowsPortrait(VMTouchManager::sharedManager()->isWDSJ());
  container->show(VMNoStateBarWindow::visibleTouchWindowOrFirst());
  // With no window at all nothing shows, and nothing keeps the card.
  if (!container->isShown()) return;
  dialogContainer_ = container;
  setAlertCornerRadius(kCornerRadius);
  followKeyboard();
}

void VMCAlertView::followKeyboard() {
  stopFollowingKeyboard();
  std::weak_ptr<VMCAlertView> weak = std::static_pointer_cast<VMCAlertView>(shared_from_this());
  auto center = plat::NotificationCenter::defaultCenter();
  keyboardObservers_.push_back(
      center->addObserver(plat::Keyboard::kWillShowNotification, nullptr, [weak](const plat::Notification& n) {
        if (auto self = weak.lock())
          self->placeDialog(plat::Keyboard::frameInUserInfo(n.userInfo, plat::Keyboard::kFrameEndUserInfoKey));
      }));
  keyboardObservers_.push_back(
      center->addObserver(plat::Keyboard::kWillHideNotification, nullptr, [weak](const plat::Notification&) {
        if (auto self = weak.lock()) self->placeDialog(std::nullopt);
      }));
  // A card shown while a field of the screen behind still edits.
  const auto keyboard = plat::Keyboard::existing();
  if (keyboard && keyboard->isVisible()) placeDialog(keyboard->frame());
}

void VMCAlertView::stopFollowingKeyboard() { keyboardObservers_.clear(); }

void VMCAlertView::placeDialog(std::optional<plat::Rect> keyboard) {
  auto container = dialogContainer_.lock();
  if (!container) return;
  const plat::Rect b = container->bounds();
  double bottom = b.maxY();
  if (keyboard) bottom = std::min(bottom, container->convertPointFromScreen(keyboard->origin).y);
  fitHeight(bottom - b.minY());
  plat::Rect dialog = container->dialogView()->frame();
  dialog.size = frame().size;
  // Never below the centre, never above the cover's top.
  const double centred = b.minY() + (b.size.height - dialog.size.height) / 2;
  dialog.origin.y = std::max(b.minY(), std::min(centred, b.minY() + (bottom - b.minY() - dialog.size.height) / 2));
  container->dialogView()->setFrame(dialog);
}

void VMCAlertView::fitHeight(double room) {
  restoreLayout();
  double excess = viewH_ - room;
  if (excess <= 0) return;
  // The parts that can be shorter, top first: the message, which scrolls
  // what it no longer shows, down to the card's shortest message; then the
  // picture, which keeps its shape. Title, field and buttons keep theirs.
  struct Cut {
    const plat::View* view;
    plat::Rect built;
    double height;
  };
  std::vector<Cut> cuts;
  double total = 0;
  for (const auto& [view, floor] : {std::pair<const plat::View*, double>{detailText_.get(), messageMinHeight_},
                                    std::pair<const plat::View*, double>{imageView_.get(), 0}}) {
    if (!view || excess <= 0) continue;
    const double cut = std::clamp(view->frame().size.height - floor, 0.0, excess);
    cuts.push_back({view, view->frame(), cut});
    excess -= cut;
    total += cut;
  }
  if (total <= 0) return;
  for (const auto& view : subviews()) {
    const plat::Rect built = view->frame();
    builtFrames_.emplace_back(view, built);
    plat::Rect fitted = built;
    for (const Cut& cut : cuts) {
      if (view.get() == cut.view)
        fitted.size.height -= cut.height;
      else if (built.minY() >= cut.built.maxY())
        fitted.origin.y -= cut.height;  // below it: up by as much
    }
    view->setFrame(fitted);
  }
  setFrame(plat::Rect::make(0, 0, frame().size.width, viewH_ - total));
}

void VMCAlertView::restoreLayout() {
  if (builtFrames_.empty()) return;
  for (const auto& [view, built] : builtFrames_)
    if (auto part = view.lock()) part->setFrame(built);
  builtFrames_.clear();
  setFrame(plat::Rect::make(0, 0, frame().size.width, viewH_));
}

void VMCAlertView::buttonClicked(plat::Control& button) {
  // The block may drop the last hold on the card.
  auto self = shared_from_this();
  button.setBackgroundColor(plat::Color::whiteColor());
  // The card fades out where it stands while the keyboard goes down.
  stopFollowingKeyboard();
  // A field of the card that still edits lets the keyboard go with it.
  endEditing(true);
  if (auto container = dialogContainer_.lock()) container->close();
  dialogContainer_.reset();
  if (closeBlock_) {
    // Dropped before it runs, so that a block that shows the alert again keeps its new one.
    CloseBlock block = std::move(closeBlock_);
    closeBlock_ = nullptr;
    block(button.tag());
  }
}

void VMCAlertView::close() {
  stopFollowingKeyboard();
  endEditing(true);
  if (auto container = dialogContainer_.lock()) container->close();
  dialogContainer_.reset();
  closeBlock_ = nullptr;
}

void VMCAlertView::setAlertCornerRadius(double radius) {
  // The package's parent view is the host it was shown in; ours is the dimmed
  // cover, whose rounded corners would leave the screen's corners undimmed.
  if (auto container = dialogContainer_.lock()) container->setDialogCornerRadius(radius);
}

float VMCAlertView::heightForString(const plat::TextView& textView, float width) {
  return static_cast<float>(textView.sizeThatFits({width, std::numeric_limits<double>::max()}).height);
}
