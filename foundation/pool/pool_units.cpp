/*
 * Passes a changed blend on to the unit's audio source and exposes that source's handle to the
 * field table.
 */
#include "foundation/pool/pool_units.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"

namespace hw {

void AudioSourcePoolUnit::SpatialBlend(float blend) {
  // Starting at -1 lets a first blend of 0 through.
  if (blend == m_fSpatialBlend) return;
  m_fSpatialBlend = blend;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->SetSpatialBlend(blend);
}

void AudioSourcePoolUnit::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pAudioSource", &AudioSourcePoolUnit::m_pAudioSource);
}

}  // namespace hw
