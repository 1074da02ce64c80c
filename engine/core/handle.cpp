#include "engine/core/handle.h"

namespace eng {

HandleId HandleTable::Allocate(Object* object) {
  std::uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    if (slots_.empty()) slots_.emplace_back();  // slot 0, the empty handle's, never allocated
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.object = object;
  ++live_;
  return {index, s.generation};
}

void HandleTable::Release(HandleId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // Generation 0 never names a live slot, so wrap past it.
  if (++s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = id.index;
  --live_;
  ++releases_;
}

}  // namespace eng
