#pragma once
// A sound emitter on a scene object. For now only what the game's pooled audio units set: how
// positional the sound is. Playing, clips and distances grow here with the audio layer.

#include "engine/core/component.h"

namespace eng {

class FieldTable;

class AudioSource : public Component {
 public:
  // 0 plays flat (2D), 1 fully positional (3D); values are kept within [0, 1].
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);

  static void Reflect(FieldTable& t);

 private:
  float spatialBlend_ = 0.f;
};

// Names the audio components for content files.
void RegisterAudioComponents();

}  // namespace eng
