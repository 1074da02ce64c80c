/*
 * Runs talks with a character and timed narrations over dialogue graphs. A name is turned into a
 * cached graph, DialogueSolver picks the node and its choices, and a UI panel shows them. A
 * narration goes on through ShowNextNarratPanel, which stores one pending step and starts a clock;
 * once that is up, OnUpdate hides the panel, runs the step's command and shows the next node or
 * finishes. m_bNarratIsFinish tells code outside, through the hooks set in OnCreate, whether a
 * narration has ended.
 */
#include "match/dialogue_manager.h"

#include <utility>

#include "ai/actions/other_actions.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_args.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "match/quest_manager.h"
#include "match/talk_entry.h"

namespace hw {

namespace {

// A panel's arguments: the graph, the node, then the choices A to E.
UIArgs PanelArgs(const DialogueManager::Graph& graph, const DialogueStep& step) {
  // Node and links are plain pointers into the graph, so whoever keeps them must keep the graph
  // too. Every choice slot is passed on, used or not, so choice A always sits at index 2.
  UIArgs args{graph, step.node};
  for (const DialogueLinkData* link : step.links) args.emplace_back(link);
  return args;
}

bool Contains(const std::vector<EQuestType>& list, EQuestType type) {
  for (const EQuestType t : list)
    if (t == type) return true;
  return false;
}

}  // namespace

void DialogueManager::OnCreate() {
  SingletonComponent<DialogueManager>::OnCreate();
  // Only the instance that holds the singleton wires the hooks; a spare one leaves them alone.
  if (Instance() != this) return;
  DialogueQuery::SetInstance(this);
  const eng::Handle<DialogueManager> self(this);
  DialogueHooks& hooks = DialogueLink();
  hooks.narrationFinished = [self] {
    const DialogueManager* m = self.Get();
    // With no manager left, a narration counts as finished, so that nobody waits for it forever.
    return !m || m->m_bNarratIsFinish;
  };
  hooks.showTalkCore = [self](const std::shared_ptr<const eng::Asset>& container, std::int32_t node) {
    auto graph = std::dynamic_pointer_cast<const DialogueContainer>(container);
    DialogueManager* m = self.Get();
    if (!m) return;
    if (!graph) {
      eng::Log::Warning("DialogueManager: the talk names no dialogue graph");
      return;
    }
    m->ShowTalkCore(graph, node);
  };
  hooks.callBackAction = [self](const std::string& action) {
    if (DialogueManager* m = self.Get()) m->CallBackAction(action);
  };
}

void DialogueManager::OnDestroy() {
  // A spare instance going away must not cut the hooks of the one in use. The base call comes
  // last, because this test needs Instance() as it still stands.
  if (Instance() == this) {
    if (DialogueQuery::Instance() == this) DialogueQuery::SetInstance(nullptr);
    DialogueLink() = DialogueHooks{};
  }
  SingletonComponent<DialogueManager>::OnDestroy();
}

Character* DialogueManager::TalkRole() { return m_pTalkRole.Get(); }

DialogueManager::Graph DialogueManager::GetDialogueContainer(std::string_view name) {
  if (auto it = m_pDialogueContainerDict.find(name); it != m_pDialogueContainerDict.end()) return it->second;
  eng::Resources* resources = eng::Resources::Current();
  Graph graph = resources ? resources->Load<DialogueContainer>(DialogueAssetPath(name)) : nullptr;
  // A name without a graph is asked again next time: the file may come later, and a cache of
  // misses would grow with every bad name.
  if (graph) m_pDialogueContainerDict.emplace(std::string(name), graph);
  return graph;
}

void DialogueManager::ShowTalk(Character* character, std::string_view graphName) {
  // Set before the graph is looked up, since the commands of the talk act on m_pTalkRole; a
  // character that is no Role leaves it null.
  m_pTalkRole = eng::Handle<Role>(dynamic_cast<Role*>(character));
  if (graphName.empty()) return;
  if (Graph graph = GetDialogueContainer(graphName)) ShowTalkCore(graph, -1);
}

void DialogueManager::ShowTalk(Character* character) {
  m_pTalkRole = eng::Handle<Role>(dynamic_cast<Role*>(character));
  if (!character || !character->m_pInitialData || !character->m_pInitialData->m_pTalkList) return;
  PersistManager* persist = PersistManager::Instance();
  const TalkEntry* taken = nullptr;
  // The first fitting entry wins. One named after a quest fits while that quest is neither running
  // nor complete, and taking it adds the quest; only the others are asked for their condition.
  for (const std::shared_ptr<TalkEntry>& entry : *character->m_pInitialData->m_pTalkList) {
    if (!entry) continue;
    if (const auto quest = EnumFromNameIgnoreCase<EQuestType>(entry->m_sTalk)) {
      if (persist && (Contains(persist->m_pCompleteQuestPersistList, *quest) ||
                      Contains(persist->m_pRunningQuestPersistList, *quest)))
        continue;
      taken = entry.get();
      if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(*quest);
      if (persist) persist->SaveAll(true);
      break;
    }
    if (entry->m_pCondition && !entry->m_pCondition->Evaluate()) continue;
    taken = entry.get();
    break;
  }
  if (!taken) return;
  Graph graph = GetDialogueContainer(taken->m_sTalk);
  if (!graph) return;
  if (taken->m_pAction) taken->m_pAction->Invoke();
  ShowTalkCore(graph, -1);
}

void DialogueManager::ShowTalkCore(const Graph& graph, std::int32_t nodeId) {
  // A talk on no graph would open an empty panel that only a tap closes.
  if (!graph) return;
  m_bNarratIsFinish = false;
  const DialogueStep step = DialogueSolver(*graph, nodeId);
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::TalkPanel, PanelArgs(graph, step));
}

