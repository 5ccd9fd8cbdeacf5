#pragma once
// The host game's type, as the supported-game check answers it. The numbers
// are those of the game list, the cache file and the server's answer.
#include <cstdint>

enum class VMGameType : std::int64_t {
  // Only in the cache file: the server said the game is not served; it is
  // asked again at the next start.
  NotSupported = -1,
  // Not recognised: the library stays inactive.
  Unknown = 0,
  // A game that reads game controllers: the GameController hooks.
  GameControllerA = 1,
  // Touches only: no hook.
  TouchesOnly = 2,
  // As GameControllerA: the server tells the two apart, the library does not.
  GameControllerB = 3,
  // A game with the other maker's gamepad SDK: the GS-gamepad hook.
  GSGamePad = 4,
};

// A type the library serves: neither unknown nor "not supported".
constexpr bool isServedGameType(VMGameType type) {
  switch (type) {
    case VMGameType::GameControllerA:
    case VMGameType::TouchesOnly:
    case VMGameType::GameControllerB:
    case VMGameType::GSGamePad:
      return true;
    default:
      return false;
  }
}
