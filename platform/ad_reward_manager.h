#pragma once
// Adverts and their rewards. The start-up launches Init as a routine on the manager's own
// object and does not wait for it.

#include "engine/core/routine.h"
#include "foundation/singleton.h"

namespace hw {

class AdRewardManager : public SingletonComponent<AdRewardManager> {
 public:
  // Waits for the configuration record and the lobby, then starts the advert schedules.
  eng::Routine Init() { co_return; }
};

}  // namespace hw