void DialogueManager::ShowNarrat(EQuestType questType) { ShowNarrat(EnumName(questType)); }

void DialogueManager::ShowNarrat(std::string_view graphName) {
  if (Graph graph = GetDialogueContainer(graphName)) ShowNarratNode(graph, -1);
}

bool DialogueManager::ShowNarratNode(const Graph& graph, std::int32_t nodeId) {
  const bool wasFinished = m_bNarratIsFinish;
  m_bNarratIsFinish = false;
  const DialogueStep step = graph ? DialogueSolver(*graph, nodeId) : DialogueStep{};
  if (!step.node) {
    // Nothing shows, so nothing runs that could ever finish.
    m_bNarratIsFinish = wasFinished;
    return false;
  }
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::NarratPanel, PanelArgs(graph, step));
  return true;
}

// -1 starts at the link whose base is -1; other ids are found through a link that leads to them,
// so a node no link targets is never resolved. With links -1 to 1, 1 to 2 and 1 to 3, -1 gives
// node 1 with two choices, and 2 gives node 2 with none.
DialogueStep DialogueManager::DialogueSolver(const DialogueContainer& graph, std::int32_t nodeId) {
  DialogueStep step;
  const DialogueLinkData* entry = nullptr;
  for (const DialogueLinkData& link : graph.m_pLinkDataList) {
    if (nodeId == -1 ? link.m_iBaseNodeId == -1 : link.m_iTargetNodeId == nodeId) {
      entry = &link;
      break;
    }
  }
  if (!entry) return step;
  for (const DialogueNodeData& node : graph.m_pNodeDataList) {
    if (node.m_iId == entry->m_iTargetNodeId) {
      step.node = &node;
      break;
    }
  }
  if (!step.node) return step;
  std::size_t n = 0;
  for (const DialogueLinkData& link : graph.m_pLinkDataList) {
    if (link.m_iBaseNodeId != step.node->m_iId) continue;
    step.links[n++] = &link;
    // Links beyond the last slot are left out.
    if (n == step.links.size()) break;
  }
  return step;
}

// Only one step can wait: a second call replaces the first.
void DialogueManager::ShowNextNarratPanel(const Graph& graph, const DialogueLinkData* link, float delay,
                                          std::string endAction) {
  m_pNarratClock.StartFor(delay);
  m_sPendingEndAction = std::move(endAction);
  m_pPendingContainer = graph;
  // The link points into the graph, so it is kept only along with the graph that owns it.
  m_pPendingLink = graph ? link : nullptr;
}

void DialogueManager::OnUpdate() {
  if (!m_pNarratClock.ConsumeUp()) return;
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(EUIType::NarratPanel);
  // The step is taken before the command runs: a command may start another narration.
  const std::string endAction = std::move(m_sPendingEndAction);
  // A moved-from string has no promised content, hence the clear.
  m_sPendingEndAction.clear();
  const Graph graph = std::move(m_pPendingContainer);
  const DialogueLinkData* link = m_pPendingLink;
  m_pPendingContainer.reset();
  m_pPendingLink = nullptr;
  if (!endAction.empty()) RunDialogueCommand(endAction);
  // A link to a node that is not there ends the chain instead of leaving it running.
  if (graph && link && ShowNarratNode(graph, link->m_iTargetNodeId)) return;
  NarratFinish();
}

// The flag is set before the finish action runs: that action may start a new narration, which sets
// the flag back to false, and setting it afterwards would call the new one finished.
void DialogueManager::NarratFinish() {
  if (m_pShowNarratContainer) m_pShowNarratContainer();
  m_bNarratIsFinish = true;
  m_bKeepQuestMark = false;
  RunFinishAction();
}

void DialogueManager::RunFinishAction() {
  if (!m_pDialogueFinishAction.HasAction()) return;
  m_pDialogueFinishAction.Invoke();
  m_pDialogueFinishAction.Clear();
}

void DialogueManager::CallBackAction(std::string_view command) {
  if (!command.empty()) RunDialogueCommand(command);
}

}  // namespace hw
