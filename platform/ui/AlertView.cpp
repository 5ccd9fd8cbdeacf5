#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/foundation/Process.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// The card's insides, in points.
constexpr double kTextInset = 16;
constexpr double kTextTop = 20;
constexpr double kTextBottom = 20;
constexpr double kTitleToMessage = 4;
constexpr double kSeparatorWidth = 0.5;
constexpr Color kSeparatorColor = Color::white(0.8);

// The screen keeps a shown alert alive until it is dismissed.
struct ShownAlerts {
  std::vector<std::shared_ptr<AlertView>> alerts;
};

ShownAlerts& shown() { return *Process::current().singleton<ShownAlerts>(); }

// A button of the card: greyed while a finger is down on it.
class AlertButton : public Button {
 public:
  AlertButton() : Button(Rect{}, ButtonType::Custom) {}
  void drawRect(GraphicsContext& context, Rect rect) override {
    if (isHighlighted()) context.fillRect(bounds(), Color::white(0.88));
    Button::drawRect(context, rect);
  }
};

std::shared_ptr<Label> textLabel(const std::string& text, Font font) {
  auto label = std::make_shared<Label>();
  label->setText(text);
  label->setFont(std::move(font));
  label->setTextColor(Color::black());
  label->setTextAlignment(TextAlignment::Center);
  label->setNumberOfLines(0);
  return label;
}

std::shared_ptr<View> separator(Rect frame) {
  auto line = std::make_shared<View>(frame);
  line->setBackgroundColor(kSeparatorColor);
  return line;
}

}  // namespace

AlertView::AlertView(std::string title, std::string message, std::vector<std::string> buttonTitles)
    : Object("UIAlertView"),
      title_(std::move(title)),
      message_(std::move(message)),
      buttonTitles_(std::move(buttonTitles)) {}

void AlertView::show() {
  if (visible_) return;
  visible_ = true;
  shown().alerts.push_back(shared_from_this());
  buildWindow();
}

void AlertView::buildWindow() {
  const Rect screen = Screen::mainScreen()->bounds();
  window_ = std::make_shared<Window>(screen, "_UIAlertOverlayWindow");
  window_->setWindowLevel(kWindowLevelAlert);
  // The dim cover is the window itself: it takes every touch beside the card.
  window_->setBackgroundColor(kDimColor);

  const double textWidth = kCardWidth - 2 * kTextInset;
  auto title = textLabel(title_, Font::boldSystemFontOfSize(17));
  auto message = textLabel(message_, Font::systemFontOfSize(13));
  Size titleSize = title->sizeThatFits({textWidth, 0});
  Size messageSize = message->sizeThatFits({textWidth, 0});
  const std::size_t count = buttonTitles_.size();
  const std::size_t rows = count == 2 ? 1 : count;
  const double buttonsHeight = static_cast<double>(rows) * kButtonHeight;
  const double gap = titleSize.height > 0 && messageSize.height > 0 ? kTitleToMessage : 0;
  // A message too long for the screen is cut, so the buttons stay on it.
  const double room =
      screen.size.height - 2 * kScreenMargin - buttonsHeight - kTextTop - kTextBottom - titleSize.height - gap;
  messageSize.height = std::clamp(messageSize.height, 0.0, std::max(0.0, room));
  const double textHeight = kTextTop + titleSize.height + gap + messageSize.height + kTextBottom;

  card_ = std::make_shared<View>(Rect{{}, {kCardWidth, textHeight + buttonsHeight}});
  card_->setCenter(screen.center());
  card_->setBackgroundColor(Color::whiteColor());
  card_->layer().setCornerRadius(kCornerRadius);
  card_->setClipsToBounds(true);
  title->setFrame(Rect::make(kTextInset, kTextTop, textWidth, titleSize.height));
  message->setFrame(Rect::make(kTextInset, title->frame().maxY() + gap, textWidth, messageSize.height));
  card_->addSubview(title);
  card_->addSubview(message);

  const double half = kCardWidth / 2;
  for (std::size_t i = 0; i < count; ++i) {
    const Rect frame =
        count == 2 ? Rect::make(static_cast<double>(i) * half, textHeight, half, kButtonHeight)
                   : Rect::make(0, textHeight + static_cast<double>(i) * kButtonHeight, kCardWidth, kButtonHeight);
    auto button = std::make_shared<AlertButton>();
    button->setFrame(frame);
    button->setTag(static_cast<long>(i));
    button->setTitle(buttonTitles_[i], ControlStateNormal);
    button->setTitleColor(kButtonTint, ControlStateNormal);
    button->setTitleFont(Font::systemFontOfSize(17));
    button->addTarget(this, &AlertView::buttonTapped, ControlEventTouchUpInside);
    card_->addSubview(button);
    card_->addSubview(separator(Rect::make(frame.minX(), frame.minY(), frame.size.width, kSeparatorWidth)));
    if (count == 2 && i == 1)
      card_->addSubview(separator(Rect::make(frame.minX(), frame.minY(), kSeparatorWidth, frame.size.height)));
  }
  window_->addSubview(card_);
  window_->setHidden(false);
}

// The window covers the screen from its origin: the card's frame is in screen points.
Rect AlertView::cardFrame() const { return card_ ? card_->frame() : Rect{}; }

void AlertView::buttonTapped(Button& button) {
  // The delegate may drop its last hold on the alert.
  auto self = shared_from_this();
  const std::int64_t index = button.tag();
  if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index);
}

void AlertView::dismissWithClickedButtonIndex(std::int64_t index) {
  if (!visible_) return;
  auto self = shared_from_this();
  visible_ = false;
  std::erase(shown().alerts, self);
  // The window goes at once; a touch being delivered to it holds it until then.
  if (window_) window_->setHidden(true);
  window_.reset();
  card_.reset();
  if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shown().alerts; }

}  // namespace plat
