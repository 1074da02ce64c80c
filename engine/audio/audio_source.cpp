#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"

namespace eng {

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.f, 1.f); }

void AudioSource::Reflect(FieldTable& t) { t.Add("spatialBlend", &AudioSource::spatialBlend_); }

void RegisterAudioComponents() { ComponentRegistry::Instance().Register<AudioSource>("AudioSource"); }

}  // namespace eng
