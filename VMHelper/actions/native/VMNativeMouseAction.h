#pragma once
// What the native-mode mice share ("mouseConfig" "mouseXY" of "specialMode"
// "mfi" and "gs"): the mouse is either an on-screen pointer whose click key
// touches where it points (pointer mode, the start), or a stick of an
// emulated controller that returns to the centre as soon as the mouse stops
// (stick mode). The switch key toggles the modes on its release.
//
// Whatever the action holds when it is let go of, in either mode, goes: the
// click's touch is cancelled and the stick put back to the centre, so that a
// layout replaced mid-gesture leaves no finger down and no stick deflected.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Timer.h"
#include "platform/touch/Touch.h"

class VMLayoutEntry;
class VMMouseIcon;

class VMNativeMouseAction : public VMAction {
 public:
  ~VMNativeMouseAction() override;

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  std::int64_t switchModeKey() const { return switchModeKey_; }
  void setSwitchModeKey(std::int64_t key) { switchModeKey_ = key; }
  std::int64_t normal_clickKeyId() const { return normal_clickKeyId_; }
  void setNormal_clickKeyId(std::int64_t key) { normal_clickKeyId_ = key; }
  float normal_v() const { return normal_v_; }
  void setNormal_v(float v) { normal_v_ = v; }
  std::int64_t stickId() const { return stickId_; }
  void setStickId(std::int64_t stickId) { stickId_ = stickId; }
  bool isSpecialMode() const { return isSpecialMode_; }
  bool isNormalMouseDown() const { return isNormalMouseDown_; }
  const std::shared_ptr<VMMouseIcon>& mouseIcon() const { return mouseIcon_; }

  // The idle timer's selector: the mouse stopped, the stick goes home.
  void resetStick(plat::Timer& timer);

 protected:
  explicit VMNativeMouseAction(std::string_view className);
  // Sets what both kinds read: the switch and click keys, the pointer speed,
  // and from the kind's own parameters the stick factor and stick id.
  static std::shared_ptr<VMAction> readLayout(const std::shared_ptr<VMNativeMouseAction>& action, VMLayoutEntry& entry,
                                              const char* kind);
  // The stick factor (`mfi_v` / `gs_v`).
  virtual float stickFactor() const = 0;
  virtual void setStickFactor(float factor) = 0;
  virtual const char* stickFactorName() const = 0;
  // How long the stick stays where the last movement put it.
  virtual double idleSeconds() const = 0;
  virtual void forward(std::int64_t stickId, float x, float y) = 0;
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void keyEvent(std::int64_t keyId, bool pressed);
  void mouseMoved(float dx, float dy);
  // Ends (or cancels) the click's touch where the pointer is.
  void endClick(plat::TouchPhase phase);

  std::int64_t switchModeKey_ = 0;
  std::int64_t normal_clickKeyId_ = 0;
  float normal_v_ = 0;
  std::int64_t stickId_ = 0;
  bool isSpecialMode_ = false;
  bool isNormalMouseDown_ = false;
  std::shared_ptr<VMMouseIcon> mouseIcon_;
  std::shared_ptr<plat::Touch> touch_;
  std::shared_ptr<plat::Timer> timer_;
  bool offCentre_ = false;
};
