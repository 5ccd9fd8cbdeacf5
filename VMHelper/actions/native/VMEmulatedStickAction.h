#pragma once
// What the native-mode sticks and d-pads share: one stick of an emulated
// controller, the slow keys that scale it (a key held for slow mode while it
// is down, a lock key that toggles slow mode at each press), and the stick's
// return to the centre when the action is released away from it. Each kind
// says when it sends and what; the emulated controller (MFi or GS) is the
// member's `forward`.
#include <cstdint>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMEmulatedStickAction : public VMAction {
 public:
  // The emulated controller's stick; d-pad layouts set none (the left stick).
  std::int64_t stickId() const { return stickId_; }
  void setStickId(std::int64_t stickId) { stickId_ = stickId; }
  std::int64_t slowModeKeyId() const { return slowModeKeyId_; }
  void setSlowModeKeyId(std::int64_t key) { slowModeKeyId_ = key; }
  std::int64_t lockSlowModeKeyId() const { return lockSlowModeKeyId_; }
  void setLockSlowModeKeyId(std::int64_t key) { lockSlowModeKeyId_ = key; }
  float slowFactor() const { return slowFactor_; }
  void setSlowFactor(float factor) { slowFactor_ = factor; }

 protected:
  explicit VMEmulatedStickAction(std::string_view className) : VMAction(className) {}

  virtual void forward(std::int64_t stickId, float x, float y) = 0;
  // The value to the emulated stick, remembered for the release.
  void sendToStick(float x, float y);
  void onReleseSelf() override;

  void resetSlowKeys() { slowKeyDown_ = lockSlowKeyDown_ = false; }
  // YES when the key event changed the slow mode: the held key at both
  // edges, the lock key at its press.
  bool slowKeyChanged(std::int64_t key, bool pressed);
  bool slowKeyHeld() const { return slowKeyDown_; }
  bool slowModeLocked() const { return lockSlowKeyDown_; }
  bool slowModeOn() const { return slowKeyDown_ || lockSlowKeyDown_; }

  // "slowModeKeyId", "lockSlowModeKeyId" and "slowFactor" of the parameters.
  void readSlowKeys(const plat::Json& parameters);
  // The same three, in the order both kinds describe them.
  Description& describeSlowKeys(Description& out) const;

 private:
  std::int64_t stickId_ = 0;
  std::int64_t slowModeKeyId_ = -1;
  std::int64_t lockSlowModeKeyId_ = -1;
  float slowFactor_ = 0;
  bool slowKeyDown_ = false;
  bool lockSlowKeyDown_ = false;
  bool offCentre_ = false;  // the emulated stick was last sent away from the centre
};
