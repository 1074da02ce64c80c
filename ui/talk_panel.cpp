/*
 * Shows one dialogue node, with up to five choices, while game time stands still. InitArgs hides
 * nearby characters and towns, turns the camera to the speaker and fills the texts. OnSeleted
 * handles a chosen button and OnTalkClose a closing tap; either can move on to another node
 * through DialogueManager or end in CloseForGood, which restores time, meshes and the in-game
 * panel. The partner is looked up in DialogueManager on each use, so it must stay set until that
 * restoring is done.
 */
#include "ui/talk_panel.h"

#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "combat/items/item.h"
#include "data/stack_item.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "match/dialogue_text.h"
#include "match/match.h"
#include "ui/narrat_panel.h"
#include "world/town.h"

namespace hw {

namespace {

Character* Player() {
  Match* match = Match::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

Role* Partner() {
  DialogueManager* dialogue = DialogueManager::Instance();
  return dialogue ? dialogue->m_pTalkRole.Get() : nullptr;
}

// A link may exist and still end the talk: a target id of 0 counts the same as no link.
bool LeadsSomewhere(const DialogueLinkData* link) { return link && link->m_iTargetNodeId != 0; }

void SetTimeScale(float scale) { eng::GetEngine().time().timeScale = scale; }

}  // namespace

// Takes a space as 5 units wide and rounds down: a width of 180 with a minimum of 220 gives 40 / 5
// = 8, while 217 gives 0. The comparison keeps the count from going negative.
int TalkPanel::WideningSpaces(float width, float minWidth) {
  return width < minWidth ? static_cast<int>((minWidth - width) / 5.f) : 0;
}

void TalkPanel::Build() {
  eng::GameObject& root = gameObject();
  m_pNameText = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(root, "NameText", "", {0.f, -120.f}, {300.f, 30.f}));
  m_pContentText =
      eng::Handle<eng::ui::Text>(&eng::ui::CreateText(root, "ContentText", "", {0.f, -170.f}, {900.f, 80.f}));
  const char* names[] = {"A", "B", "C", "D", "E"};
  for (std::size_t i = 0; i < 5; ++i) {
    const eng::Vector2 at{300.f, 120.f - 50.f * static_cast<float>(i)};
    eng::ui::Button& button = eng::ui::CreateButton(root, std::string("Text") + names[i], at, {220.f, 40.f});
    eng::GameObject& go = button.gameObject();
    m_pTextGo[i] = eng::Handle<eng::GameObject>(&go);
    m_pTextRectTransform[i] = eng::Handle<eng::ui::RectTransform>(&eng::ui::RectTransform::Of(go));
    m_pText[i] = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(go, "Text", ""));
    m_pTextFront[i] = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(go, "TextFront", ""));
    // Captured by value, so each button keeps its own index, the one m_pDialogueLinkData uses too.
    BindClick(&button, *this, [this, i] { OnSeleted(i); });
    go.SetActive(false);
  }
}

void TalkPanel::OnCreate() {
  if (!m_pContentText) Build();
  UIBase::OnCreate();
}

// Switches a role's mesh and its backpack items together. The dynamic_cast accepts null, so
// callers can pass an unset player or partner, and a character that is no Role is left alone.
void TalkPanel::EnabledRoleMesh(Character* character, bool enabled) {
  if (!dynamic_cast<Role*>(character)) return;
  character->SetEnabledSkinnedMeshRenderer(enabled);
  for (StackItem& stack : character->m_pBackPackDataList)
    if (stack.m_eItemType != EItemType::None)
      if (Item* item = stack.m_pItem.Get()) item->Optimize(enabled);
}

void TalkPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ActiveInGamePanel(false);
  if (NarratPanel* narration = ui ? ui->GetActiveUIBase<NarratPanel>(EUIType::NarratPanel) : nullptr)
    if (eng::GameObject* container = narration->m_pContainer.Get()) container->SetActive(false);
  Character* player = Player();
  Role* partner = Partner();
  if (player) player->StopForInteractive();
  if (partner) partner->StopForInteractive();
  if (eng::GameObject* heads = UIManager::s_screenParts.characterHeadRoot ? UIManager::s_screenParts.characterHeadRoot()
                                                                          : nullptr)
    heads->SetActive(false);

  // The previous node's bystanders and renderers come back before the lists are refilled, so a
  // model is never left off by a talk that moved on.
  RestoreHidden();
  Match* match = Match::Instance();
  if (player && match) {
    // All three teams first, then one range fill: the fill clears its output.
    HandleList<Character> everyone;
    for (const ETeam team : {ETeam::None, ETeam::TeamA, ETeam::TeamB})
      if (const auto* list = match->CharacterListOf(team)) everyone.insert(everyone.end(), list->begin(), list->end());
    HandleList<Character> near;
    MatchBase::GetRangeUnit(*player, everyone, kBystanderRange, near);
    for (const eng::Handle<Character>& h : near) {
      Character* c = h.Get();
      // Player and partner are left to the speaker and listener step below, which decides whose
      // mesh shows.
      if (!c || c == player || c == partner) continue;
      m_pHiddenCharacterList.push_back(h);
      EnabledRoleMesh(c, false);
    }
    HandleList<Town> towns;
    for (auto& [owner, list] : match->m_pAllTownDict) towns.insert(towns.end(), list.begin(), list.end());
    HandleList<Town> nearTowns;
    MatchBase::GetRangeUnit(*player, towns, kTownRange, nearTowns);
    for (const eng::Handle<Town>& h : nearTowns) {
      Town* town = h.Get();
      eng::MeshRenderer* renderer = town ? town->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
      if (!renderer) continue;
      renderer->SetEnabled(false);
      m_pHiddenTownRendererList.emplace_back(renderer);
    }
  }

  const auto* graph = UIArg<std::shared_ptr<const DialogueContainer>>(args, 0);
  m_pDialogueContainer = graph ? *graph : nullptr;
  m_pActiveDialogueNodeData = UIArg<const DialogueNodeData*>(args, 1);
  for (std::size_t i = 0; i < 5; ++i) m_pDialogueLinkData[i] = UIArg<const DialogueLinkData*>(args, 2 + i);
  m_bEndActionRun = false;
  // Lets the code below run without a node. m_pActiveDialogueNodeData itself stays null, and
  // RunEndActionOnce then does nothing.
  static const DialogueNodeData kEmpty;
  const DialogueNodeData& node = m_pActiveDialogueNodeData ? *m_pActiveDialogueNodeData : kEmpty;

  Character* speaker = node.m_bIsMe ? player : partner;
  Character* listener = node.m_bIsMe ? static_cast<Character*>(partner) : player;
  if (speaker) {
    SetTimeScale(0.f);
    if (eng::Transform* camera = s_cameraTransform ? s_cameraTransform() : nullptr) {
      const eng::Vector3 forward = speaker->transform().forward();
      // Stands 2 units in front of the head and looks back: with OffsetHeadPos() at (0, 1.7, 0)
      // and forward (0, 0, 1), the camera is at (0, 1.7, 2) facing (0, 0, -1).
      camera->SetPositionAndRotation(speaker->OffsetHeadPos() + 2.f * forward, eng::LookRotation(-forward));
    }
    // Both are set on each showing because speaker and listener can swap from one node to the
    // next.
    EnabledRoleMesh(listener, false);
    EnabledRoleMesh(speaker, true);
    if (eng::ui::Text* name = m_pNameText.Get(); name && speaker->m_pInitialData)
      name->SetText(speaker->m_pInitialData->m_sName);
  }

  // A lone link gets no button, as OnTalkClose deals with it. From two on, slots keep their
  // places: links in slots 0 and 2 turn on the first and third buttons and leave the second off.
  int present = 0;
  for (const DialogueLinkData* link : m_pDialogueLinkData) present += link ? 1 : 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const DialogueLinkData* link = present >= 2 ? m_pDialogueLinkData[i] : nullptr;
    if (eng::GameObject* go = m_pTextGo[i].Get()) go->SetActive(link != nullptr);
    if (!link) continue;
    const std::string& choice = DialogueText(link->m_sPortName);
    for (auto* layer : {&m_pText[i], &m_pTextFront[i]}) {
      if (eng::ui::Text* t = layer->Get()) t->SetText(choice);
      StartRoutine(Widen(m_pTextRectTransform[i], *layer, kChoiceMinWidth));
    }
  }

  std::string name, content;
  // Comes after the speaker's own name was set, so a name found in the text wins over it.
  const bool split = SplitSpeaker(ReplaceDialogueTokens(DialogueText(node.m_sContent)), name, content);
  if (eng::ui::Text* t = m_pNameText.Get(); t && split) t->SetText(name);
  if (eng::ui::Text* t = m_pContentText.Get()) t->SetText(content);
}

