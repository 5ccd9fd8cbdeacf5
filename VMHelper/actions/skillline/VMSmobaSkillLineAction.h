#pragma once
// The skill-direction overlay's action ("globalConfig" entry "wzryLines"):
// shows the overlay from set-up when `enable` is set, toggles it with each
// press of `key` (held with the combination function key), and points it the
// way the right stick or the touchpad is deflected. It sends no touches.
#include <array>
#include <cstdint>
#include <memory>

#include "VMHelper/actions/VMAction.h"

class SmobaSkillLine;
class VMLayoutEntry;

class VMSmobaSkillLineAction : public VMAction {
 public:
  VMSmobaSkillLineAction();

  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  // The point itself when it lies within the unit circle, else the point of
  // the circle in its direction.
  static std::array<float, 2> makeToCircle(float x, float y);
  static float getDegrees(double radians);

  bool enable() const { return enable_; }
  void setEnable(bool value) { enable_ = value; }
  float r() const { return r_; }
  void setR(float value) { r_ = value; }
  float size() const { return size_; }
  void setSize(float value) { size_ = value; }
  std::int64_t style() const { return style_; }
  void setStyle(std::int64_t value) { style_ = value; }
  std::int64_t key() const { return key_; }
  void setKey(std::int64_t value) { key_ = value; }

  // The overlay while it is shown; null while it is off.
  const std::shared_ptr<SmobaSkillLine>& ssl() const { return ssl_; }

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void show();
  void point(float angle, float distance, bool inCenter);

  bool enable_ = false;
  float r_ = 0;
  float size_ = 0;
  std::int64_t style_ = 0;
  std::int64_t key_ = -1;
  std::shared_ptr<SmobaSkillLine> ssl_;
};
