#include "SDK4iOS/VMGameController/Elements/VMWheel.h"

#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "platform/foundation/Dispatch.h"

VMWheel::VMWheel() : VMElement("VMWheel") {}

void VMWheel::wheelChange(std::int64_t notches) {
  const VMScrollDirection direction = notches > 0 ? VMScrollDirection::Up : VMScrollDirection::Down;
  // Unsigned, so that the most negative count has a magnitude too.
  const std::uint64_t count =
      notches < 0 ? 0 - static_cast<std::uint64_t>(notches) : static_cast<std::uint64_t>(notches);
  for (std::uint64_t i = 0; i < count; ++i) {
    // The block keeps the wheel alive until it has run.
    plat::mainQueue().async([self = std::static_pointer_cast<VMWheel>(shared_from_this()), direction] {
      auto event = std::make_shared<VMMouseWheelEvent>();
      event->setScrolldirection(direction);
      self->send(event);
    });
  }
}
