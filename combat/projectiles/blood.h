#pragma once
// The blood a hit character shows at the hit point, with its hit sound: a pooled effect that
// plays a blade or a bullet impact sound.

#include <memory>
#include <vector>

#include "characters/character_combat.h"
#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

class Blood final : public PoolUnitBase {
 public:
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pBulletImpactAudioClipArray;
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pMeleeImpactAudioClipArray;
  eng::Handle<eng::AudioSource> m_pAudioSource;

  // Melee: a blade clip at once; any other kind: a bullet clip 0.15 s later. A kind without
  // clips plays nothing.
  void PlayAudio(EHitKind kind);
  void OnPush() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
