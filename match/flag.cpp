// The flag's wake-up, its spawn points and the capture of flag matches.
#include "match/flag.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/world_objects.h"
#include "data/scene_data.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_collections.h"
#include "foundation/game_util_geometry.h"
#include "match/match.h"

namespace hw {

void Flag::OnCreate() {
  Unit::OnCreate();
  if (Match* match = Match::Instance()) match->m_pAllFlagList.emplace_back(this);
  m_pSpawnRoot = m_pTransform ? m_pTransform->Find("SpawnRoot") : nullptr;
  if (m_pSpawnRoot) {
    // Copied first: detaching edits the root's child list.
    const std::vector<eng::Transform*> children = m_pSpawnRoot->children();
    for (eng::Transform* child : children) {
      child->SetParent(nullptr, true);
      m_pSpawnPointList.emplace_back(&child->gameObject());
    }
    // Shuffled once here; GetRandomSpawnPos draws anew on each call.
    GameUtil::Shuffle(m_pSpawnPointList);
  }
  if (m_pTransform) m_vLocalPosCache = m_pTransform->localPosition();
  // Flags take the slots in turn, so that their counting is spread over 13 frames; the fourteenth
  // flag shares the first one's slot.
  m_iFrameSlot = GameManager::m_iFlagOffsetCounter % kFrameSlots;
  ++GameManager::m_iFlagOffsetCounter;
}

// Asks the scene's finish condition. Without scene data the answer is no, and the flag then serves
// only as a spawn place: OnStart and OnUpdate return at once.
bool Flag::InFlagMatch() const {
  const SceneData* scene = SceneData::Instance();
  return scene && scene->m_eMatchConditionFinish == EMatchConditionFinish::Flag;
}

void Flag::OnStart() {
  if (!InFlagMatch()) return;
  if (eng::GameObject* root = m_pRoot.Get()) m_vRootLocalPos = root->transform().localPosition();
  m_fHeight = m_fTopHeight;
  // With the default heights the span is 5.5433 - 0.73 = 4.8133.
  m_fHeightSpan = m_fTopHeight - m_fBottomHeight;
  ShowOwnerModel();
  if (s_minimap.createFlagBlip) m_pFlagBlip = s_minimap.createFlagBlip(*this);
  ColourBlip();
  for (const eng::Handle<eng::GameObject>& h : m_pSpawnPointList)
    if (eng::GameObject* point = h.Get())
      if (Point* p = point->GetComponent<Point>()) p->m_vLocalPosCache = point->transform().position();
}

void Flag::ShowOwnerModel() {
  const bool a = m_eTeam == ETeam::TeamA, b = m_eTeam == ETeam::TeamB;
  if (eng::GameObject* go = m_pTeamAGo.Get()) go->SetActive(a);
  if (eng::GameObject* go = m_pTeamBGo.Get()) go->SetActive(b);
  if (eng::GameObject* go = m_pNoneGo.Get()) go->SetActive(!a && !b);
}

void Flag::ColourBlip() {
  m_vBlipColor = GameUtil::GetTeamColor(m_eTeam);
  eng::Component* blip = m_pFlagBlip.Get();
  if (blip && s_minimap.setTeamColor) s_minimap.setTeamColor(*blip, m_eTeam);
}

void Flag::OnUpdate() {
  if (!InFlagMatch()) return;
  // Counting runs on one frame in 13. On the frames between, the last counts stay in the fields
  // and keep the pole moving.
  if (GameManager::m_iTimeframeCount % kFrameSlots == m_iFrameSlot) {
    m_fTeamANearCount = 0.f;
    m_fTeamBNearCount = 0.f;
    if (Match* match = Match::Instance()) {
      const eng::Vector3 at = LocalPosCache();
      const auto countNear = [&](ETeam team) {
        float n = 0.f;
        for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[static_cast<std::size_t>(team)])
          if (Character* c = h.Get()) {
            const eng::Vector3 d = c->LocalPosCache() - at;
            // Compares squared lengths with a strict limit, height included: a character offset by
            // (3, 0, 4) is at exactly 25 and does not count.
            if (d.x * d.x + d.y * d.y + d.z * d.z < kCountSqrRadius) n += 1.f;
          }
        return n;
      };
      m_fTeamANearCount = countNear(ETeam::TeamA);
      m_fTeamBNearCount = countNear(ETeam::TeamB);
    }
  }
  // Equal counts, zero against zero included, freeze the pole where it is; it does not drift back.
  if (m_fTeamANearCount == m_fTeamBNearCount) return;
  const ETeam capturing = m_fTeamANearCount > m_fTeamBNearCount ? ETeam::TeamA : ETeam::TeamB;
  const eng::Handle<eng::GameObject>& capturingGo = capturing == ETeam::TeamA ? m_pTeamAGo : m_pTeamBGo;
  const bool shown = capturingGo.Get() && capturingGo->activeSelf();
  // The pole moves by the frame's time however large the majority is: two against one is as fast
  // as nine against one. From full height a rival needs about 4.8 seconds to bring it down, while
  // the owner's own majority raises it.
  m_fHeight += (m_eTeam == capturing || shown) ? GameManager::m_fDeltaTime : -GameManager::m_fDeltaTime;
  // After a capture the pole stands at the bottom, and the new owner's majority lifts it from the
  // next frame on. Until it has risen, a majority of the other team takes the flag back at once.
  if (m_fHeight <= m_fBottomHeight) {
    m_eTeam = capturing;
    ShowOwnerModel();
    ColourBlip();
  } else {
    m_fHeight = std::min(m_fHeight, m_fTopHeight);
  }
  if (eng::GameObject* root = m_pRoot.Get()) {
    const float fill = m_fHeightSpan > 0.f ? std::clamp(m_fHeight / m_fHeightSpan, 0.f, 1.f) : 0.f;
    root->transform().SetLocalPosition(
        {m_vRootLocalPos.x, m_fBottomHeight + m_fHeightSpan * fill, m_vRootLocalPos.z});
  }
  // Cuts off the undershoot of the capture frame, so that the climb starts exactly at the bottom.
  m_fHeight = std::clamp(m_fHeight, m_fBottomHeight, m_fTopHeight);
}

void Flag::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_eTeam", &Flag::m_eTeam);
  t.Add("m_pTeamAGo", &Flag::m_pTeamAGo);
  t.Add("m_pTeamBGo", &Flag::m_pTeamBGo);
  t.Add("m_pNoneGo", &Flag::m_pNoneGo);
  t.Add("m_pRoot", &Flag::m_pRoot);
}

// Returns null for an empty list and also when the drawn point's object is gone. The match then
// falls back to the flag's own position, so callers must test the result.
eng::Transform* Flag::GetRandomSpawnPos() const {
  if (m_pSpawnPointList.empty()) return nullptr;
  const int i = eng::GetEngine().random().Range(0, static_cast<int>(m_pSpawnPointList.size()));
  eng::GameObject* point = m_pSpawnPointList[static_cast<std::size_t>(i)].Get();
  return point ? &point->transform() : nullptr;
}

}  // namespace hw
