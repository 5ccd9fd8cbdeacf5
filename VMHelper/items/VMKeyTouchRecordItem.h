#pragma once
// The recorded-gesture key ("keysConfig" kind "touchRecord"): replays a
// gesture of one or more fingers. The gesture is a list of tracks, one per
// finger in the order the fingers went down; each track a list of steps
// {"x", "y", "type" 0 down / 1 move / 2 up, "wait"}, where the first step's
// "wait" is the track's start (seconds after the first finger went down) and
// every later one the time since the step before.
#include <cstdint>
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeyTouchRecordItem : public VMDragItem {
 public:
  VMKeyTouchRecordItem() : VMDragItem("VMKeyTouchRecordItem") {}

  void init() override;
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  // No gesture until the player records one.
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  void initItem(const std::string& touchID);
  // The replay speed is always written as 1.
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  // Gap k lies between the starts of tracks k and k + 1. Longer: every track
  // after k starts 0.1 s later, so the later gaps keep their lengths.
  // Shorter: every track after k starts 0.1 s earlier, but never before the
  // track ahead of it started. Only first steps change; a track without
  // steps is passed over.
  void plusIntervalTimeAtIndex(std::int32_t gap);
  void minusIntervalTimeAtIndex(std::int32_t gap);

  // The gesture, held by the item; null only when set so.
  plat::Json& touchRecord() { return touchRecord_; }
  const plat::Json& touchRecord() const { return touchRecord_; }
  void setTouchRecord(plat::Json gesture) { touchRecord_ = std::move(gesture); }

 private:
  // Replaces the first step of every track after `gap` with one that starts
  // at `newStart(index, start, startOfTrackBefore)`.
  template <class NewStart>
  void moveStartsAfter(std::int32_t gap, NewStart newStart);

  plat::Json touchRecord_ = plat::Json::array();
};
