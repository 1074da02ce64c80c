/*
 * Forwards a component's requests to the engine, its routine scheduler and the slab pools. Most
 * calls go through owner_, so they need a component already attached to an object.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/slab.h"

namespace eng {

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return slab::Allocate(size); }
// The virtual destructor makes size that of the actual class, matching the one given to Allocate.
void Component::operator delete(void* p, std::size_t size) noexcept { slab::Free(p, size); }

Transform& Component::transform() const { return owner_->transform(); }

// OnEnable or OnDisable may run inside this call, through UpdateLive; without an owner only the
// flag changes.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->engine().UpdateLive(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  return owner_->engine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { owner_->engine().routines().Stop(id); }
void Component::StopAllRoutines() { owner_->engine().routines().StopAll(*this); }

}  // namespace eng

static_assert(sizeof(eng::Component) <= 48, "keep components small: the frame walks touch them all");
