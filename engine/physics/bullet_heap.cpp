// Bullet's memory. Bullet makes and frees small blocks whenever a body or collider enters or
// leaves the world (broadphase proxies, tree nodes, pair arrays): a pooled character that dies
// into its ragdoll or returns to its pool does that every time. Small blocks come back to free
// lists kept per size class and are reused, so once the lists are warm that traffic reaches the
// heap no more; larger blocks go to the heap directly. Everything comes from the global operator
// new, the one heap the benchmarks' allocation counters watch.

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace eng {
namespace {

// A header before each block keeps its size class; 16 bytes, so the block stays as aligned as
// operator new's.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KB (bodies and collision objects) are pooled
constexpr std::uint32_t kUnpooled = 0xFFFFFFFFu;

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  std::mutex lock;  // physics queries run on job threads
  FreeBlock* free[kClasses] = {};
};

Heap& TheHeap() {
  // Never destroyed: Bullet objects owned by statics may free after other statics are gone.
  static Heap* heap = new Heap;
  return *heap;
}

void* Allocate(std::size_t size) {
  const std::size_t cls = size == 0 ? 0 : (size - 1) / kGranule;
  if (cls >= kClasses) {
    auto* raw = static_cast<unsigned char*>(::operator new(size + kHeader));
    *reinterpret_cast<std::uint32_t*>(raw) = kUnpooled;
    return raw + kHeader;
  }
  Heap& heap = TheHeap();
  unsigned char* raw = nullptr;
  {
    const std::lock_guard<std::mutex> guard(heap.lock);
    if (FreeBlock* b = heap.free[cls]) {
      heap.free[cls] = b->next;
      raw = reinterpret_cast<unsigned char*>(b);
    }
  }
  if (!raw) raw = static_cast<unsigned char*>(::operator new((cls + 1) * kGranule + kHeader));
  *reinterpret_cast<std::uint32_t*>(raw) = static_cast<std::uint32_t>(cls);
  return raw + kHeader;
}

void Free(void* p) {
  if (!p) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
  const std::uint32_t cls = *reinterpret_cast<std::uint32_t*>(raw);
  if (cls == kUnpooled) {
    ::operator delete(raw);
    return;
  }
  Heap& heap = TheHeap();
  const std::lock_guard<std::mutex> guard(heap.lock);
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  b->next = heap.free[cls];
  heap.free[cls] = b;
}

// Set before main, ahead of any Bullet object.
const bool kInstalled = (btAlignedAllocSetCustom(Allocate, Free), true);

}  // namespace

bool BulletHeapInstalled() { return kInstalled; }

}  // namespace eng
