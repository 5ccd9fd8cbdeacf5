#pragma once
// Heap allocations of the whole program, counted by the replaced global
// operator new (CountingNew.cpp): the benchmark reads the counter around the
// work it measures.
#include <cstdint>

namespace bench {
std::uint64_t allocations();
}  // namespace bench
