#pragma once
// The rules the view controls share (by stick, by mouse, by touchpad): one
// synthesized touch, the view touch, held on the game's camera area and
// dragged as the player moves a control; the allowed area of its `mode`
// (bounded square, borderless, full screen); the re-touch at a limit (lift,
// wait `retouchDelayTime`, put down again at the centre); the fire key that
// moves the view touch onto the fire button while held; the aim key that
// scales the speed; and the orders "didOpenBackPack", "didCloseBackPack",
// "retouchFPSPoint" and "fpsViewMode".
//
// Whoever replaces the view touch goes through `putDownViewTouch`, which ends
// the held one first: the game never sees two fingers where the player has
// one. A release cancels the view touch and drops every re-touch still
// waiting.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "platform/runtime/Runtime.h"

class VMViewControlAction : public VMAction {
 public:
  // Allowed areas of the view touch.
  enum class Mode : std::int64_t { Bounded = 0, Borderless = 1, FullScreen = 2 };

  std::int64_t mode() const { return mode_; }
  void setMode(std::int64_t mode) { mode_ = mode; }
  // Milliseconds between a lift at a limit and the new touch; 0 at once.
  float retouchDelayTime() const { return retouchDelayTime_; }
  void setRetouchDelayTime(float ms) { retouchDelayTime_ = ms; }
  std::int64_t fireKeyId() const { return fireKeyId_; }
  void setFireKeyId(std::int64_t id) { fireKeyId_ = id; }
  float fire_x() const { return fire_x_; }
  void setFire_x(float value) { fire_x_ = value; }
  float fire_y() const { return fire_y_; }
  void setFire_y(float value) { fire_y_ = value; }
  float fire_r() const { return fire_r_; }
  void setFire_r(float value) { fire_r_ = value; }
  std::int64_t aimModeKey() const { return aimModeKey_; }
  void setAimModeKey(std::int64_t id) { aimModeKey_ = id; }
  float aimModeV() const { return aimModeV_; }
  void setAimModeV(float value) { aimModeV_ = value; }
  std::int64_t autoRetouchMode() const { return autoRetouchMode_; }
  void setAutoRetouchMode(std::int64_t value) { autoRetouchMode_ = value; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  float x_cfg() const { return x_cfg_; }
  float y_cfg() const { return y_cfg_; }
  float r_cfg() const { return r_cfg_; }
  float currentV() const { return currentV_; }
  bool movePaused() const { return movePaused_; }
  std::int64_t screenWidth() const { return screenWidth_; }
  std::int64_t screenHeight() const { return screenHeight_; }

  // Whether a point lies in the allowed area of `mode` (bounds included);
  // any mode but bounded and full screen has no limit.
  bool isAllowed(float x, float y) const;

  // The orders, as the view controls answer them.
  virtual void openBackpack() = 0;
  virtual void closeBackpack() = 0;
  // Lifts the view touch and puts a new one down at the view area's centre.
  virtual void retouchPoint();
  virtual void upTouch(bool letGo) = 0;

  // Registers the four order selectors on `className`; each view control
  // class calls it in its process start hook.
  template <class T>
  static void registerOrders(plat::Runtime& runtime, const std::string& className);

 protected:
  explicit VMViewControlAction(std::string_view className);

  // The fire and aim keys, the area mode and the auto re-touch mode, which
  // the stick, mouse and touchpad entries write alike.
  void readFireAimAndModes(const plat::Json& parameters);

  // The configured view area and the normal speed of the member.
  virtual float configuredX() const = 0;
  virtual float configuredY() const = 0;
  virtual float configuredR() const = 0;
  virtual float normalV() const = 0;

  // Screen size, view area, speed; a re-touch of an earlier layout never
  // reaches this one.
  void setUpViewControl();
  void onReleseSelf() override;

  // Where the view touch is, or was last.
  float lastX() const { return x_last_; }
  float lastY() const { return y_last_; }

  // Ends the held view touch, if any, then puts a new one down; the point
  // becomes the last point. Answers whether a touch went down.
  bool putDownViewTouch(float x, float y);
  // Lifts the held view touch at its last point.
  void liftViewTouch();
  // Lifts the held view touch at this point, which becomes the last point.
  void liftViewTouchAt(float x, float y);
  // Moves the held view touch; the point becomes the last point.
  void moveViewTouch(float x, float y);

  // Rule 1: the fire key moves the view area to the fire button while held,
  // and the view touch with it (lifted where it is, put down at the centre).
  void fireKey(bool pressed);
  // The view area alone: the fire button while the fire key is held.
  void fireArea(bool held);
  // Rule 2.
  void aimKey(bool pressed);
  void speedBackToNormal() { currentV_ = normalV(); }

  // Rule 3: lifts the view touch at its last point and puts a new one down
  // at the centre, at once when the delay is 0 and `viaQueue` is false, else
  // with input paused for the delay. `then` runs once the touch is down.
  void liftAndRetouch(bool viaQueue, std::function<void()> then);
  // Drops every re-touch still waiting, and the pause it held.
  void cancelPendingRetouch();

  bool movePaused_ = false;
  float currentV_ = 0;

 private:
  std::int64_t mode_ = 0;
  float retouchDelayTime_ = 0;
  std::int64_t fireKeyId_ = -1;
  float fire_x_ = 0;
  float fire_y_ = 0;
  float fire_r_ = 0;
  std::int64_t aimModeKey_ = -1;
  float aimModeV_ = 0;
  std::int64_t autoRetouchMode_ = 0;

  std::shared_ptr<plat::Touch> touch_;
  float x_cfg_ = 0;
  float y_cfg_ = 0;
  float r_cfg_ = 0;
  float x_last_ = 0;
  float y_last_ = 0;
  std::int64_t screenWidth_ = 0;
  std::int64_t screenHeight_ = 0;
  std::uint64_t retouchGeneration_ = 0;
  bool retouchPending_ = false;
};

template <class T>
void VMViewControlAction::registerOrders(plat::Runtime& runtime, const std::string& className) {
  VMAction::registerActionClass(runtime, className);
  using Plain = std::function<void(plat::Object*)>;
  runtime.addMethod(className, "openBackpack",
                    plat::Imp::make(Plain([](plat::Object* self) { static_cast<T*>(self)->openBackpack(); })));
  runtime.addMethod(className, "closeBackpack",
                    plat::Imp::make(Plain([](plat::Object* self) { static_cast<T*>(self)->closeBackpack(); })));
  runtime.addMethod(className, "retouchPoint",
                    plat::Imp::make(Plain([](plat::Object* self) { static_cast<T*>(self)->retouchPoint(); })));
  runtime.addMethod(className, "upTouch:",
                    plat::Imp::make(std::function<void(plat::Object*, bool)>(
                        [](plat::Object* self, bool letGo) { static_cast<T*>(self)->upTouch(letGo); })));
}
