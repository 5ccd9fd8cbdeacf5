#pragma once
// The two-point key ("keysConfig" kind "twoPoint"): a tap at the press point
// when the key goes down and a tap at the release point when it comes up, for
// controls that act on touch-down and need a second touch to let go (aim,
// then fire).
//
// Each tap ends 17 µs after it began, after one more pass through the main
// queue, so that the game sees the begin and the end as two events. The key
// counts as held only once its down tap is complete; a release that comes
// earlier is ignored. After the up tap a 0.2 s cool-down drops every key
// event, so a bouncing key cannot fire the pair again.
//
// The pointer switch shows the game's pointer from press to release; the
// stick reset tells the virtual joysticks about the press and the release.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMKeyEvent;
class VMLayoutEntry;

class VMKeyTwoPointTouchAction : public VMAction {
 public:
  VMKeyTwoPointTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float down_x() const { return down_x_; }
  void setDown_x(float value) { down_x_ = value; }
  float down_y() const { return down_y_; }
  void setDown_y(float value) { down_y_ = value; }
  float up_x() const { return up_x_; }
  void setUp_x(float value) { up_x_ = value; }
  float up_y() const { return up_y_; }
  void setUp_y(float value) { up_y_ = value; }
  std::int64_t needRetouchFPSPoint() const { return needRetouchFPSPoint_; }
  void setNeedRetouchFPSPoint(std::int64_t value) { needRetouchFPSPoint_ = value; }
  bool mousePointerSwitch() const { return mousePointerSwitch_; }
  void setMousePointerSwitch(bool on) { mousePointerSwitch_ = on; }
  bool stickReset() const { return stickReset_; }
  void setStickReset(bool on) { stickReset_ = on; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  bool isDown() const { return isDown_; }
  bool isCD() const { return isCD_; }
  std::shared_ptr<plat::Timer> timer() const { return timer_; }
  std::int64_t needRetouchFPSPointDelayTime() const { return needRetouchFPSPointDelayTime_; }
  void setNeedRetouchFPSPointDelayTime(std::int64_t ms) { needRetouchFPSPointDelayTime_ = ms; }

 protected:
  explicit VMKeyTwoPointTouchAction(std::string_view className);
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;
  // The plain key and its combination variant read the same parameters.
  void readParameters(const plat::Json& parameters);

  // What the combination variant changes.
  virtual bool acceptsKey(const VMKeyEvent& event) const;
  virtual double coolDownSeconds() const;
  // The pointer shows at the press, or only once the down tap is complete.
  virtual bool opensPointerAfterDownTap() const;

 private:
  void press();
  void release();
  // Runs the block 17 µs from now, after one more pass through the main
  // queue, keeping the action alive until then.
  void afterTapHop(std::function<void()> block);
  void cdIsEnd(plat::Timer& timer);

  float down_x_ = 0;
  float down_y_ = 0;
  float up_x_ = 0;
  float up_y_ = 0;
  std::int64_t needRetouchFPSPoint_ = 0;
  bool mousePointerSwitch_ = false;
  bool stickReset_ = false;

  std::shared_ptr<plat::Touch> touch_;
  bool isDown_ = false;
  bool isCD_ = false;
  std::shared_ptr<plat::Timer> timer_;
  std::int64_t needRetouchFPSPointDelayTime_ = 0;
};
