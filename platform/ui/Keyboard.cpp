#include "platform/ui/Keyboard.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/World.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// What a picture of the screen shows while the keyboard is up: rows of keys.
// Typing goes through `Keyboard`, not through touches on these keys; the view
// only keeps touches on the keyboard from reaching the windows behind it.
class KeyboardView : public View {
 public:
  using View::View;
  void drawRect(GraphicsContext& context, Rect) override {
    const Rect b = bounds();
    context.fillRect(b, Color::rgb(209, 212, 217));
    static constexpr int kKeysInRow[] = {10, 9, 7};
    const double rowHeight = (b.size.height - 8) / 4;
    const double keyWidth = b.size.width / 10;
    for (int row = 0; row < 3; ++row) {
      const double left = (b.size.width - kKeysInRow[row] * keyWidth) / 2;
      for (int k = 0; k < kKeysInRow[row]; ++k)
        context.fillRect(Rect::make(left + k * keyWidth + 3, 4 + row * rowHeight + 5, keyWidth - 6, rowHeight - 10),
                         Color::whiteColor(), 5);
    }
    context.fillRect(Rect::make(b.size.width / 4, 4 + 3 * rowHeight + 5, b.size.width / 2, rowHeight - 10),
                     Color::whiteColor(), 5);
  }
};

Rect keyboardFrame(bool visible) {
  const auto screen = Screen::mainScreen();
  const Rect s = screen->bounds();
  const double h = screen->isLandscape() ? Keyboard::kLandscapeHeight : Keyboard::kPortraitHeight;
  return Rect::make(0, visible ? s.size.height - h : s.size.height, s.size.width, h);
}

}  // namespace

std::shared_ptr<Keyboard> Keyboard::current() { return Process::current().singleton<Keyboard>(); }

std::shared_ptr<Keyboard> Keyboard::existing() {
  // Views may still be taken apart while no world is current.
  if (!World::currentOrNull()) return nullptr;
  return Process::current().existing<Keyboard>();
}

Json Keyboard::frameToJson(Rect frame) {
  return {{"x", frame.minX()}, {"y", frame.minY()}, {"width", frame.size.width}, {"height", frame.size.height}};
}

std::optional<Rect> Keyboard::frameInUserInfo(const Json& userInfo, const char* key) {
  if (!userInfo.is_object()) return std::nullopt;
  const auto it = userInfo.find(key);
  if (it == userInfo.end() || !it->is_object()) return std::nullopt;
  Rect r;
  double* const fields[] = {&r.origin.x, &r.origin.y, &r.size.width, &r.size.height};
  const char* const names[] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    const auto f = it->find(names[i]);
    if (f == it->end() || !f->is_number()) return std::nullopt;
    *fields[i] = f->get<double>();
  }
  return r;
}

Rect Keyboard::frame() const { return keyboardFrame(visible_); }

std::shared_ptr<View> Keyboard::firstResponder() const { return view_.lock(); }

std::shared_ptr<View> Keyboard::liveResponder() {
  auto view = view_.lock();
  if (!view && input_) {
    // The input went without stopping: nothing is left to type into.
    input_ = nullptr;
    if (visible_) hide();
  }
  return view;
}

void Keyboard::typeText(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t n = utf8::characterLength(text, pos);
    // The input may stop editing on any key.
    auto keep = liveResponder();
    if (!keep) return;
    input_->insertText(std::string(text.substr(pos, n)));
    pos += n;
  }
}

void Keyboard::typeDeleteBackward() {
  if (auto keep = liveResponder()) input_->deleteBackward();
}

void Keyboard::typeReturn() {
  if (auto keep = liveResponder()) input_->insertText("\n");
}

bool Keyboard::take(const std::shared_ptr<View>& view, KeyInput& input) {
  auto before = liveResponder();
  if (before == view) return true;
  if (before) {
    // The keyboard stays up while one input hands over to the next.
    handingOver_ = true;
    const bool stopped = input_->stopEditing(false);
    handingOver_ = false;
    if (!stopped) return false;
  }
  view_ = view;
  input_ = &input;
  return true;
}

void Keyboard::raise() {
  if (visible_ || !liveResponder()) return;
  visible_ = true;
  if (!window_) {
    window_ = std::make_shared<Window>(Rect{}, "UIKeyboardWindow");
    window_->setWindowLevel(kWindowLevel);
    window_->addSubview(std::make_shared<KeyboardView>());
  }
  const Rect end = keyboardFrame(true);
  window_->setFrame(end);
  window_->subviews().front()->setFrame(end.atZero());
  window_->setHidden(false);
  post(kWillShowNotification, kDidShowNotification, keyboardFrame(false), end);
}

void Keyboard::release(const View& view) {
  if (view_.lock().get() != &view) return;
  view_.reset();
  input_ = nullptr;
  if (!handingOver_ && visible_) hide();
}

void Keyboard::hide() {
  visible_ = false;
  if (window_) window_->setHidden(true);
  post(kWillHideNotification, kDidHideNotification, keyboardFrame(true), keyboardFrame(false));
}

bool Keyboard::endEditing(bool force) {
  if (!liveResponder()) return true;
  return input_->stopEditing(force);
}

void Keyboard::post(const char* will, const char* did, Rect begin, Rect end) {
  const Json info = {{kFrameBeginUserInfoKey, frameToJson(begin)},
                     {kFrameEndUserInfoKey, frameToJson(end)},
                     {kAnimationDurationUserInfoKey, kAnimationDuration},
                     {kAnimationCurveUserInfoKey, kAnimationCurve}};
  const unsigned long move = ++moves_;
  auto center = NotificationCenter::defaultCenter();
  center->post(kWillChangeFrameNotification, {}, info);
  center->post(will, {}, info);
  // The "did" pair follows when the slide is over, unless the keyboard
  // turned back meanwhile: then only the later move's pair comes.
  std::weak_ptr<Keyboard> weak = weak_from_this();
  mainQueue().after(kAnimationDuration, [weak, move, did, info] {
    auto self = weak.lock();
    if (!self || self->moves_ != move) return;
    auto c = NotificationCenter::defaultCenter();
    c->post(kDidChangeFrameNotification, {}, info);
    c->post(did, {}, info);
  });
}

}  // namespace plat
