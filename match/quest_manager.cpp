/*
 * Moves quests through the player's log: a quest filed in the table under its type is added,
 * ticked while it stays listed and, once Complete, taken out, recorded and saved. Adding,
 * completing and removing change the log together with the saved lists of PersistManager, so the
 * two keep matching. The log is held in display order, and its front is the quest whose mark is
 * placed. The table, the log and m_pLastQuest hold plain pointers, so a quest must be unregistered
 * before it is destroyed.
 */
#include "match/quest_manager.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "characters/character.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "match/quest.h"
#include "match/quest_hud.h"

namespace hw {
namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

void ActiveQuestMark(bool active) {
  if (QuestHud* hud = QuestHud::Current()) hud->ActiveQuestMark(active);
}

}  // namespace

QuestManager::QuestManager() = default;
QuestManager::~QuestManager() = default;

void QuestManager::OnCreate() {
  SingletonComponent<QuestManager>::OnCreate();
  // A second manager in the scene stops here, so the AI's queries stay with the instance that came
  // first.
  if (Instance() != this) return;
  QuestQuery::SetInstance(this);
}

void QuestManager::OnDestroy() {
  // Cleared only when it points here, so that destroying a surplus manager does not cut off the
  // one in use.
  if (QuestQuery::Instance() == this) QuestQuery::SetInstance(nullptr);
  SingletonComponent<QuestManager>::OnDestroy();
}

// ---- The table of all quests ----

bool QuestManager::Register(Quest& quest) {
  // try_emplace leaves an existing entry untouched. The type is the key here and again in
  // Unregister, so it must not change while the quest is filed.
  if (!m_pAllQuestDict.try_emplace(quest.m_eQuestType, &quest).second) {
    eng::Log::Error("quest ", static_cast<int>(quest.m_eQuestType),
                    " is built a second time; the first quest of that type stays");
    return false;
  }
  return true;
}

void QuestManager::Unregister(Quest& quest) {
  const auto it = m_pAllQuestDict.find(quest.m_eQuestType);
  // The pointer is compared as well as the type: a second quest of the same type was refused by
  // Register, and its end must not remove the first one's entry.
  if (it == m_pAllQuestDict.end() || it->second != &quest) return;
  m_pAllQuestDict.erase(it);
  // The log and m_pLastQuest drop the quest too, else the next tick or target query would read a
  // destroyed object.
  std::erase(m_pPlayerQuestList, &quest);
  if (m_pLastQuest == &quest) m_pLastQuest = nullptr;
}

Quest* QuestManager::QuestOf(EQuestType type) const {
  const auto it = m_pAllQuestDict.find(type);
  return it == m_pAllQuestDict.end() ? nullptr : it->second;
}

bool QuestManager::Listed(const Quest& quest) const { return Contains(m_pPlayerQuestList, const_cast<Quest*>(&quest)); }

// ---- The log ----

