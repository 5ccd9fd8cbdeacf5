// The program's global operator new and delete: malloc and free, with every
// allocation counted, and the bytes held (as the allocator sizes each block)
// with their peak. Replacing them here also catches the allocations of the
// shared libraries, which resolve operator new to the program's own.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/CountingNew.h"

namespace {
// Relaxed: the counts are read on the thread that does the measured work.
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gLiveBytes{0};
std::atomic<std::uint64_t> gPeakBytes{0};

void* counted(void* p) {
  if (!p) return p;
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::uint64_t size = malloc_usable_size(p);
  const std::uint64_t live = gLiveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  std::uint64_t peak = gPeakBytes.load(std::memory_order_relaxed);
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void* allocate(std::size_t size) {
  if (void* p = counted(std::malloc(size == 0 ? 1 : size))) return p;
  throw std::bad_alloc();
}

void release(void* p) {
  if (!p) return;
  gLiveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

namespace bench {
std::uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
std::uint64_t liveBytes() { return gLiveBytes.load(std::memory_order_relaxed); }
std::uint64_t peakBytes() { return gPeakBytes.load(std::memory_order_relaxed); }
void resetPeakBytes() { gPeakBytes.store(gLiveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
