#pragma once
// The interlude on the way back to the lobby: the player's hero on a pedestal for 8 s while the
// lobby loads in the background, then the lobby replaces this scene.

#include <functional>
#include <memory>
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
  // Hooks of the layers that own them: the player's selected hero (None when there is none) from
  // the save record's owner, and a character type's template path from the asset path tables.
  // Unset, there is no selected hero and no template to show.
  static inline std::function<ECharacterType()> s_selectedHero;
  static inline std::function<std::string(ECharacterType)> s_characterTemplatePath;

  // The hero the interlude shows: the selected one, KnightTeamA when there is none.
  static ECharacterType ShownHero();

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
