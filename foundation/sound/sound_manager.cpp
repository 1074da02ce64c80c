/*
 * Finds the clip for a sound, then plays it either on the manager's own flat source or on a pooled
 * source in the world. Clips come through Cached or NextVariant, and PlayFor chooses the route.
 * ReleaseAll empties the slots, after which the same calls load the clips again.
 */
#include "foundation/sound/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/pool/pool_units.h"
#include "foundation/pool/pools.h"
#include "foundation/pool/resource_cache.h"

namespace hw {

// Room for every variant up front means push_back in NextVariant does not reallocate.
SoundManager::SoundManager() {
  m_pBlacksmithClipList.reserve(m_pBlacksmithPathArray.size());
  m_pChopClipList.reserve(m_pChopPathArray.size());
  m_pCookClipList.reserve(m_pCookPathArray.size());
}

SoundManager::~SoundManager() = default;

void SoundManager::AudioSourceVolume(float value) {
  if (value == m_fAudioSourceVolume) return;
  m_fAudioSourceVolume = value;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->SetVolume(value);
}

const SoundManager::Clip& SoundManager::Cached(Clip& slot, std::string_view path) {
  // A load that returns null leaves the slot empty, so the next use tries again.
  if (!slot) slot = ResourceCache::Load<eng::AudioClip>(path);
  return slot;
}

void SoundManager::PlayUISound(const Clip& clip, float volume) {
  // All interface sounds share one source, so the volume is set before each: after a click at
  // 0.25, a sale needs 1 again.
  AudioSourceVolume(volume);
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->PlayOneShot(clip);
}

void SoundManager::PlayClick() { PlayUISound(Cached(m_pClickClip, "Sound/Click"), 0.25f); }
void SoundManager::PlaySell() { PlayUISound(Cached(m_pSellClip, "Sound/Sell"), 1.f); }
void SoundManager::PlayPurchase() { PlayUISound(Cached(m_pPurchaseClip, "Sound/Purchase"), 1.f); }
void SoundManager::PlayQuestComplete() { PlayUISound(Cached(m_pQuestCompleteClip, "Sound/QuestComplete"), 1.f); }
void SoundManager::PlayDeploy() { PlayUISound(Cached(m_pDeployClip, "Sound/Deploy"), 1.f); }
void SoundManager::PlaySwitchPrimary() { PlayUISound(Cached(m_pSwitchPrimaryClip, "Sound/SwitchPrimary"), 1.f); }
void SoundManager::PlaySwitchSecondary() {
  PlayUISound(Cached(m_pSwitchSecondaryClip, "Sound/SwitchSecondary"), 1.f);
}
void SoundManager::PlaySwitchMelee() { PlayUISound(Cached(m_pSwitchMeleeClip, "Sound/SwitchMelee"), 1.f); }

void SoundManager::PlayFor(Unit* character, const Clip& clip, float spatialBlend, bool inWorld) {
  if (character) {
    // A character that fails the condition stays silent; there is no flat fallback for it.
    if (!inWorld) return;
    if (PlayInWorld(character->LocalPosCache(), clip, spatialBlend)) return;
    // No match, so no pool of world sources (a role shown in the lobby): play it flat.
  }
  PlayUISound(clip, 1.f);
}

bool SoundManager::PlayInWorld(const eng::Vector3& position, const Clip& clip, float spatialBlend) {
  UnitPool<AudioSourcePoolUnit>* pool = s_matchAudioSourcePool ? s_matchAudioSourcePool() : nullptr;
  AudioSourcePoolUnit* unit = pool ? pool->Get(2.f) : nullptr;
  // A missing hook, pool or unit all end here, and PlayFor then plays the clip flat.
  if (!unit) return false;
  unit->transform().SetPosition(position);
  unit->SpatialBlend(spatialBlend);
  if (eng::AudioSource* source = unit->m_pAudioSource.Get()) source->PlayOneShot(clip);
  return true;
}

const SoundManager::Clip& SoundManager::NextVariant(std::vector<Clip>& loaded, std::span<const std::string_view> paths) {
  // The list's size doubles as the index of the next path. With five paths, the first call loads
  // entry 0 and must pick it, the second loads entry 1 and picks from two, and from the sixth on
  // nothing is loaded. The returned reference holds only until the list is cleared.
  if (loaded.size() < paths.size()) loaded.push_back(ResourceCache::Load<eng::AudioClip>(paths[loaded.size()]));
  const int index = eng::GetEngine().random().Range(0, static_cast<int>(loaded.size()));
  return loaded[static_cast<std::size_t>(index)];
}

// Clearing keeps the vectors' reserved capacity. Only this manager's shares of the clips are
// dropped.
void SoundManager::ReleaseAll() {
  m_pBlacksmithClipList.clear();
  m_pChopClipList.clear();
  m_pCookClipList.clear();
  for (Clip* c : {&m_pPickUpClip, &m_pKnockDoorClip, &m_pQuestCompleteClip, &m_pDeployClip, &m_pPurchaseClip,
                  &m_pSellClip, &m_pClickClip, &m_pSwitchPrimaryClip, &m_pSwitchSecondaryClip, &m_pSwitchMeleeClip})
    c->reset();
}

void SoundManager::Reflect(eng::FieldTable& t) { t.Add("m_pAudioSource", &SoundManager::m_pAudioSource); }

}  // namespace hw
