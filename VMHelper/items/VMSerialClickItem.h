#pragma once
// What the two serial click kinds share (a single key and a chord): taps at
// the item's point every `mutClickInterval` ms, with the view-control
// re-touch switch. Each kind reads and writes its own entry around these
// members; this class is never an item by itself.
#include <string>
#include <string_view>

#include "VMHelper/items/VMDragItem.h"

class VMSerialClickItem : public VMDragItem {
 public:
  // Milliseconds between two taps.
  double mutClickInterval() const { return mutClickInterval_; }
  void setMutClickInterval(double ms) { mutClickInterval_ = ms; }
  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }

 protected:
  explicit VMSerialClickItem(std::string_view className) : VMDragItem(className) {}

  // A new item taps every 100 ms.
  void setSerialClickDefaults();
  // The point, the interval and the re-touch switch; an entry without
  // "interval" reads as 0, not the new item's 100.
  void readSerialClick(const plat::Json& parameters);
  // "x", "y", "interval", in the entry's order.
  void writePointAndInterval(plat::Json& parameters) const;
  // "needRetouchFPSPoint" and "detail", in the entry's order.
  void writeRetouchAndDetail(plat::Json& parameters) const;

 private:
  double mutClickInterval_ = 0;
  std::string retouchFps_;
};
