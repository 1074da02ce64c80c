// The match interface's shared bookkeeping and the per-frame camera read.
#include "characters/character_services.h"

#include <algorithm>

#include "characters/character.h"
#include "engine/core/log.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// Values past the table, negative ones included since the cast makes them huge, share slot 0 with
// the first team, so the result can index the three-entry arrays.
std::size_t TeamIndex(ETeam team) {
  const auto i = static_cast<std::size_t>(team);
  return i < 3 ? i : 0;
}

// Starts at the stale frame number so that the first request reads the hooks instead of returning
// these defaults.
struct CameraFrame {
  std::int32_t frame = Unit::kStaleFrame;
  eng::Vector3 position{0.f};
  eng::Vector3 forward{0.f, 0.f, 1.f};
};
CameraFrame g_camera;

void ReadCamera() {
  if (g_camera.frame == GameManager::m_iTimeframeCount) return;
  g_camera.frame = GameManager::m_iTimeframeCount;
  const CharacterUIHooks& ui = CharacterServices::s_ui;
  g_camera.position = ui.cameraPosition ? ui.cameraPosition() : eng::vec3::zero;
  g_camera.forward = ui.cameraForward ? ui.cameraForward() : eng::vec3::forward;
}

}  // namespace

void IMatch::InvisibleAddToOtherTeam(Character& character) {
  // A character that belongs to neither A nor B matches no skip and therefore enters both lists.
  for (ETeam team : {ETeam::TeamA, ETeam::TeamB}) {
    if (team == character.m_eTeam) continue;
    auto& set = m_pInvisibleCharacterDict[TeamIndex(team)];
    const eng::Handle<Character> h(&character);
    // At most one entry per character, however often it is hidden.
    if (std::find(set.begin(), set.end(), h) == set.end()) set.push_back(h);
  }
}

void IMatch::InvisibleRemoveFromOtherTeam(Character& character) {
  for (ETeam team : {ETeam::TeamA, ETeam::TeamB}) {
    // The team must still be the one the character had when it was added, because it decides which
    // list is left alone.
    if (team == character.m_eTeam) continue;
    std::erase(m_pInvisibleCharacterDict[TeamIndex(team)], eng::Handle<Character>(&character));
  }
}

bool IMatch::IsInvisibleTo(ETeam team, const Character& character) const {
  const auto& set = m_pInvisibleCharacterDict[TeamIndex(team)];
  return std::find(set.begin(), set.end(), eng::Handle<Character>(&character)) != set.end();
}

std::int32_t IMatch::AddAITickOffset(std::int32_t interval) {
  // -1 takes no slot; an interval without a table entry takes slot 0 and adds none.
  if (interval == -1) return 0;
  if (interval < 0 || interval >= kAITickIntervals) {
    eng::Log::Warning("AI tick interval ", interval, " is outside 0 to ", kAITickIntervals - 1, "; slot 0");
    return 0;
  }
  std::int32_t& counter = GameManager::m_pAITickOffsetCounterDict[interval];
  // With interval 5 and a counter of 7 the offset is 2 and the counter becomes 8. Interval 0
  // cannot be a modulus, so its counter is returned as it is.
  const std::int32_t offset = interval == 0 ? counter : counter % interval;
  ++counter;
  return offset;
}

const eng::Vector3& CameraView::Position() {
  ReadCamera();
  return g_camera.position;
}

const eng::Vector3& CameraView::Forward() {
  ReadCamera();
  return g_camera.forward;
}

// The next Position or Forward call then reads both hooks again.
void CameraView::Invalidate() { g_camera.frame = Unit::kStaleFrame; }

}  // namespace hw
