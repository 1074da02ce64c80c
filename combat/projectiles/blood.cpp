// The blood effect's hit sound.
#include "combat/projectiles/blood.h"

#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace hw {

// Plays one random clip from the list of the hit's kind on the effect's audio source, and silences
// that source when OnPush is called.
void Blood::PlayAudio(EHitKind kind) {
  eng::AudioSource* source = m_pAudioSource.Get();
  const auto& clips = kind == EHitKind::Melee ? m_pMeleeImpactAudioClipArray : m_pBulletImpactAudioClipArray;
  if (!source || clips.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list; the empty list had to be
  // ruled out first.
  const int i = eng::GetEngine().random().Range(0, static_cast<int>(clips.size()));
  source->SetClip(clips[static_cast<std::size_t>(i)]);
  if (kind == EHitKind::Melee)
    source->Play();
  else
    source->PlayDelayed(0.15f);
}

void Blood::OnPush() {
  // Stopped here so that a clip does not sound on past the effect's use.
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->Stop();
}

void Blood::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pBulletImpactAudioClipArray", &Blood::m_pBulletImpactAudioClipArray);
  t.Add("m_pMeleeImpactAudioClipArray", &Blood::m_pMeleeImpactAudioClipArray);
  t.Add("m_pAudioSource", &Blood::m_pAudioSource);
}

}  // namespace hw
