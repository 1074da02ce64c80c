/*
 * Compares what the dialogue panels show now with what the previous Check saw, and prints only
 * what is new. Talk and narration are tracked by node pointer plus an up flag, while subtitles,
 * conversations and introductions are tracked by the running counters of their panel classes.
 * Check has no timer of its own: when several changes fall between two calls, only the text
 * standing at the second one is printed.
 */
#include "app/dialogue_echo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/ui/ui_manager.h"
#include "ui/narrat_panel.h"
#include "ui/narration_panels.h"
#include "ui/talk_panel.h"

namespace app {

namespace {

// An empty handle reads as empty text, so callers can pass a label without testing it first.
std::string Shown(const eng::Handle<eng::ui::Text>& text) {
  const eng::ui::Text* t = text.Get();
  if (!t) return {};
  std::string s = t->text();
  // The widening spaces are layout, not text.
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void DialogueEcho::Check(std::ostream& out) {
  const hw::UIManager* ui = hw::UIManager::Instance();
  const auto* talk = ui ? ui->GetActiveUIBase<hw::TalkPanel>(hw::EUIType::TalkPanel) : nullptr;
  // The node pointer is only compared, never followed, so a node that is gone does no harm here.
  // The flag makes a panel that closed and reopened on the same node print again.
  if (talk && (!talkUp_ || talk->m_pActiveDialogueNodeData != talk_)) {
    out << "talk: " << Shown(talk->m_pNameText) << ": " << Shown(talk->m_pContentText) << "\n";
    const char* letters[] = {"A", "B", "C", "D", "E"};
    for (std::size_t i = 0; i < 5; ++i) {
      // The letter belongs to the slot, not to the count of visible choices: with only slots 0 and
      // 2 active the output is [A] and [C].
      const eng::GameObject* go = talk->m_pTextGo[i].Get();
      if (go && go->activeSelf()) out << "[" << letters[i] << "] " << Shown(talk->m_pText[i]) << "\n";
    }
  }
  talkUp_ = talk != nullptr;
  talk_ = talk ? talk->m_pActiveDialogueNodeData : nullptr;
  const auto* narration = ui ? ui->GetActiveUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel) : nullptr;
  if (narration && (!narrationUp_ || narration->m_pActiveDialogueNodeData != narration_))
    out << "narration: " << Shown(narration->m_pContentText) << "\n";
  narrationUp_ = narration != nullptr;
  narration_ = narration ? narration->m_pActiveDialogueNodeData : nullptr;

  const auto* subtitle = ui ? ui->GetActiveUIBase<hw::SubtitleNarratePanel>(hw::EUIType::SubtitleNarratePanel) : nullptr;
  if (subtitle && hw::SubtitleNarratePanel::s_iShownLineCount != subtitleLines_)
    out << "subtitle: " << Shown(subtitle->m_pContentText) << "\n";
  // The count is taken over only while the panel is there, so a line counted in its absence still
  // differs at the next Check that finds the panel.
  if (subtitle) subtitleLines_ = hw::SubtitleNarratePanel::s_iShownLineCount;

  const hw::ConversationNarratePanel* conversation = hw::ConversationNarratePanel::m_pInstance.Get();
  // A count that rises while the object is inactive stays pending and prints once the object is
  // active.
  if (conversation && conversation->gameObject().activeSelf() && hw::ConversationNarratePanel::s_iShowCount != conversations_) {
    conversations_ = hw::ConversationNarratePanel::s_iShowCount;
    const std::string name = Shown(conversation->m_pNameText);
    out << "conversation: " << (name.empty() ? "" : name + ": ") << Shown(conversation->m_pContentText) << "\n";
    const char* letters[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < 3; ++i) {
      const eng::GameObject* go = conversation->m_pTextGo[i].Get();
      if (go && go->activeSelf()) out << "[" << letters[i] << "] " << Shown(conversation->m_pText[i]) << "\n";
    }
  }
  const hw::IntroduceNarratePanel* introduction = hw::IntroduceNarratePanel::m_pInstance.Get();
  if (introduction && introduction->gameObject().activeSelf() && hw::IntroduceNarratePanel::s_iShowCount != introductions_) {
    introductions_ = hw::IntroduceNarratePanel::s_iShowCount;
    out << "introduction: " << Shown(introduction->m_pContentText) << "\n";
  }
}

}  // namespace app
