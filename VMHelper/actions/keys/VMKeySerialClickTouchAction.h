#pragma once
// The serial-click key ("keysConfig" kind "multiClick"): taps at (x, y) every
// `interval` ms while the key is held, the first with the press.
//
// An interval of 0 or less (a layout without "interval" reads as 0) taps once
// per press: a repeating timer with no period would fire on every pass of the
// main queue and starve the game.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMKeyEvent;
class VMLayoutEntry;

class VMKeySerialClickTouchAction : public VMAction {
 public:
  VMKeySerialClickTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  float x() const { return x_; }
  void setX(float x) { x_ = x; }
  float y() const { return y_; }
  void setY(float y) { y_ = y; }
  // Milliseconds between taps.
  std::int64_t interval() const { return interval_; }
  void setInterval(std::int64_t ms) { interval_ = ms; }
  std::int64_t needRetouchFPSPoint() const { return needRetouchFPSPoint_; }
  void setNeedRetouchFPSPoint(std::int64_t value) { needRetouchFPSPoint_ = value; }

  std::shared_ptr<plat::Touch> touch() const { return touch_; }
  bool isDown() const { return isDown_; }
  std::shared_ptr<plat::Timer> touchTimer() const { return touchTimer_; }
  std::int64_t needRetouchFPSPointDelayTime() const { return needRetouchFPSPointDelayTime_; }
  void setNeedRetouchFPSPointDelayTime(std::int64_t ms) { needRetouchFPSPointDelayTime_ = ms; }

 protected:
  explicit VMKeySerialClickTouchAction(std::string_view className);
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

  // What the combination variant changes.
  virtual bool acceptsKey(const VMKeyEvent& event) const;
  // The first tap comes with the press, or one interval after it.
  virtual bool tapsAtPress() const;
  virtual std::int64_t retouchDelay() const;

 private:
  void startTapping();
  void stopTapping();
  void onTick(plat::Timer& timer);
  void tap();

  float x_ = 0;
  float y_ = 0;
  std::int64_t interval_ = 0;
  std::int64_t needRetouchFPSPoint_ = 0;

  std::shared_ptr<plat::Touch> touch_;
  bool isDown_ = false;
  std::shared_ptr<plat::Timer> touchTimer_;
  std::int64_t needRetouchFPSPointDelayTime_ = 0;
};
