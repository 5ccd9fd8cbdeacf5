#include "VMHelper/actions/moba/VMMobaSkillKeyAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutFormat.h"

void VMMobaSkillKeyAction::readSkillPlace(const plat::Json& p) {
  using F = VMLayoutFormat;
  x_touchDown_ = F::real(p, "x_touchDown");
  y_touchDown_ = F::real(p, "y_touchDown");
  r_ = F::real(p, "r");
  x_rotationCenter_ = F::real(p, "x_rotationCenter");
  y_rotationCenter_ = F::real(p, "y_rotationCenter");
}

void VMMobaSkillKeyAction::skillKey(const VMKeyEvent& key) {
  if (key.pressed() && !isDown_) {
    if (!putDown({x_touchDown_, y_touchDown_})) return;
    mobaKeyPressed_ = true;
    isDown_ = true;
  } else if (!key.pressed() && isDown_) {
    lift(plat::TouchPhase::Ended);
    mobaKeyPressed_ = false;
    speed_ = 0;
    skillKeyLifted();
    isDown_ = false;
  }
}

void VMMobaSkillKeyAction::onReleseSelf() {
  VMMobaAimTouchAction::onReleseSelf();
  mobaKeyPressed_ = false;
  isDown_ = false;
}

void VMMobaSkillKeyAction::describeSkillPlace(Description& out) const {
  out.add("x_touchDown", x_touchDown_)
      .add("y_touchDown", y_touchDown_)
      .add("r", r_)
      .add("x_rotationCenter", x_rotationCenter_)
      .add("y_rotationCenter", y_rotationCenter_);
}
