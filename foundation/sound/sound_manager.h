#pragma once
// The game's short sound effects that belong to no particular object: menu clicks and
// confirmations, weapon switches and deploying, and the work sounds of crafting, chopping,
// cooking, knocking and picking up, either flat on the interface or at a character's place in
// the world. It also holds the mute flag of the whole process.
//
// Clips load by resource path through the resource cache the first time they are needed and are
// kept until ReleaseAll (every scene change). World sounds take a pooled audio-source unit from
// the running match; without a match (a role shown in the lobby) there is no pool, and a world
// sound plays as an interface sound instead.

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/singleton.h"
#include "foundation/unit.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

class AudioSourcePoolUnit;
template <class T>
class UnitPool;

// What a world sound needs of a character: where it is and, for the pick-up sound, how far the
// camera is (the character kinds above the foundation have both).
template <class R>
concept SoundCharacter = std::derived_from<R, Unit> && requires(R& r) {
  { r.m_fCameraSqrDistance } -> std::convertible_to<float>;
};

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  using Clip = std::shared_ptr<const eng::AudioClip>;

  // Muted when set; the boot reads it from "MuteSound", the settings apply it to the listener.
  static inline bool m_bMuteSound = false;

  static constexpr std::array<std::string_view, 5> m_pBlacksmithPathArray = {
      "Sound/Blacksmith0", "Sound/Blacksmith1", "Sound/Blacksmith2", "Sound/Blacksmith3", "Sound/Blacksmith4"};
  std::vector<Clip> m_pBlacksmithClipList;  // loaded so far, in path order
  static constexpr std::array<std::string_view, 5> m_pChopPathArray = {"Sound/Chop0", "Sound/Chop1", "Sound/Chop2",
                                                                       "Sound/Chop3", "Sound/Chop4"};
  std::vector<Clip> m_pChopClipList;
  static constexpr std::array<std::string_view, 4> m_pCookPathArray = {"Sound/Cook0", "Sound/Cook1", "Sound/Cook2",
                                                                       "Sound/Cook3"};
  std::vector<Clip> m_pCookClipList;

  // The manager's own flat source for interface sounds.
  eng::Handle<eng::AudioSource> m_pAudioSource;

  // One clip per single sound, empty until first use.
  Clip m_pPickUpClip, m_pKnockDoorClip, m_pQuestCompleteClip, m_pDeployClip, m_pPurchaseClip, m_pSellClip,
      m_pClickClip, m_pSwitchPrimaryClip, m_pSwitchSecondaryClip, m_pSwitchMeleeClip;

  // The volume last given to the interface source; -1 so that the first one always applies.
  float m_fAudioSourceVolume = -1.f;

  // The running match's pool of audio-source units; the match layer binds it. None (or an
  // unbound hook) outside a match.
  static inline std::function<UnitPool<AudioSourcePoolUnit>*()> s_matchAudioSourcePool;

  SoundManager();
  ~SoundManager() override;

  // Sets the interface source's volume only when it differs from the last one set.
  virtual void AudioSourceVolume(float value);

  // Interface sounds.
  void PlayClick();
  void PlaySell();
  void PlayPurchase();
  void PlayQuestComplete();
  void PlayDeploy();
  void PlaySwitchPrimary();
  void PlaySwitchSecondary();
  void PlaySwitchMelee();

  // Sounds of a character: in the world at the character, or on the interface without one.
  void PlayKnockDoor() { PlayFor(nullptr, KnockDoorClip(), 0.9f, true); }
  template <SoundCharacter R>
  void PlayKnockDoor(R* role) { PlayFor(role, KnockDoorClip(), 0.9f, true); }
  // In the world only closer than 10 m to the camera; nothing plays farther away.
  void PlayPickUp() { PlayFor(nullptr, PickUpClip(), 0.8f, true); }
  template <SoundCharacter R>
  void PlayPickUp(R* role) { PlayFor(role, PickUpClip(), 0.8f, !role || role->m_fCameraSqrDistance < 100.f); }
  // Variants: one more is loaded per call until all are, and one of those loaded plays.
  void PlayBlacksmith() { PlayFor(nullptr, NextVariant(m_pBlacksmithClipList, m_pBlacksmithPathArray), 0.3f, true); }
  template <SoundCharacter R>
  void PlayBlacksmith(R* role) { PlayFor(role, NextVariant(m_pBlacksmithClipList, m_pBlacksmithPathArray), 0.3f, true); }
  void PlayChop() { PlayFor(nullptr, NextVariant(m_pChopClipList, m_pChopPathArray), 0.2f, true); }
  template <SoundCharacter R>
  void PlayChop(R* role) { PlayFor(role, NextVariant(m_pChopClipList, m_pChopPathArray), 0.2f, true); }
  void PlayCook() { PlayFor(nullptr, NextVariant(m_pCookClipList, m_pCookPathArray), 0.f, true); }
  template <SoundCharacter R>
  void PlayCook(R* role) { PlayFor(role, NextVariant(m_pCookClipList, m_pCookPathArray), 0.f, true); }

  // Drops every loaded clip; each loads again on its next use.
  void ReleaseAll();

  static void Reflect(eng::FieldTable& t);

 private:
  void PlayUISound(const Clip& clip, float volume);
  // `inWorld`: the world sound's own condition (the pick-up's camera distance).
  void PlayFor(Unit* character, const Clip& clip, float spatialBlend, bool inWorld);
  // False when there is no match pool to play from.
  bool PlayInWorld(const eng::Vector3& position, const Clip& clip, float spatialBlend);
  const Clip& NextVariant(std::vector<Clip>& loaded, std::span<const std::string_view> paths);
  static const Clip& Cached(Clip& slot, std::string_view path);
  const Clip& KnockDoorClip() { return Cached(m_pKnockDoorClip, "Sound/KnockDoor"); }
  const Clip& PickUpClip() { return Cached(m_pPickUpClip, "Sound/PickUp"); }
};

}  // namespace hw
