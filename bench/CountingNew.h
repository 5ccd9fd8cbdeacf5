#pragma once
// Heap allocations of the whole program, counted by the replaced global
// operator new (CountingNew.cpp): the benchmark reads the counters around the
// work it measures.
#include <cstdint>

namespace bench {
std::uint64_t allocations();
// Bytes allocated through operator new and not yet freed, and the most there
// were since the last resetPeakBytes (which starts the peak at the bytes now).
std::uint64_t liveBytes();
std::uint64_t peakBytes();
void resetPeakBytes();
}  // namespace bench
