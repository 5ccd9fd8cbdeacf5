#pragma once
// The divided-click key ("keysConfig" kind "divideClick"): one finger on each
// of its points for as long as the key is held, begun and lifted in the
// order of `points`. Points are whole screen points: fractions are dropped.
// Backpack modes and the FPS-point re-touch work as for the plain key; in
// backpack mode 3 every press taps each point once in turn.
#include <cstdint>
#include <memory>
#include <vector>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Json.h"

class VMLayoutEntry;

class VMKeyMultiplePointTouchAction : public VMAction {
 public:
  VMKeyMultiplePointTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  // Array of {"x", "y"}, as the layout holds it.
  const plat::Json& points() const { return points_; }
  void setPoints(plat::Json points) { points_ = std::move(points); }
  std::int64_t needRetouchFPSPoint() const { return needRetouchFPSPoint_; }
  void setNeedRetouchFPSPoint(std::int64_t value) { needRetouchFPSPoint_ = value; }
  VMBackpackMode backpackMode() const { return backpackMode_; }
  void setBackpackMode(VMBackpackMode mode) { backpackMode_ = mode; }
  // The layout's number, as the compiler reads it.
  void setBackpackMode(std::int64_t mode) { backpackMode_ = plat::fromCode<VMBackpackMode>(mode); }

  // One handle per point, in the order of `points`; empty before its first touch.
  const std::vector<std::shared_ptr<plat::Touch>>& touchs() const { return touchs_; }
  bool isDown() const { return isDown_; }
  bool isCD() const { return isCD_; }
  bool mouseIsHidden() const { return mouseIsHidden_; }
  std::int64_t needRetouchFPSPointDelayTime() const { return needRetouchFPSPointDelayTime_; }
  void setNeedRetouchFPSPointDelayTime(std::int64_t ms) { needRetouchFPSPointDelayTime_ = ms; }

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void backpack3ModeEvent(const std::shared_ptr<VMEvent>& event);
  void resetCD(plat::Timer& timer);
  std::size_t pointCount() const;
  plat::Point pointAt(std::size_t index) const;

  plat::Json points_ = plat::Json::array();
  std::int64_t needRetouchFPSPoint_ = 0;
  VMBackpackMode backpackMode_ = VMBackpackMode::Off;

  std::vector<std::shared_ptr<plat::Touch>> touchs_;
  bool isDown_ = false;
  bool isCD_ = false;
  bool mouseIsHidden_ = false;
  std::int64_t needRetouchFPSPointDelayTime_ = 0;
};
