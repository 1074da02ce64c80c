#pragma once
// A replaced global operator new that counts heap allocations, for the benchmarks that must show
// a steady frame allocating nothing. Include it in one file of a benchmark program only.

// The replaced operator delete frees with free(), which is right for this operator new; GCC
// cannot see the pairing where it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<std::size_t> g_allocations{0};
// Heap allocations of the program so far.
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench_support

void* operator new(std::size_t size) {
  bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
