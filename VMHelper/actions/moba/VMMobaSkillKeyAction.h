#pragma once
// What the two MOBA skill keys share: the skill button and the circle the
// finger is aimed within, and the key that puts the finger down on the button
// and lifts it where the walk left it. Each key class decides where it aims
// and how its step starts again after a release.
#include <cstdint>
#include <string_view>

#include "VMHelper/actions/moba/VMMobaAimTouchAction.h"
#include "platform/foundation/Json.h"

class VMKeyEvent;

class VMMobaSkillKeyAction : public VMMobaAimTouchAction {
 public:
  float x_touchDown() const { return x_touchDown_; }
  void setX_touchDown(float value) { x_touchDown_ = value; }
  float y_touchDown() const { return y_touchDown_; }
  void setY_touchDown(float value) { y_touchDown_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  float x_rotationCenter() const { return x_rotationCenter_; }
  void setX_rotationCenter(float value) { x_rotationCenter_ = value; }
  float y_rotationCenter() const { return y_rotationCenter_; }
  void setY_rotationCenter(float value) { y_rotationCenter_ = value; }

  bool isDown() const { return isDown_; }
  bool mobaKeyPressed() const { return mobaKeyPressed_; }
  float x_current() const { return x_current_; }
  float y_current() const { return y_current_; }

 protected:
  using VMMobaAimTouchAction::VMMobaAimTouchAction;

  // The button and the circle, as both kinds' entries name them.
  void readSkillPlace(const plat::Json& parameters);
  // Down puts the finger on the button (a refused touch leaves the key idle,
  // so its release lifts nothing); up lifts it where it is and calls
  // `skillKeyLifted`.
  void skillKey(const VMKeyEvent& key);
  virtual void skillKeyLifted() = 0;
  void onReleseSelf() override;
  void describeSkillPlace(Description& out) const;

  float x_touchDown_ = 0;
  float y_touchDown_ = 0;
  float r_ = 0;
  float x_rotationCenter_ = 0;
  float y_rotationCenter_ = 0;

  bool isDown_ = false;
  bool mobaKeyPressed_ = false;
  float x_current_ = 0;
  float y_current_ = 0;
};
