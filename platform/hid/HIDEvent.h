#pragma once
// The system's HID events as the event system hands them around: a type, a
// time stamp, the sender and integer fields by id. Only keyboard events are
// made here (type 3: field 0x30001 the usage, 0x30002 1 for key down).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/Object.h"

namespace plat::hid {

inline constexpr std::uint32_t kHIDEventTypeKeyboard = 3;
inline constexpr std::uint32_t kHIDFieldKeyboardUsage = 0x30001;
inline constexpr std::uint32_t kHIDFieldKeyboardDown = 0x30002;

class HIDEvent : public Object {
 public:
  static constexpr const char* kClassName = "HIDEvent";
  HIDEvent(std::uint32_t type, std::uint64_t timestamp, std::uint64_t senderID);
  static std::shared_ptr<HIDEvent> keyboard(std::uint32_t usage, bool down, std::uint64_t timestamp,
                                            std::uint64_t senderID);

  std::uint32_t type() const { return type_; }
  // 0 for a field the event does not carry, as the system answers.
  std::int64_t integerValue(std::uint32_t field) const;
  void setIntegerValue(std::uint32_t field, std::int64_t value) { fields_[field] = value; }
  // The system's text of the event: "HIDEvent Timestamp: ... SenderID: ...
  // EventType: Keyboard ..." and its fields.
  std::string description() const;

 private:
  std::uint32_t type_;
  std::uint64_t timestamp_;
  std::uint64_t senderID_;
  std::map<std::uint32_t, std::int64_t> fields_;
};

// The description of any object: an HID event's own text, else "<ClassName>".
std::string describe(const Object& object);

}  // namespace plat::hid
