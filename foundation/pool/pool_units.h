#pragma once
// The pooled units the foundation itself defines.

#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

// A pooled sound emitter; the sound manager places it and sets how positional it is.
class AudioSourcePoolUnit : public PoolUnitBase {
 public:
  // Sets the blend on the audio source only when it differs from the last one set.
  void SpatialBlend(float blend);

  eng::Handle<eng::AudioSource> m_pAudioSource;
  float m_fSpatialBlend = -1.f;  // the last blend set; -1 until the first

  static void Reflect(eng::FieldTable& t);
};

// A pooled effect: a pooled unit with nothing of its own.
class ParticlePoolUnit : public PoolUnitBase {};

// The blood of a head shot: a pooled unit with nothing of its own.
class HeadBlood : public PoolUnitBase {};

}  // namespace hw
