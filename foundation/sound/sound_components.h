#pragma once
// The sound components of scenes and pools: a scene's background music, and pooled sound units
// that play a random clip of their own each time their pool hands them out.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

// A scene's background music: the normal clip, from the start on (looping is the source's).
class BGM : public eng::Component {
 public:
  eng::Handle<eng::AudioSource> m_pAudioSource;
  std::shared_ptr<const eng::AudioClip> m_pAudioClipNormal;
  std::shared_ptr<const eng::AudioClip> m_pAudioClipCombat;  // set with the scene; nothing switches to it

  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// A pooled sound: each time its object is switched on (made, or handed out again) it plays one
// of its clips, chosen uniformly at random, once.
class AudioPool : public PoolUnitBase {
 public:
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pAudioClipArray;
  eng::Handle<eng::AudioSource> m_pAudioSource;

  void OnStart() override;
  void OnEnable() override;
  static void Reflect(eng::FieldTable& t);
};

// The impact sounds' kind of pooled sound.
class ImpactAudio : public AudioPool {};

}  // namespace hw
