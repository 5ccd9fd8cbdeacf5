#pragma once
// View control by touchpad ("touchpadConfig" mode "fps"): the mouse's view
// and pointer modes without wheel swipes, fed by touchpad steps: the change of
// the pad point between two reports of one contact, × 100 (the pad runs from
// -1 to 1, so a slide across it is a step of 200). The first point of a
// contact is no step, so a finger put down elsewhere never jumps. Offset
// reports are steps of the same scale.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/view/VMPointerViewControlAction.h"

class VMLayoutEntry;

class VMTouchpadFPSAction : public VMPointerViewControlAction {
 public:
  VMTouchpadFPSAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;
  void closeBackpack() override;

  std::int64_t modeSwitchKey() const { return modeSwitchKey_; }
  void setModeSwitchKey(std::int64_t id) { modeSwitchKey_ = id; }
  std::int64_t mouseClickKey() const { return mouseClickKey_; }
  void setMouseClickKey(std::int64_t id) { mouseClickKey_ = id; }
  float mouse_v() const { return mouse_v_; }
  void setMouse_v(float value) { mouse_v_ = value; }

  // One pad point as the step rule reads it.
  struct PadPoint {
    float x = 0;
    float y = 0;
  };
  // The step from `last` to a report of the given state (0 first point, 1
  // moved, 2 lifted); the report becomes `last`.
  static PadPoint stepFrom(PadPoint& last, float x, float y, std::int64_t state);
  static constexpr float kStepScale = 100;

 protected:
  void describeProperties(Description& out) const override;

 private:
  void keyChanged(std::int64_t key, bool pressed);
  void step(float dx, float dy);

  std::int64_t modeSwitchKey_ = -1;
  // A release switches only after a press this action saw (as the touchpad
  // stick's mode key: Start, held while the pad's keys close the editor).
  bool modeKeyPressed_ = false;
  std::int64_t mouseClickKey_ = -1;
  float mouse_v_ = 0;
};
