#pragma once
// View control by stick ("joySticksConfig" kind "fps"): the view touch is put
// down at the centre of the camera area at the first tick and dragged by
// `currentV` × deflection every 0.016 s; at a limit of its `mode` it is lifted
// and put down again at the centre after `retouchDelayTime`; a stick back at
// rest lifts it and puts it back at the centre after that delay.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/view/VMViewControlAction.h"

class VMLayoutEntry;

class VMStickFpsTouchAction : public VMViewControlAction {
 public:
  // No view touch yet, resting at the centre, dragging.
  enum class FpsState : std::int64_t { NoTouch = 0, AtCentre = 1, Dragging = 2 };

  VMStickFpsTouchAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
  // The tick; the timer's selector.
  void runTouch();

  void openBackpack() override;
  void closeBackpack() override;
  void upTouch(bool letGo) override;
  // The drag goes on from the centre.
  void retouchPoint() override;

  float x() const { return x_; }
  void setX(float value) { x_ = value; }
  float y() const { return y_; }
  void setY(float value) { y_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  float v() const { return v_; }
  void setV(float value) { v_ = value; }

  std::shared_ptr<plat::Timer> timer() const { return timer_; }
  FpsState currentFpsState() const { return currentFpsState_; }
  float x_temp() const { return x_temp_; }
  float y_temp() const { return y_temp_; }

  static constexpr double kTickTime = 0.016;

 protected:
  float configuredX() const override { return x_; }
  float configuredY() const override { return y_; }
  float configuredR() const override { return r_; }
  float normalV() const override { return v_; }
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void onTick(plat::Timer& timer);
  // The new view touch is where the drag goes on from.
  void dragFromLastPoint();
  void replaceViewTouch();

  float x_ = 0;
  float y_ = 0;
  float r_ = 0;
  float v_ = 0;

  std::shared_ptr<plat::Timer> timer_;
  float x_temp_ = 0;
  float y_temp_ = 0;
  float x_current_ = 0;
  float y_current_ = 0;
  bool isCenter_ = true;
  // The pointer is up ("didOpenBackPack"): the view waits for the close.
  bool backpackOpen_ = false;
  FpsState currentFpsState_ = FpsState::NoTouch;
};
