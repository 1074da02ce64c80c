/*
 * Starts a scene's music once, and plays a random clip whenever a pooled sound's object is
 * switched on. In both cases a missing source means silence.
 */
#include "foundation/sound/sound_components.h"

#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"

namespace hw {

void BGM::OnStart() {
  eng::AudioSource* source = m_pAudioSource.Get();
  if (!source) return;
  source->SetClip(m_pAudioClipNormal);
  source->Play();
}

void BGM::Reflect(eng::FieldTable& t) {
  t.Add("m_pAudioSource", &BGM::m_pAudioSource);
  t.Add("m_pAudioClipNormal", &BGM::m_pAudioClipNormal);
  t.Add("m_pAudioClipCombat", &BGM::m_pAudioClipCombat);
}

void AudioPool::OnStart() {
  // Keeps the source from starting by itself, so that OnEnable alone triggers the sound.
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->SetPlayOnStart(false);
}

void AudioPool::OnEnable() {
  eng::AudioSource* source = m_pAudioSource.Get();
  if (!source || m_pAudioClipArray.empty()) return;
  // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2.
  const int pick = eng::GetEngine().random().Range(0, static_cast<int>(m_pAudioClipArray.size()));
  source->PlayOneShot(m_pAudioClipArray[static_cast<std::size_t>(pick)]);
}

void AudioPool::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pAudioClipArray", &AudioPool::m_pAudioClipArray);
  t.Add("m_pAudioSource", &AudioPool::m_pAudioSource);
}

}  // namespace hw
