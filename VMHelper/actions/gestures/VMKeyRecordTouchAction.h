#pragma once
// The recorded-gesture key ("keysConfig" kind "touchRecord"): a press replays
// the gesture the editor's recorder wrote, one track per finger, each step
// carried out once its due time (the running sum of its track's waits, in
// seconds after the press) has come, at most one step per track every 2 ms.
// Presses and releases during a replay are ignored; after its last step the
// next press replays it from the beginning.
//
// Each track drives a finger of its own: a move or lift of a track whose
// finger is not down is skipped, a second "down" moves it, and a finger a
// track leaves down is lifted where it is when the replay ends or the action
// is released, so no finger stays down.
#include <cstdint>
#include <memory>
#include <vector>

#include "VMHelper/actions/VMAction.h"

class VMLayoutEntry;

class VMKeyRecordTouchAction : public VMAction {
 public:
  // One recorded step: `type` 0 down, 2 up, anything else a move; `wait` in
  // seconds since the step before on the same track (for the first, since
  // the first finger of the recording went down).
  struct Step {
    float x = 0;
    float y = 0;
    std::int64_t type = 1;
    float wait = 0;
  };
  using Track = std::vector<Step>;

  // Recordings of more fingers than this could never be down at once.
  static constexpr std::size_t kMaxTracks = 64;

  VMKeyRecordTouchAction();

  // A new action with the properties the layout entry gives it; the registry
  // of action kinds makes it active.
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  const std::vector<Track>& touchRecords() const { return touchRecords_; }
  void setTouchRecords(std::vector<Track> tracks) { touchRecords_ = std::move(tracks); }
  bool isReplaying() const { return timer_ != nullptr; }

  // A span of the monotonic clock's ticks in seconds.
  static double machTimeToSecs(std::uint64_t ticks);

 protected:
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void runTouch(plat::Timer& timer);
  void carryOut(std::size_t track, const Step& step);
  void stopReplay();

  std::vector<Track> touchRecords_;

  // Per track, its steps still to come with their due times in `wait`.
  std::vector<Track> touchsQueue_;
  std::vector<std::size_t> nextStep_;
  // Per track, its finger while it is down.
  std::vector<std::shared_ptr<plat::Touch>> touchs_;
  std::vector<plat::Point> lastPoints_;
  std::uint64_t startTime_ = 0;
  std::shared_ptr<plat::Timer> timer_;
};
