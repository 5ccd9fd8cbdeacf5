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

  bool isSpecialMode() const { return isSpecialMode_; }
  bool isNormalMouseDown() const { return isNormalMouseDown_; }
  const std::shared_ptr<VMMouseIcon>& mouseIcon() const { return mouseIcon_; }

  static constexpr double kAutoRetouchSeconds = 0.1;

 protected:
  explicit VMPointerViewControlAction(std::string_view className);

  // The view-control set-up, the cursor shown at `pointerSpeed`, then view
  // mode.
  void setUpPointerViewControl(float pointerSpeed);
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

  std::shared_ptr<VMMouseIcon> mouseIcon_;
  std::shared_ptr<plat::Touch> clickTouch_;
  bool isSpecialMode_ = false;
  bool isNormalMouseDown_ = false;
  std::shared_ptr<plat::Timer> retouchTimer_;
};