void QuestManager::AddQuest(EQuestType questType, bool forced) {
  Quest* quest = QuestOf(questType);
  if (!quest) return;
  PersistManager* persist = PersistManager::Instance();
  if (Listed(*quest) || (persist && Contains(persist->m_pCompleteQuestPersistList, questType))) return;

  // Lets InitCount set the counts again for this run of the quest. This and the clock restart come
  // before the checks below, so they happen even when the quest is then refused.
  quest->m_bCountInitialized = false;
  for (const std::unique_ptr<Clock>& clock : quest->m_pTimedActionClockList)
    if (clock) clock->Restart();

  // The limit lets one quest past it: refused only when more than the limit are listed.
  if (!forced && !quest->m_bMain && !quest->m_bHidden &&
      m_pPlayerQuestList.size() > static_cast<std::size_t>(std::max(0, StaticInfo::MaxQuestCount))) {
    // The size counts main, hidden and waiting quests too. With a limit of 3, a quest is accepted
    // while 3 are listed and refused once 4 are.
    Pop(TextTable::Text_TaskLogFull());
    return;
  }

  // The conditions must all hold, and a null or empty one counts as not met. A quest without
  // conditions starts at once.
  for (const auto& condition : quest->m_pConditionList) {
    if (condition && condition->Evaluate()) continue;
    // A saved quest whose start no longer holds stays in the log, waiting, so the log keeps
    // mirroring the save.
    if (persist && Contains(persist->m_pRunningQuestPersistList, questType)) {
      quest->m_eState = EQuestState::None;
      // The end of the list is where SortPlayerQuests puts quests in state None, so no sort is
      // needed. m_pLastQuest and the shown text stay as they were.
      m_pPlayerQuestList.push_back(quest);
    }
    return;
  }

  // Actions without a clock run here, before the quest is listed and Running, so an action that
  // looks at the log does not find it yet. Those with a clock are left to TickQuest.
  for (std::size_t i = 0; i < quest->m_pTimedActionList.size(); ++i) {
    const bool clocked = i < quest->m_pTimedActionClockList.size() && quest->m_pTimedActionClockList[i];
    if (!clocked && quest->m_pTimedActionList[i]) quest->m_pTimedActionList[i]->Invoke();
  }

  // A quest being restored is already in the saved running list, and this check keeps its type
  // from being entered twice.
  if (persist && !Contains(persist->m_pRunningQuestPersistList, questType))
    persist->m_pRunningQuestPersistList.push_back(questType);
  quest->m_eState = EQuestState::Running;
  m_pPlayerQuestList.push_back(quest);
  SortPlayerQuests();
  m_pLastQuest = quest;

  if (!forced)
    if (DialogueManager* dialogue = DialogueManager::Instance()) {
      const eng::Handle<QuestManager> self(this);
      // The message waits for the dialogue's finish action. The closure keeps a handle and the
      // type instead of the quest's address, because manager or quest may be gone by then; both
      // are looked up again when it runs.
      dialogue->m_pDialogueFinishAction.SetAction([self, questType] {
        QuestManager* manager = self.Get();
        if (Quest* q = manager ? manager->QuestOf(questType) : nullptr) manager->ShowQuestUI(*q);
      });
    }
  quest->SetTrackText(quest->m_sName);
}

// Quests in state None and hidden ones go last, the rest by falling m_iOrder. Orders 5 and 9 plus
// a hidden quest of order 20 give 9, 5, 20. The stable sort keeps equal quests, and the sunk ones
// among themselves, in the order they had, so the current quest does not change between ties.
void QuestManager::SortPlayerQuests() {
  const auto sinks = [](const Quest* q) { return q->m_eState == EQuestState::None || q->m_bHidden; };
  std::stable_sort(m_pPlayerQuestList.begin(), m_pPlayerQuestList.end(), [&](const Quest* a, const Quest* b) {
    const bool sa = sinks(a), sb = sinks(b);
    if (sa != sb) return sb;
    return !sa && a->m_iOrder > b->m_iOrder;
  });
}

// Both ends belong to the range; if the first number is above the second, nothing is removed. The
// quests stay in the table, and as their types also leave the complete list, AddQuest can take
// them again.
void QuestManager::RemoveQuest(EQuestType fromType, EQuestType toType) {
  const auto from = static_cast<std::int32_t>(fromType), to = static_cast<std::int32_t>(toType);
  const auto inRange = [from, to](EQuestType t) {
    const auto v = static_cast<std::int32_t>(t);
    return v >= from && v <= to;
  };
  if (PersistManager* persist = PersistManager::Instance()) {
    std::erase_if(persist->m_pCompleteQuestPersistList, inRange);
    std::erase_if(persist->m_pRunningQuestPersistList, inRange);
    for (std::int32_t v = from; v <= to; ++v) persist->m_pQuestPersistDict.Remove(static_cast<EQuestType>(v));
  }
  std::erase_if(m_pPlayerQuestList, [&](const Quest* q) { return inRange(q->m_eQuestType); });
}

Quest* QuestManager::GetCurrentQuest() const { return m_pPlayerQuestList.empty() ? nullptr : m_pPlayerQuestList.front(); }

// With the quest panel open the answer is true even for a quest that is not in the log, provided
// the log is not empty.
bool QuestManager::IsCurrentQuest(const Quest* quest) const {
  if (!quest || m_pPlayerQuestList.empty()) return false;
  if (m_pPlayerQuestList.front() == quest) return true;
  return s_questPanelShowing && s_questPanelShowing();
}

bool QuestManager::IsCurrentQuest(EQuestType questType) const { return IsCurrentQuest(QuestOf(questType)); }

void QuestManager::ShowQuestUI(Quest& quest) {
  if (!quest.m_bHiddenPopMessage && !quest.m_bHidden)
    Pop(IsCurrentQuest(&quest) ? quest.m_sName : FormatText(TextTable::Text_AddedToTaskLogFormat(), quest.m_sName));
  quest.SetTrackText(quest.m_sName);
}

