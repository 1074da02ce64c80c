#include "engine/core/slab.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HARLOWIN_SLAB_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HARLOWIN_SLAB_OFF 1
#endif
#endif

namespace eng::slab {
#ifndef HARLOWIN_SLAB_OFF
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

struct Pools {
  std::array<FreeNode*, kClasses> free{};
  std::vector<void*> chunks;
  ~Pools() {
    for (void* c : chunks) ::operator delete(c, std::align_val_t{kGranule});
  }
};

Pools& Get() {
  static Pools p;
  return p;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void Refill(Pools& p, std::size_t cls) {
  const std::size_t objectSize = (cls + 1) * kGranule;
  const std::size_t count = kChunkBytes / objectSize;
  char* chunk = static_cast<char*>(::operator new(count * objectSize, std::align_val_t{kGranule}));
  p.chunks.push_back(chunk);
  // Thread the free list in address order so consecutive allocations are adjacent.
  for (std::size_t i = count; i-- > 0;) {
    auto* n = reinterpret_cast<FreeNode*>(chunk + i * objectSize);
    n->next = p.free[cls];
    p.free[cls] = n;
  }
}

}  // namespace
#endif

void* Allocate(std::size_t size) {
#ifdef HARLOWIN_SLAB_OFF
  return ::operator new(size);
#else
  if (size == 0 || size > kMaxPooled) return ::operator new(size);
  Pools& p = Get();
  const std::size_t cls = ClassOf(size);
  if (!p.free[cls]) Refill(p, cls);
  FreeNode* n = p.free[cls];
  p.free[cls] = n->next;
  return n;
#endif
}

void Free(void* ptr, std::size_t size) noexcept {
  if (!ptr) return;
#ifdef HARLOWIN_SLAB_OFF
  ::operator delete(ptr, size);
#else
  if (size == 0 || size > kMaxPooled) {
    ::operator delete(ptr, size);
    return;
  }
  Pools& p = Get();
  const std::size_t cls = ClassOf(size);
  auto* n = static_cast<FreeNode*>(ptr);
  n->next = p.free[cls];
  p.free[cls] = n;
#endif
}

}  // namespace eng::slab
