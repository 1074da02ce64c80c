// The match, scene, game-name and quest members.
#include "ai/conditionals/match_conditionals.h"

#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"

namespace hw {

void IsMatchConditionFinish::Describe(eng::bt::ParamTable& t) {
  t.AddEnumName<EMatchConditionFinish>("m_sMatchConditionFinish", &IsMatchConditionFinish::m_sMatchConditionFinish);
}
// A name that matches no enumerator leaves the field at None, so the member then passes exactly
// while the game manager's own kind is None.
void IsMatchConditionFinish::OnAwake() {
  if (auto kind = EnumFromName<EMatchConditionFinish>(m_sMatchConditionFinish)) m_eMatchConditionFinish = *kind;
}
TaskStatus IsMatchConditionFinish::OnUpdate() {
  const GameManager* gm = GameManager::Instance();
  return PassOrFail(gm && gm->m_eMatchConditionFinish == m_eMatchConditionFinish);
}

void IsSceneNumberName::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pSceneNumberNameList", &IsSceneNumberName::m_pSceneNumberNameList);
}
// The list is copied into a set, so repeated numbers collapse and each tick costs one lookup. With
// an empty list the set stays empty and the member never passes.
void IsSceneNumberName::OnAwake() {
  m_pSceneNumberNameHashSet.insert(m_pSceneNumberNameList.begin(), m_pSceneNumberNameList.end());
}
TaskStatus IsSceneNumberName::OnUpdate() {
  const GameManager* gm = GameManager::Instance();
  return PassOrFail(gm && m_pSceneNumberNameHashSet.contains(gm->m_iSceneNumberName));
}

namespace {
// HyperTime is compared with the game clock as an end time, and strictly: with an end of 30 it
// holds at 29.5 and no longer at 30. Without a world query there is no hyper time.
bool HyperTimeRuns() {
  const WorldQuery* query = WorldQuery::Instance();
  return query && query->HyperTime() > GameManager::m_fTime;
}
}  // namespace

TaskStatus IsHyperTime::OnUpdate() { return PassOrFail(HyperTimeRuns()); }

TaskStatus IsHyperOrHyperTime::OnUpdate() {
  // A missing role does not fail the member by itself; only its own hyper flag drops out, and the
  // hyper time can still pass it.
  const Role* r = role();
  return PassOrFail((r && r->m_bHyper) || HyperTimeRuns());
}

TaskStatus IsRoundEndTime::OnUpdate() {
  const WorldQuery* query = WorldQuery::Instance();
  float played = 0.f;
  // The order of the conditions matters: RoundSecondsPlayed fills played, and InBand may read it
  // only after that call has succeeded. Otherwise the band would be tested against the initial 0.
  return PassOrFail(query && query->RoundSecondsPlayed(played) && InBand(played));
}

TaskStatus IsHaveDefendUnit::OnUpdate() {
  // A handle in the list can be empty, so a non-empty list alone proves nothing; the first unit
  // that still resolves is enough.
  for (const auto& unit : WorldQuery::Ask([](WorldQuery& q) -> const WorldQuery::UnitList& { return q.DefendUnits(); }))
    if (unit.Get()) return TaskStatus::Success;
  return TaskStatus::Failure;
}

void GameNameSwitch::Describe(eng::bt::ParamTable& t) {
  t.Add("m_sGameName", &GameNameSwitch::m_sGameName);
  t.Add("m_pRootTask", &GameNameSwitch::m_pRootTask);
}
// Without a root task only this member's own result changes. Nothing here enables a task again, so
// a holding switch leaves the root task as it found it.
void GameNameSwitch::Decide(bool holds) {
  m_eResult = PassOrFail(holds);
  if (!holds && m_pRootTask) m_pRootTask->SetDisabled(true);
}
// The comparison is exact, including case. For the same m_sGameName exactly one of the two
// switches holds.
void IsGameName::OnAwake() { Decide(m_sGameName == kGameName); }
void IsGameNameNo::OnAwake() { Decide(m_sGameName != kGameName); }

namespace {
Unit* NewestQuestTarget() {
  QuestQuery* quests = QuestQuery::Instance();
  return quests ? quests->NewestPlayerQuestTarget() : nullptr;
}
Character* MatchPlayer() {
  const IMatch* match = IMatch::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}
}  // namespace

TaskStatus IsHavePlayerQuestUnit::OnUpdate() {
  // This asks for the quest shown last, while the two distance members below use the player's
  // newest quest, so this one can pass while they fail for want of a target.
  QuestQuery* quests = QuestQuery::Instance();
  return PassOrFail(quests && quests->LastQuestTarget());
}

TaskStatus IsPlayerNearerThanFromQuestPos::OnUpdate() {
  Role* r = role();
  Unit* target = NewestQuestTarget();
  Character* player = MatchPlayer();
  if (!r || !target || !player) return TaskStatus::Failure;
  const eng::Vector3 at = target->LocalPosCache();
  // Both distances use the same measure to the same point, and the comparison is strict, so a tie
  // fails.
  return PassOrFail(MeasureD0(player->LocalPosCache(), at) < MeasureD0(r->LocalPosCache(), at));
}

TaskStatus IsPlayerNearestFromQuestPos::OnUpdate() {
  Unit* target = NewestQuestTarget();
  const IMatch* match = IMatch::Instance();
  Character* player = MatchPlayer();
  // MatchPlayer gives null without a match, so this check also covers the match pointer, which is
  // dereferenced just below.
  if (!target || !player) return TaskStatus::Failure;
  // The team indexes the character lists. The unsigned cast turns a negative value into a huge
  // one, so the single upper bound check rejects it too.
  const auto team = static_cast<std::size_t>(match->m_ePlayerTeam);
  if (team >= match->m_pAllCharacterDict.size()) return TaskStatus::Failure;
  const eng::Vector3 at = target->LocalPosCache();
  const Character* nearest = nullptr;
  float best = 0.f;
  for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team]) {
    Character* c = h.Get();
    // Empty handles, the dead and inactive objects do not compete. This applies to the player as
    // well: a dead player is skipped and cannot be the nearest.
    if (!c || c->IsDie() || !c->gameObject().activeInHierarchy()) continue;
    const float d = MeasureD0(c->LocalPosCache(), at);
    // best means nothing until nearest is set, hence the null test first. The first of equals
    // stays: with distances 6, 4, 4 and the player third, the second character wins and the member
    // fails.
    if (!nearest || d < best) nearest = c, best = d;
  }
  return PassOrFail(nearest == player);
}

// GameNameSwitch is not registered itself, since only its two derived classes call Decide.
void RegisterMatchConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsMatchConditionFinish>("IsMatchConditionFinish");
  r.Register<IsSceneNumberName>("IsSceneNumberName");
  r.Register<IsHyperTime>("IsHyperTime");
  r.Register<IsHyperOrHyperTime>("IsHyperOrHyperTime");
  r.Register<IsRoundEndTime>("IsRoundEndTime");
  r.Register<IsHaveDefendUnit>("IsHaveDefendUnit");
  r.Register<IsGameName>("IsGameName");
  r.Register<IsGameNameNo>("IsGameNameNo");
  r.Register<IsHavePlayerQuestUnit>("IsHavePlayerQuestUnit");
  r.Register<IsPlayerNearerThanFromQuestPos>("IsPlayerNearerThanFromQuestPos");
  r.Register<IsPlayerNearestFromQuestPos>("IsPlayerNearestFromQuestPos");
  r.Register<IsNight>("IsNight");
  r.Register<IsCoinEnough>("IsCoinEnough");
}

}  // namespace hw
