/*
 * Shows one narration node as text, sized for the player's language, and tells the dialogue
 * manager how long to wait before the next. OnCreate hands out two callbacks, one that shows the
 * container again and one that switches the graphics, and OnDestroy takes both back. Each InitArgs
 * call replaces the text and passes on what follows, so the panel keeps no timer of its own.
 */
#include "ui/narrat_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_build.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "match/dialogue_text.h"

namespace hw {

void NarratPanel::Build() {
  eng::GameObject& root = gameObject();
  eng::GameObject& container = eng::ui::CreateUIObject(root, "Container", {0.f, -200.f}, {900.f, 120.f});
  m_pContainer = eng::Handle<eng::GameObject>(&container);
  m_pBGImage = eng::Handle<eng::ui::Image>(&eng::ui::CreateImage(container, "BGImage", {0.f, 0.f}, {900.f, 120.f}));
  m_pNarratPanelImage =
      eng::Handle<eng::ui::Image>(&eng::ui::CreateImage(container, "NarratPanelImage", {0.f, 0.f}, {880.f, 100.f}));
  m_pContentText = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(container, "ContentText", "", {0.f, 0.f}, {860.f, 90.f}));
}

void NarratPanel::OnCreate() {
  if (!m_pContentText) Build();
  UIBase::OnCreate();
  // Latin and Cyrillic scripts take a larger size than the template's, which suits the CJK ones.
  const auto language = static_cast<Language>(TextTable::CurrentLanguage());
  // Zero stands for no change: languages that fall to the default keep the size the text already
  // has.
  int size = 0;
  switch (language) {
    case Language::Russian:
    case Language::German:
      size = 17;
      break;
    case Language::English:
    case Language::French:
    case Language::Italian:
    case Language::Spanish:
    case Language::Portuguese:
    case Language::Turkish:
      size = 16;
      break;
    default:
      break;
  }
  if (eng::ui::Text* text = m_pContentText.Get(); text && size > 0) text->SetFontSize(size);
  // The callbacks are held outside the panel, so they capture a handle, which turns null when the
  // panel goes, and not the raw this pointer.
  const eng::Handle<NarratPanel> self(this);
  if (DialogueManager* dialogue = DialogueManager::Instance()) {
    dialogue->m_pShowNarratContainer = [self] {
      NarratPanel* panel = self.Get();
      if (panel && panel->m_bActiveGO)
        if (eng::GameObject* c = panel->m_pContainer.Get()) c->SetActive(true);
    };
  }
  UIManager::s_screenParts.narratActiveUI = [self](bool on) {
    if (NarratPanel* panel = self.Get()) panel->ActiveUI(on);
  };
}

void NarratPanel::OnDestroy() {
  UIManager::s_screenParts.narratActiveUI = nullptr;
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->m_pShowNarratContainer = nullptr;
  UIBase::OnDestroy();
}

// A text of 50 characters gives 5 seconds; one of 20 gives 2 and is raised to 3. A missing
// container counts as showing.
float NarratPanel::DisplaySeconds(std::string_view text) const {
  const eng::GameObject* container = m_pContainer.Get();
  if (container && !container->activeSelf()) return 0.f;
  return std::max(kSecondsPerCharacter * static_cast<float>(CharacterCount(text)), kMinimumSeconds);
}

void NarratPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  const std::shared_ptr<const DialogueContainer>* graph = UIArg<std::shared_ptr<const DialogueContainer>>(args, 0);
  m_pDialogueContainer = graph ? *graph : nullptr;
  m_pActiveDialogueNodeData = UIArg<const DialogueNodeData*>(args, 1);
  m_pDialogueLinkDataA = UIArg<const DialogueLinkData*>(args, 2);
  m_pDialogueLinkDataB = UIArg<const DialogueLinkData*>(args, 3);
  m_pDialogueLinkDataC = UIArg<const DialogueLinkData*>(args, 4);
  // Takes the place of a missing node, so the lines below can read its fields without null checks.
  static const DialogueNodeData kEmpty;
  const DialogueNodeData& node = m_pActiveDialogueNodeData ? *m_pActiveDialogueNodeData : kEmpty;
  std::string text = DialogueText(node.m_sContent);
  if (!text.empty()) text = ReplaceDialogueTokens(text);
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(text);
  // Measured after the tokens are replaced, so the time fits what the player reads. Without link A
  // the manager gets no graph either, but still the end action.
  const float delay = DisplaySeconds(text);
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->ShowNextNarratPanel(m_pDialogueLinkDataA ? m_pDialogueContainer : nullptr, m_pDialogueLinkDataA, delay,
                                  node.m_sEndAction);
}

// Closes nothing itself; it only starts the manager's narration clock at 0.1 seconds.
void NarratPanel::OnNarratClose() {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->m_pNarratClock.StartFor(kTapSeconds);
}

void NarratPanel::OnDrag(eng::Vector2 delta) {
  // Calling an empty std::function throws, hence the test.
  if (s_touchPadDrag) s_touchPadDrag(delta);
}

// Switches the three graphics but leaves the container as it is, so DisplaySeconds is not affected
// by it.
void NarratPanel::ActiveUI(bool on) {
  if (eng::ui::Text* t = m_pContentText.Get()) t->SetEnabled(on);
  if (eng::ui::Image* i = m_pNarratPanelImage.Get()) i->SetEnabled(on);
  if (eng::ui::Image* i = m_pBGImage.Get()) i->SetEnabled(on);
}

}  // namespace hw
