#pragma once
// The output mode: what the game receives from the library. Games that read
// game controllers themselves are driven through an emulated controller;
// every other game gets synthesized touches. The numbers are the ones stored
// as "VMGameKind" in the user defaults and handed over with every layout as
// its data type.
#include <cstdint>

enum class VMGameKind : std::int64_t {
  Touches = 0,    // synthesized touches
  MFI = 1,        // the emulated MFi controller
  GSGamePad = 2,  // the emulated GS gamepad
};
