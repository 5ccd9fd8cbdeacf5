#pragma once
// The simulated on-screen keyboard of the process. It is up while a text
// input is the first responder: it slides in from the bottom of the screen
// and out again on the virtual clock, and tells observers through the
// platform's keyboard notifications, whose user info carries its frames in
// screen coordinates. Tests and the simulator type through `typeText`,
// `typeDeleteBackward` and `typeReturn`, which reach the first responder as
// the keys of a real keyboard would.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;
class Window;

// What the keyboard types into. Views that edit text implement it.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // One key's text; "\n" for the return key.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  // Stops editing: asks first, unless `force`. YES when it stopped.
  virtual bool stopEditing(bool force) = 0;
};

class Keyboard : public std::enable_shared_from_this<Keyboard> {
 public:
  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  static constexpr const char* kWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
  static constexpr const char* kDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
  // User-info keys: frames as {"x", "y", "width", "height"}, the duration in
  // seconds and the platform's curve number.
  static constexpr const char* kFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
  static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
  static constexpr const char* kAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;
  // A phone's keyboard heights, in points.
  static constexpr double kLandscapeHeight = 162;
  static constexpr double kPortraitHeight = 216;
  // Above the app's windows and its alerts.
  static constexpr double kWindowLevel = 10000000;

  // The keyboard of the current process, made on first use.
  static std::shared_ptr<Keyboard> current();
  // The one of the current process if there is one; no keyboard is made.
  static std::shared_ptr<Keyboard> existing();

  // A frame in a notification's user info, as the keys above carry it.
  static std::optional<Rect> frameInUserInfo(const Json& userInfo, const char* key);
  static Json frameToJson(Rect frame);

  bool isVisible() const { return visible_; }
  // In screen coordinates: at the bottom of the screen while visible, just
  // below it otherwise.
  Rect frame() const;
  // The view the keys go to, while one edits.
  std::shared_ptr<View> firstResponder() const;

  // The player's keys. Each character of `text` is one key press.
  void typeText(std::string_view text);
  void typeDeleteBackward();
  void typeReturn();

  // Text inputs become and stop being the first responder through these.
  // `take` makes `view` the first responder once the one before has stopped
  // editing (answers NO when that one refuses).
  bool take(const std::shared_ptr<View>& view, KeyInput& input);
  // Brings the keyboard up for the first responder, once it has begun editing.
  void raise();
  // `view` no longer edits; the keyboard goes unless another input takes it
  // at the same moment.
  void release(const View& view);
  // The first responder stops editing (asked unless `force`); YES when
  // nothing edits any more.
  bool endEditing(bool force);

 private:
  void hide();
  // The first responder, or null; forgets one that is gone.
  std::shared_ptr<View> liveResponder();
  void post(const char* will, const char* did, Rect begin, Rect end);

  std::weak_ptr<View> view_;
  KeyInput* input_ = nullptr;  // valid while `view_` lives
  bool visible_ = false;
  bool handingOver_ = false;
  unsigned long moves_ = 0;  // drops a "did" notification that a later move overtook
  Rect frame_;
  std::shared_ptr<Window> window_;
};

}  // namespace plat
