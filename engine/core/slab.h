#pragma once
// Size-class pool for components: objects of one size sit side by side, so the per-frame walks
// over thousands of components stay in cache instead of striding through their scene objects.
// Memory is kept for reuse (a game's peak stays its working set). Main thread only.
//
// Under the address sanitizer the pool steps aside so that use-after-free stays detectable.

#include <cstddef>

namespace eng::slab {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

}  // namespace eng::slab
