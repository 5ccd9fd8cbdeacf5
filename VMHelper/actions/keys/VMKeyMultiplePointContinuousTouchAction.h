#pragma once
// The divided multi-click key ("keysConfig" kind "divideMultiClick"): while
// the key is held, a round of taps every `interval` ms, each round tapping
// every point in turn, the first round with the press. A second press
// restarts the rounds.
//
// An interval of 0 or less (the editor's starting value) taps one round per
// press: a repeating timer with no period would starve the main queue.
#include <cstdint>
#include <memory>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Json.h"

class VMLayoutEntry;

class VMKeyMultiplePointContinuousTouchAction : public VMAction {
 public:
  VMKeyMultiplePointContinuousTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  std::int64_t interval() const { return interval_; }
  void setInterval(std::int64_t ms) { interval_ = ms; }
  // Array of {"x", "y"}, as the layout holds it.
  const plat::Json& points() const { return points_; }
  void setPoints(plat::Json points) { points_ = std::move(points); }

  std::shared_ptr<plat::Timer> touchTimer() const { return touchTimer_; }

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void stopTapping();
  void onTick(plat::Timer& timer);
  void tapRound();

  std::int64_t interval_ = 0;
  plat::Json points_ = plat::Json::array();
  std::shared_ptr<plat::Timer> touchTimer_;
};