void QuestManager::AddArmyExp(std::int32_t amount) {
  PlayerProgress& progress = PlayerProgress::Instance();
  progress.SetArmyExp(progress.GetArmyExp() + amount);
}

namespace {
// The objects are held by handle, so those destroyed during the match are passed over.
void SetQuestObjectsActive(EQuestType questType, bool active) {
  Match* match = Match::Instance();
  if (!match) return;
  const auto it = match->m_pQuestGameObjectDict.find(questType);
  if (it == match->m_pQuestGameObjectDict.end()) return;
  for (const eng::Handle<eng::GameObject>& h : it->second)
    if (eng::GameObject* o = h.Get()) o->SetActive(active);
}
}  // namespace

void QuestManager::ActiveQuestObjects(EQuestType questType) { SetQuestObjectsActive(questType, true); }
void QuestManager::DisableQuestObjects(EQuestType questType) { SetQuestObjectsActive(questType, false); }

// ---- The tick ----

void QuestManager::TickQuest() {
  Match* match = Match::Instance();
  if (!match || !match->m_pPlayer.Get()) return;
  // A copy: callbacks and timed actions may add, sort or remove quests; an entry that left the
  // log meanwhile is skipped, one that joined waits for the next tick.
  const std::vector<Quest*> walk = m_pPlayerQuestList;
  // Runs from the back, so the front quest, the one whose mark is placed, comes last. Listed
  // compares addresses without reading the quest, and it must come first, since an earlier quest's
  // callback may have taken this one out.
  for (std::size_t i = walk.size(); i-- > 0;) {
    Quest& quest = *walk[i];
    if (!Listed(quest) || quest.m_eState == EQuestState::Failure) continue;
    if (i == 0) {
      Unit* target = quest.m_pTargetUnit.Get();
      if (!target) {
        ActiveQuestMark(false);
      } else {
        const DialogueManager* dialogue = DialogueManager::Instance();
        // The mark is hidden while a dialogue is still being told, unless the dialogue asks to
        // keep it. A dead target hides it as well.
        if (!dialogue || dialogue->m_bNarratIsFinish || dialogue->m_bKeepQuestMark) {
          ActiveQuestMark(!target->IsDie());
          QuestMarkHandle(target->transform());
        } else {
          ActiveQuestMark(false);
        }
      }
    }
    for (std::size_t a = 0; a < quest.m_pTimedActionList.size() && a < quest.m_pTimedActionClockList.size(); ++a) {
      Clock* clock = quest.m_pTimedActionClockList[a].get();
      // ConsumeUp is asked before the action is checked, so a clock that has run out is consumed
      // even when its action is null.
      if (clock && clock->ConsumeUp() && quest.m_pTimedActionList[a]) quest.m_pTimedActionList[a]->Invoke();
    }
    for (std::size_t c = 0; c < quest.m_pStateCheckList.size(); ++c) {
      if (!quest.m_pStateCheckList[c]) continue;
      const EQuestState r = quest.m_pStateCheckList[c]->Evaluate();
      // Running changes nothing, so a quest in WaitingReport is not set back by a check that
      // answers Running. Any other answer of the first check becomes the state; from later checks
      // only Failure is taken.
      if (r == EQuestState::Running) continue;
      if (c == 0 || r == EQuestState::Failure) quest.m_eState = r;
    }
    // Forcing wins over a Failure found in this same tick, but not over one from an earlier tick,
    // because such a quest is skipped at the top of the loop.
    if (quest.m_bForceComplete) {
      quest.m_eState = EQuestState::Complete;
    } else if (quest.m_eState == EQuestState::Failure) {
      // Runs once per failure: the quest keeps the state Failure and later ticks skip it. It stays
      // in the log unless a callback removes it.
      for (const auto& callback : quest.m_pFailureCallbackList)
        if (callback) callback->Invoke();
      continue;
    }
    // Asked again because a timed action or a state check of this quest may have removed it from
    // the log, and then it must not be recorded as complete.
    if (quest.m_eState != EQuestState::Complete || !Listed(quest)) continue;
    CompleteQuest(quest);
  }
}

