/*
 * Adds the object to the world query's noise list or removes it; without a world nothing happens.
 */
#include "ai/actions/noise.h"

#include "ai/world_query.h"

namespace hw {

void Noise::OnNewGameObject() {
  if (WorldQuery* world = WorldQuery::Instance()) world->AddNoise(*this);
}

void Noise::OnPop() { OnNewGameObject(); }

void Noise::OnPush() {
  if (WorldQuery* world = WorldQuery::Instance()) world->RemoveNoise(*this);
}

}  // namespace hw
