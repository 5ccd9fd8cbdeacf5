#pragma once
// The digitizer record that accompanies a touches event: one hand record with
// one finger record per touch. Games that read the raw record instead of the
// touches identify fingers by their index, so the index is part of what the
// game sees.
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

struct DigitizerFinger {
  int index = 0;          // 1-based
  Point location;         // screen points
  bool touching = false;  // YES until the finger has ended
  bool operator==(const DigitizerFinger&) const = default;
};

struct DigitizerEvent {
  double timestamp = 0;
  std::vector<DigitizerFinger> fingers;

  // The hand record touches while any finger does.
  bool touching() const;
  bool operator==(const DigitizerEvent&) const = default;
};

}  // namespace plat