// The order matters. The quest leaves the log first, so that its successor is the player's first
// quest when its text is set and the HUD follows it. The saved lists change before the callbacks,
// so a callback can add the next quest while this one already counts as complete. Saving comes
// last and so includes what the callbacks did.
void QuestManager::CompleteQuest(Quest& quest) {
  quest.ClearTarget();
  // This may be a different quest from the one completed; its target goes too, so LastQuestTarget
  // answers none until a target is set again.
  if (m_pLastQuest) m_pLastQuest->m_pTargetUnit.Reset();
  if (QuestHud* hud = QuestHud::Current()) hud->ActiveQuestTextGo(false);
  std::erase(m_pPlayerQuestList, &quest);
  if (!m_pPlayerQuestList.empty()) m_pPlayerQuestList.front()->SetTrackText(m_pPlayerQuestList.front()->m_sName);
  PersistManager* persist = PersistManager::Instance();
  if (persist) {
    std::erase(persist->m_pRunningQuestPersistList, quest.m_eQuestType);
    if (!Contains(persist->m_pCompleteQuestPersistList, quest.m_eQuestType))
      persist->m_pCompleteQuestPersistList.push_back(quest.m_eQuestType);
    persist->m_pQuestPersistDict.Remove(quest.m_eQuestType);
  }
  for (const auto& callback : quest.m_pCompleteCallbackList)
    if (callback) callback->Invoke();
  if (PersistManager* p = PersistManager::Instance()) p->SaveAll(true);
}

// ---- The quest mark ----

void QuestManager::FetchCorners() {
  // The buffer must not be empty, or the loop below would double zero forever.
  if (m_pQuestMarkCorners.empty()) m_pQuestMarkCorners.resize(kStartCorners);
  int count = m_pQuestMarkPath->GetCornersNonAlloc(m_pQuestMarkCorners);
  // A full buffer may have cut the route short, so it is doubled and read again until a slot stays
  // free: 30 corners in 30 slots lead to a second read with 60. The larger buffer is kept, so only
  // m_iQuestMarkCornerCount tells how many entries are valid.
  while (static_cast<std::size_t>(count) == m_pQuestMarkCorners.size()) {
    m_pQuestMarkCorners.resize(m_pQuestMarkCorners.size() * 2);
    count = m_pQuestMarkPath->GetCornersNonAlloc(m_pQuestMarkCorners);
  }
  m_iQuestMarkCornerCount = count;
}

// Sums the legs between neighbouring corners; with fewer than two corners the result is 0.
float QuestManager::RouteLength() const {
  float length = 0.f;
  for (std::int32_t i = 1; i < m_iQuestMarkCornerCount; ++i)
    length += eng::Distance(m_pQuestMarkCorners[static_cast<std::size_t>(i - 1)],
                            m_pQuestMarkCorners[static_cast<std::size_t>(i)]);
  return length;
}

void QuestManager::QuestMarkHandle(const eng::Transform& target) {
  Match* match = Match::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return;
  const eng::Vector3 p = target.localPosition();
  const eng::Vector3 lift(0.f, kMarkHeight, 0.f);
  // The line runs from the raised target point to the player's head. If ground lies between, the
  // mark leads along the route; otherwise it sits over the target.
  const bool blocked =
      eng::Physics::Linecast(p + lift, player->OffsetHeadPos(), StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore);
  const std::int32_t frame = GameManager::m_iTimeframeCount;
  eng::Vector3 mark = p + lift;
  if (blocked) {
    // Between these frames the corners fetched last stay in use, which spares a path search on
    // every tick.
    if (frame % kRouteFrames == 0) {
      if (!m_pQuestMarkPath) m_pQuestMarkPath = std::make_unique<eng::NavPath>();
      m_pQuestMarkPath->Clear();
      eng::NavMeshWorld::Current().CalculatePath(player->LocalPosCache(), p, *m_pQuestMarkPath);
      FetchCorners();
    }
    // A route of fewer than two corners has no next corner: the mark stays on the target.
    if (m_iQuestMarkCornerCount >= 2) mark = m_pQuestMarkCorners[1] + lift;
  }
  QuestHud* hud = QuestHud::Current();
  if (hud && frame % kDistanceFrames == 0) {
    // The 3 is taken off the straight distance only, not off the route's length. A straight 12.8
    // gives 9.8 and the text "9m"; at 3 or less the result is 0 and the old text stays.
    const float distance = std::max(0.f, blocked ? RouteLength() : eng::Distance(player->LocalPosCache(), p) - 3.f);
    if (distance != 0.f) hud->SetQuestMarkText(std::to_string(static_cast<std::int64_t>(distance)) + "m");
  }
  const eng::Camera* camera = eng::Camera::Main();
  if (!hud || !camera) return;
  const eng::Vector2 to = MarkAnchorFor(camera->WorldToViewportPoint(mark));
  const eng::Vector2 from = hud->QuestMarkAnchor();
  // Moves the anchor by a share of the remaining gap: a frame of 0.02 s covers a tenth of it. The
  // clamp keeps frames longer than 0.2 s from overshooting.
  hud->SetQuestMarkAnchor(from + (to - from) * eng::Clamp01(GameManager::m_fDeltaTime * 5.f));
}

