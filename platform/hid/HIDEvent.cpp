#include "platform/hid/HIDEvent.h"

#include <fmt/format.h>

namespace plat::hid {

HIDEvent::HIDEvent(std::uint32_t type, std::uint64_t timestamp, std::uint64_t senderID)
    : Object(kClassName), type_(type), timestamp_(timestamp), senderID_(senderID) {}

std::shared_ptr<HIDEvent> HIDEvent::keyboard(std::uint32_t usage, bool down, std::uint64_t timestamp,
                                             std::uint64_t senderID) {
  auto event = std::make_shared<HIDEvent>(kHIDEventTypeKeyboard, timestamp, senderID);
  event->setIntegerValue(kHIDFieldKeyboardUsage, usage);
  event->setIntegerValue(kHIDFieldKeyboardDown, down ? 1 : 0);
  return event;
}

std::int64_t HIDEvent::integerValue(std::uint32_t field) const {
  const auto it = fields_.find(field);
  return it == fields_.end() ? 0 : it->second;
}

std::string HIDEvent::description() const {
  std::string text = fmt::format("HIDEvent Timestamp: {} SenderID: {:#x} EventType: {}", timestamp_, senderID_,
                                 type_ == kHIDEventTypeKeyboard ? "Keyboard" : fmt::format("{}", type_));
  for (const auto& [field, value] : fields_) text += fmt::format(" {:#x}: {}", field, value);
  return text;
}

std::string describe(const Object& object) {
  if (const auto* event = dynamic_cast<const HIDEvent*>(&object)) return event->description();
  return "<" + object.className() + ">";
}

}  // namespace plat::hid
