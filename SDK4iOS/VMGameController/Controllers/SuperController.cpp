#include "SDK4iOS/VMGameController/Controllers/SuperController.h"

#include <cstdint>
#include <random>

std::string SuperController::makeUUIDString() {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::random_device source;
  std::mt19937_64 random((static_cast<std::uint64_t>(source()) << 32) ^ source());
  std::string text;
  for (int i = 0; i < 32; ++i) {
    unsigned digit = random() & 0xF;
    if (i == 12) digit = 4;                  // version 4: random
    if (i == 16) digit = 0x8 | (digit & 3);  // the standard's variant
    if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
    text += kDigits[digit];
  }
  return text;
}