// The handles are taken by value because the coroutine outlives the call, and are resolved only
// after the wait, when a widget may be gone.
eng::Routine TalkPanel::Widen(eng::Handle<eng::ui::RectTransform> rect, eng::Handle<eng::ui::Text> text, float minWidth) {
  // Counted in frames because InitArgs sets the time scale to 0 for a speaker.
  co_await eng::WaitFrames{1};
  eng::ui::RectTransform* r = rect.Get();
  eng::ui::Text* t = text.Get();
  if (!r || !t) co_return;
  const int spaces = WideningSpaces(r->sizeDelta().x, minWidth);
  if (spaces > 0) t->SetText(t->text() + std::string(static_cast<std::size_t>(spaces), ' '));
}

void TalkPanel::RunEndActionOnce() {
  // Paid and reloading commands must not run again for the same showing of a node.
  if (m_bEndActionRun || !m_pActiveDialogueNodeData) return;
  // Set before the call, so a command that leads back here for the same showing does not run
  // twice.
  m_bEndActionRun = true;
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->CallBackAction(m_pActiveDialogueNodeData->m_sEndAction);
}

void TalkPanel::OnSeleted(std::size_t choice) {
  // Hidden before the next node is shown; the other way round, this would hide the new node.
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(EUIType::TalkPanel);
  const DialogueLinkData* link = m_pDialogueLinkData[choice];
  DialogueManager* dialogue = DialogueManager::Instance();
  if (LeadsSomewhere(link) && dialogue && m_pDialogueContainer) {
    dialogue->ShowTalkCore(m_pDialogueContainer, link->m_iTargetNodeId);
    return;
  }
  // A choice that leads nowhere ends the talk as a closing tap does.
  CloseForGood();
}

// A tap cannot pick between several onward links, so with two or more it runs the end action and
// leaves the panel open. A single one is followed as if its button had been pressed, and with none
// the talk ends.
void TalkPanel::OnTalkClose() {
  int onward = 0;
  for (const DialogueLinkData* link : m_pDialogueLinkData) onward += LeadsSomewhere(link) ? 1 : 0;
  if (onward >= 2) {
    RunEndActionOnce();
    return;
  }
  if (onward == 1) {
    RunEndActionOnce();
    for (std::size_t i = 0; i < 5; ++i)
      if (LeadsSomewhere(m_pDialogueLinkData[i])) return OnSeleted(i);
  }
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(EUIType::TalkPanel);
  CloseForGood();
}

// TalkFinishEvent needs m_pTalkRole to turn the partner's mesh back on, so the role is cleared
// last. The end action runs with time already restarted, unless a tap has run it before.
void TalkPanel::CloseForGood() {
  TalkFinishEvent();
  RunEndActionOnce();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveCharacterHeadUIRoot(true, 0.5f);
  RestoreHidden();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->m_pTalkRole = {};
}

// Clearing the lists makes a repeated call do nothing, as InitArgs and CloseForGood both come
// through here.
void TalkPanel::RestoreHidden() {
  for (const eng::Handle<Character>& h : m_pHiddenCharacterList) EnabledRoleMesh(h.Get(), true);
  m_pHiddenCharacterList.clear();
  for (const eng::Handle<eng::Renderer>& h : m_pHiddenTownRendererList)
    if (eng::Renderer* r = h.Get()) r->SetEnabled(true);
  m_pHiddenTownRendererList.clear();
}

void TalkPanel::OnDrag(eng::Vector2 delta) {
  if (s_touchPadDrag) s_touchPadDrag(delta);
}

// Turns on both meshes because either may have been the listener, and neither is in the list that
// RestoreHidden works through.
void TalkPanel::TalkFinishEvent() {
  SetTimeScale(1.f);
  EnabledRoleMesh(Player(), true);
  EnabledRoleMesh(Partner(), true);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanel(true);
  if (DialogueManager* dialogue = DialogueManager::Instance()) {
    // Set first, so the finish action already finds the flag raised.
    dialogue->m_bNarratIsFinish = true;
    dialogue->RunFinishAction();
  }
}

}  // namespace hw
