#include "platform/touch/DigitizerEvent.h"

#include <algorithm>

namespace plat {

bool DigitizerEvent::touching() const {
  return std::any_of(fingers.begin(), fingers.end(), [](const DigitizerFinger& f) { return f.touching; });
}

}  // namespace plat
