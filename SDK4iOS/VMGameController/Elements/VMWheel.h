#pragma once
// A mouse wheel. Each notch becomes one event, delivered in its own turn of
// the main queue, so that wheel events reach the runtime after every other
// event of the report that carried them.
#include <cstdint>

#include "SDK4iOS/VMGameController/Elements/VMElement.h"

class VMWheel : public VMElement {
 public:
  VMWheel();

  // Signed notch count: positive up, negative down.
  void wheelChange(std::int64_t notches);
};
