#include "SDK4iOS/VMGameController/Controllers/MouseReport.h"

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"

namespace MouseReport {

std::int64_t wheelNotches(std::uint8_t value) { return value < 80 ? value : std::int64_t{value} - 256; }

std::shared_ptr<VMMouseEvent> movementAt(std::span<const std::uint8_t> bytes, std::size_t first) {
  const auto x = ReportBytes::signed16At(bytes, first);
  const auto y = ReportBytes::signed16At(bytes, first + 2);
  if (x == 0 && y == 0) return nullptr;
  auto event = std::make_shared<VMMouseEvent>();
  event->setX(static_cast<float>(x));
  event->setY(static_cast<float>(y));
  return event;
}

std::shared_ptr<VMMouseEvent> apply(std::span<const std::uint8_t> bytes, std::size_t first, const GamepadKeys& buttons,
                                    VMWheel& wheel) {
  for (const auto& row : kButtons)
    if (auto button = buttons.button(row.keyId)) button->setCurrentValue((bytes[first] >> row.bit) & 1);
  if (const auto notches = wheelNotches(bytes[first + 5])) wheel.wheelChange(notches);
  return movementAt(bytes, first + 1);
}

}  // namespace MouseReport
