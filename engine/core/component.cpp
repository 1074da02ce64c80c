#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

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
