#pragma once
// The interlude on the way back to the lobby: the player's hero on a pedestal for 8 s while the
// lobby loads in the background, then the lobby replaces this scene.

#include <memory>
#include <optional>
#include <string>

#include "data/enums/forward.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "foundation/clock.h"

namespace eng {
class AsyncOperation;
class GameObject;
}  // namespace eng

namespace hw {

class Celebrate : public eng::Component {
 public:
  // The hero the interlude shows: the persist manager's selected hero, KnightTeamA when there is
  // no persist manager or it names none.
  static ECharacterType ShownHero();
  // Its template: the path of its record's asset type (of the type itself while the character
  // table has no record of it); none when that type names no template.
  static std::optional<std::string> HeroTemplatePath(ECharacterType hero);

  std::shared_ptr<eng::AsyncOperation> m_pAsyncOperation;  // the lobby, held until the clock fires
  Clock m_pClock{8.f};
  eng::Handle<eng::GameObject> m_pCylinder;   // the pedestal
  eng::Handle<eng::GameObject> m_pCharacter;  // the hero on it
  eng::Vector3 m_vPos{0.f};
  eng::Vector3 m_vNextPos{0.f};  // the next wander target, x and z in [-0.35, 0.35)

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  eng::Routine Wander();
};

}  // namespace hw
