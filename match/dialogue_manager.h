#pragma once
// Dialogue, narration and talk: loads dialogue graphs by name, solves the node to show and its
// choices, opens the talk or narration panel, chains narration nodes on a clock, runs the nodes'
// end actions (the command language of dialogue_commands.cpp) and the one-shot finish action.
// It also keeps who the player talks to and which building was used last, for the commands.
//
// Created it binds the AI's seams (`DialogueLink()` and `DialogueQuery`) and unbinds them when it
// goes.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ai/conditionals/match_conditionals.h"
#include "data/enums/quests.h"
#include "engine/core/handle.h"
#include "foundation/action/action_param.h"
#include "foundation/clock.h"
#include "foundation/singleton.h"

namespace eng {
class Component;
}

namespace hw {

class Character;
class DialogueContainer;
class Role;
struct DialogueLinkData;
struct DialogueNodeData;

// The node a graph shows at an id and its choices A to E (missing ones none). The pointers point
// into the graph.
struct DialogueStep {
  const DialogueNodeData* node = nullptr;
  std::array<const DialogueLinkData*, 5> links{};
};

// The panels the commands open live above the match; the panel layer binds them. Unbound, the
// command does nothing and says so in the log.
struct DialoguePanels {
  std::function<void(eng::Component& building)> workTableForBuilding;  // the building's own products
  std::function<void(Role& partner)> workTableForPartner;
  std::function<void(Role& partner)> shop;
  std::function<void()> depository;  // the saved depository
  std::function<void(Role& partner)> partnerBackPack;
  std::function<void(eng::Component& building)> crate;  // the building's item list and the backpack
  std::function<void()> showButtonO;  // the HUD's party button, once a mate has joined
};

class DialogueManager : public SingletonComponent<DialogueManager>, public DialogueQuery {
 public:
  using Graph = std::shared_ptr<const DialogueContainer>;
  using SingletonComponent<DialogueManager>::Instance;

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void Init() {}

  void ShowTalk(Character* character, std::string_view graphName);
  // By the character type's talk entries.
  void ShowTalk(Character* character);
  void ShowTalkCore(const Graph& graph, std::int32_t nodeId);
  void ShowNarrat(EQuestType questType);
  void ShowNarrat(std::string_view graphName);
  // False when the graph has no node there (nothing shown, the running state kept).
  bool ShowNarratNode(const Graph& graph, std::int32_t nodeId);
  static DialogueStep DialogueSolver(const DialogueContainer& graph, std::int32_t nodeId);
  // The narration panel hands over the node it shows: after `delay` seconds its end action
  // runs and the node `link` leads to follows (none: the chain ends).
  void ShowNextNarratPanel(const Graph& graph, const DialogueLinkData* link, float delay, std::string endAction);
  void NarratFinish();
  void CallBackAction(std::string_view command);
  void RunDialogueCommand(std::string_view command);

  // The graph of the name: loaded once and kept; none (and nothing kept) when there is none.
  Graph GetDialogueContainer(std::string_view name);

  Character* TalkRole() override;

  // Hiring's price: the type's price plus 10 for every saved character.
  static std::int32_t TavernPrice(const Character& partner);
  // The tavern's own price rule, which TavernPrice asks when bound (the tavern panel binds it).
  static inline std::function<std::int32_t(const Character&)> s_tavernPrice;
  // What hiring costs at the glamour: the full price at 0, a tenth from 30 on, truncated.
  static std::int32_t RecruitCost(std::int32_t price, std::int32_t glamour);

  DialoguePanels m_pPanels;

  // Runs the finish action once and lets it go.
  void RunFinishAction();

  std::map<std::string, Graph, std::less<>> m_pDialogueContainerDict;
  eng::Handle<Role> m_pTalkRole;
  eng::Handle<eng::Component> m_pInteractBuild;  // the building last used
  // Run when the running talk or narration ends (the next one when none runs); a new binding
  // replaces the one waiting.
  ActionParamAction m_pDialogueFinishAction;
  Clock m_pNarratClock{1.f};
  bool m_bNarratIsFinish = true;  // no talk and no narration runs
  bool m_bKeepQuestMark = false;  // the quest mark stays while a narration runs
  std::string m_sPendingEndAction;
  const DialogueLinkData* m_pPendingLink = nullptr;  // points into m_pPendingContainer
  Graph m_pPendingContainer;
  // Shows an open narration panel's container again; the panel, which lives above the match,
  // binds it.
  std::function<void()> m_pShowNarratContainer;

 private:
  void Recruit();
  void FireHero();
  void Landlord();
};

}  // namespace hw
