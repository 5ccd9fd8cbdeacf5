#pragma once
// Validation of the framed reports the models decode, kept apart from their
// decoding. A hook hands a model the whole frame (byte 0 the mark, 1 the
// length, 2 the command); a model reads bytes only from what this has checked
// to be there, so a short or garbled report is dropped whole instead of being
// read past its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "SDK4iOS/VMGameController/Utils/ReceivedBytes.h"

namespace ReportBytes {

using Bytes = std::span<const std::uint8_t>;

// The frame's bytes where they lie, or nothing when it holds fewer than
// minBytes (a frame given as text that is not whole hex bytes holds none).
std::optional<Bytes> frameBytes(const ReceivedBytes& frame, std::size_t minBytes);

// Bit `position` counted from the most significant bit of bytes[first]
// onwards, as the pads number their key bits. The caller has checked the
// length.
int bitAt(Bytes bytes, std::size_t first, std::size_t position);

// One stick axis byte to -1..1. The pads centre at 128, so the two halves have
// different widths: 127 steps above the centre and 128 below.
float stickAxis(std::uint8_t n);

// Two's complement values of the TI-generation reports. The caller has checked
// the length.
std::int8_t signed8At(Bytes bytes, std::size_t at);
// Low byte first.
std::int16_t signed16At(Bytes bytes, std::size_t first);

}  // namespace ReportBytes
