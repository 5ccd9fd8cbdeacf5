#pragma once
// The settings screen's first page: the library's version, the combination
// function key of the current device kind (set by pressing it on the
// controller, or reset), whether the in-play key hints show, and a long
// press anywhere that hides or shows the floating ball. Built in code. A
// change the user defaults do not keep is told as not made, and the page
// shows what is stored.
#include <memory>

#include "platform/ui/View.h"

namespace plat {
class Button;
class Control;
class GestureRecognizer;
class Label;
class SegmentedControl;
struct Notification;
}  // namespace plat

class VMSGeneral : public plat::View {
 public:
  // How long a press must last to hide or show the ball.
  static constexpr double kLongPressDuration = 3.0;
  static constexpr double kToastSeconds = 3.0;
  // What the player is told where a change could not be written: the alert
  // of a function key not changed, the toasts of the ball and the key hints.
  static constexpr const char* kKeyNotChangedTitle = "修改失败";
  static constexpr const char* kKeyNotChangedMessage = "数据写入失败，功能键未修改。";
  static constexpr const char* kBallNotHiddenToast = "数据写入失败，悬浮球未隐藏";
  static constexpr const char* kBallNotShownToast = "数据写入失败，悬浮球未取消隐藏";
  static constexpr const char* kHintsNotChangedToast = "数据写入失败，按键提示未修改";

  // `initWithFrame:`: the page with its controls, its long press, and its ear
  // for controller keys.
  static std::shared_ptr<VMSGeneral> initWithFrame(plat::Rect frame);
  ~VMSGeneral() override;

  const std::shared_ptr<plat::Label>& verNumverLabel() const { return verNumverLabel_; }
  const std::shared_ptr<plat::Label>& combLabel() const { return combLabel_; }
  const std::shared_ptr<plat::Button>& changeCombButton() const { return changeCombButton_; }
  const std::shared_ptr<plat::SegmentedControl>& keyViewSegment() const { return keyViewSegment_; }

  // The button: the menu while idle, the end of a capture while capturing.
  void changeCombButtonClicked(plat::Control& sender);
  // "keyEventPress": while capturing, the key becomes the combination key.
  void keyPressed(const plat::Notification& notification);
  void viewLongPress(plat::GestureRecognizer& recognizer);
  void keyViewSegmentChanged(plat::Control& sender);

  explicit VMSGeneral(plat::Rect frame);

 private:
  void build();
  bool isCapturing() const;
  void showStoredKeyName();
  void setCapturing(bool capturing);

  std::shared_ptr<plat::Label> verNumverLabel_;
  std::shared_ptr<plat::Label> combLabel_;
  std::shared_ptr<plat::Button> changeCombButton_;
  std::shared_ptr<plat::SegmentedControl> keyViewSegment_;
};
