#pragma once
// The plain click key ("keysConfig" kind "normal"): a finger at (x, y) for as
// long as the key is held.
//
// Backpack modes steer the view controls through orders, for games whose
// pointer (the backpack, a map) must show while the player uses it:
// 1 shows the pointer when the key is released, 2 hides it then, 3 makes
// every press a single tap that toggles the pointer, with a 0.2 s cool-down
// that drops presses bouncing in behind it. With the FPS-point re-touch on,
// the view control puts its finger back 30 ms after the release, for games in
// which the view stops turning after another finger's tap.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Codes.h"

class VMKeyEvent;
class VMLayoutEntry;

class VMKeyNormalTouchAction : public VMAction {
 public:
  VMKeyNormalTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }
  // Non-zero: re-touch the view control's point after the release.
  std::int64_t needRetouchFPSPoint() const { return needRetouchFPSPoint_; }
  void setNeedRetouchFPSPoint(std::int64_t value) { needRetouchFPSPoint_ = value; }
  VMBackpackMode backpackMode() const { return backpackMode_; }
  void setBackpackMode(VMBackpackMode mode) { backpackMode_ = mode; }
  // The layout's number, as the compiler reads it.
  void setBackpackMode(std::int64_t mode) { backpackMode_ = plat::fromCode<VMBackpackMode>(mode); }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  bool isDown() const { return isDown_; }
  bool isCD() const { return isCD_; }
  bool mouseIsHidden() const { return mouseIsHidden_; }
  // Milliseconds from the release to the re-touch order.
  std::int64_t needRetouchFPSPointDelayTime() const { return needRetouchFPSPointDelayTime_; }
  void setNeedRetouchFPSPointDelayTime(std::int64_t ms) { needRetouchFPSPointDelayTime_ = ms; }

 protected:
  explicit VMKeyNormalTouchAction(std::string_view className);
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;
  // The plain key and its combination variant read the same parameters;
  // only where the point stands differs.
  void readParameters(const plat::Json& point, const plat::Json& parameters);
  // Whether the key event is one this action answers outside backpack mode 3;
  // the plain key takes whatever its slot routes to it.
  virtual bool acceptsKey(const VMKeyEvent& event) const;

 private:
  void backpack3ModeEvent(const std::shared_ptr<VMEvent>& event);
  void resetCD(plat::Timer& timer);

  float x_ = 0;
  float y_ = 0;
  std::int64_t needRetouchFPSPoint_ = 0;
  VMBackpackMode backpackMode_ = VMBackpackMode::Off;

  std::shared_ptr<plat::Touch> touch_;
  bool isDown_ = false;
  bool isCD_ = false;
  bool mouseIsHidden_ = false;
  std::int64_t needRetouchFPSPointDelayTime_ = 0;
};
