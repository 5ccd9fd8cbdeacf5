#pragma once
// What the mouse and touchpad view controls add to the shared view-control
// rules: a pointer mode with their own cursor, in which a click key touches at
// the cursor; view mode with the cursor hidden, in which steps × `currentV`
// drag the view touch within the limits of `mode`; and auto re-touch, which
// puts the view touch back at the centre 0.1 s after the last step.
//
// The click touch has a field of its own, apart from the view touch: a mode
// switch or a release with the click key held ends it, and a second press
// ends the first touch before a new one goes down, so no finger is left down
// without an owner.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/view/VMViewControlAction.h"

class VMMouseIcon;

class VMPointerViewControlAction : public VMViewControlAction {
 public:
  ~VMPointerViewControlAction() override;

  // To view mode (from pointer mode only): the cursor hides, the view touch
  // goes down at the centre.
  void enterSpecialMode();
  // To pointer mode (from view mode only): the view touch lifts, the cursor
  // shows.
  void enterNormalMode();

  void openBackpack() override;
  void upTouch(bool letGo) override;
  // View mode only, and not while the view waits for its own re-touch.
  void retouchPoint() override;

  // The view area and the view speed, under the names of both entries.
  float fps_x() const { return fps_x_; }
  void setFps_x(float value) { fps_x_ = value; }
  float fps_y() const { return fps_y_; }
  void setFps_y(float value) { fps_y_ = value; }
  float fps_r() const { return fps_r_; }
  void setFps_r(float value) { fps_r_ = value; }
  float fps_v() const { return fps_v_; }
  void setFps_v(float value) { fps_v_ = value; }

  bool isSpecialMode() const { return isSpecialMode_; }
  bool isNormalMouseDown() const { return isNormalMouseDown_; }
  const std::shared_ptr<VMMouseIcon>& mouseIcon() const { return mouseIcon_; }

  static constexpr double kAutoRetouchSeconds = 0.1;

 protected:
  explicit VMPointerViewControlAction(std::string_view className);

  // The view-control set-up, the cursor shown at `pointerSpeed`, then view
  // mode.
  void setUpPointerViewControl(float pointerSpeed);
  float configuredX() const override { return fps_x_; }
  float configuredY() const override { return fps_y_; }
  float configuredR() const override { return fps_r_; }
  float normalV() const override { return fps_v_; }

  // The view area and speed of the parameters, and the re-touch delay, read
  // as a whole number of milliseconds as the other view controls do.
  void readViewArea(const plat::Json& parameters);
  // A key other than the mode keys: in pointer mode `clickKeyId` (and the
  // releases of the fire and aim keys), in view mode the fire and aim keys.
  void pointerOrViewKey(std::int64_t key, bool pressed, std::int64_t clickKeyId);
  // "fps" (the area's centre), "fps_r", "fps_v", the fire and aim keys and
  // "retouchDelayTime", in the order both actions describe them.
  Description& describeViewArea(Description& out) const;

  // After a mode switch; the mouse tells the wheel taps who outranks whom.
  virtual void modeChanged() {}

  // The click key in pointer mode.
  void clickKey(bool pressed);
  // The cursor moves by the step × `speed` (the cursor multiplies by its own
  // speed too); a held click touch follows it.
  void movePointer(float dx, float dy, float speed);
  // View mode: the view touch moves by the step × `currentV`; at a limit of
  // `mode` it is lifted and put back at the centre instead (rule 3).
  void viewStep(float dx, float dy);
  void stopAutoRetouch();

  void onReleseSelf() override;

 private:
  void endClick(plat::TouchPhase phase);
  void restartAutoRetouch();
  void onAutoRetouch(plat::Timer& timer);

  float fps_x_ = 0;
  float fps_y_ = 0;
  float fps_r_ = 0;
  float fps_v_ = 0;
  std::shared_ptr<VMMouseIcon> mouseIcon_;
  std::shared_ptr<plat::Touch> clickTouch_;
  bool isSpecialMode_ = false;
  bool isNormalMouseDown_ = false;
  std::shared_ptr<plat::Timer> retouchTimer_;
};