// Behind the camera the projection is mirrored, so the point is replaced by a corner before
// clamping: (0.4, 0.6, -2) becomes (0, 0) and then (0.03, 0.07). In front, (1.3, 0.5, 4) becomes
// (0.97, 0.5).
eng::Vector2 QuestManager::MarkAnchorFor(const eng::Vector3& v) {
  float x = v.x, y = v.y;
  if (v.z <= 0.f) {
    x = v.x < 0.f ? 1.f : 0.f;
    y = v.y < 0.f ? 1.f : 0.f;
  }
  return {std::clamp(x, 0.03f, 0.97f), std::clamp(y, 0.07f, 0.96f)};
}

// ---- Button presses ----

void QuestManager::AddUIClickQuestListener(EQuestType questType, eng::GameObject* buttonObject,
                                           std::int32_t requiredCount) {
  if (!buttonObject) return;
  if (auto* button = buttonObject->GetComponent<eng::ui::Button>()) {
    AddUIClickQuestListener(questType, *button, requiredCount);
    return;
  }
  if (s_hudButtonDown)
    if (eng::ui::Event<>* down = s_hudButtonDown(*buttonObject))
      AddUIClickQuestListener(questType, *buttonObject, *down, requiredCount);
}

void QuestManager::AddUIClickQuestListener(EQuestType questType, eng::ui::Button& button, std::int32_t requiredCount) {
  AddUIClickQuestListener(questType, button.gameObject(), button.onClick, requiredCount);
}

void QuestManager::AddUIClickQuestListener(EQuestType questType, eng::GameObject& buttonObject,
                                           eng::ui::Event<>& pressEvent, std::int32_t requiredCount) {
  Match* match = Match::Instance();
  if (!match) return;
  auto& dict = match->m_pUIClickQuestListenerDict;
  auto it = dict.find(questType);
  // requiredCount is used when the type's record is made; later calls for the same type add
  // buttons to that record.
  if (it == dict.end()) it = dict.try_emplace(questType, requiredCount).first;
  const eng::Handle<eng::GameObject> button(&buttonObject);
  if (!Contains(it->second.m_pButtonList, button)) it->second.m_pButtonList.push_back(button);
  // Match and record are looked up at each press, since the listener may outlive the match it was
  // added in. Presses made while the quest is not current are not counted. The clicked set lets a
  // button raise the count once, even if it is pressed often or registered twice.
  pressEvent.AddListener([questType, button] {
    const QuestManager* manager = Instance();
    Match* m = Match::Instance();
    if (!manager || !m || !manager->IsCurrentQuest(questType)) return;
    const auto record = m->m_pUIClickQuestListenerDict.find(questType);
    if (record == m->m_pUIClickQuestListenerDict.end()) return;
    if (record->second.m_pClickedSet.Add(button)) ++record->second.m_iClickedCount;
  });
}

bool QuestManager::UIClickQuestListenerNotReady(EQuestType questType) {
  const Match* match = Match::Instance();
  if (!match) return false;
  const auto it = match->m_pUIClickQuestListenerDict.find(questType);
  if (it == match->m_pUIClickQuestListenerDict.end()) return true;
  // With three registered buttons this stays true until three different ones have been pressed.
  return static_cast<std::size_t>(it->second.m_iClickedCount) != it->second.m_pButtonList.size();
}

// ---- What the AI reads ----

Unit* QuestManager::LastQuestTarget() { return m_pLastQuest ? m_pLastQuest->m_pTargetUnit.Get() : nullptr; }

// Takes the last quest in display order, which need not be the one added last.
Unit* QuestManager::NewestPlayerQuestTarget() {
  return m_pPlayerQuestList.empty() ? nullptr : m_pPlayerQuestList.back()->m_pTargetUnit.Get();
}

}  // namespace hw
