/*
 * Turns the clip entries of timeline files into playable behaviours that drive the dialogue
 * panels. A Read function fills an asset from the file's fields, CreatePlayable picks one language
 * and copies the texts into a new behaviour, and play and pause events then call the static panel
 * hooks. Those hooks are shared by all behaviours of a type, while the record of the end action
 * having run belongs to one behaviour. RegisterTimelineClips ties the type names to the Read
 * functions.
 */
#include "match/timeline_clips.h"

#include <string_view>
#include <utility>

#include "engine/core/component_registry.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "match/dialogue_manager.h"
#include "match/dialogue_text.h"
#include "match/nav_agent_progress.h"

namespace hw {

ConversationBehaviour::ShowPanel ConversationBehaviour::s_showPanel;
std::function<void()> ConversationBehaviour::s_hidePanel;
std::function<void(const std::string&)> IntroduceNarrateBehaviour::s_showPanel;
std::function<void()> IntroduceNarrateBehaviour::s_hidePanel;

namespace {

// Joins the stem with each language suffix to get the field name, so suffix i and text i must
// stand for the same language. The first failed read stops the loop and leaves the later texts
// untouched.
bool ReadTexts(eng::ClipFields& f, std::string_view stem, DialogueTexts& out) {
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!f.Text(std::string(stem) + std::string(kDialogueLanguageSuffixes[i]), out[i])) return false;
  return true;
}

// The end action runs on the clip's first stop only.
void RunEndActionOnce(bool& run, const std::string& endAction) {
  if (run) return;
  // Set before the call, so a stop caused by the action itself cannot run it a second time. It is
  // also set when there is no dialogue manager, and the action is then not tried again.
  run = true;
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CallBackAction(endAction);
}

}  // namespace

const std::string& ClipText(const DialogueTexts& texts, int language) {
  if (language == static_cast<int>(Language::None)) return texts[0];
  return DialogueText(texts, language);
}

const std::string& ClipText(const DialogueTexts& texts) { return ClipText(texts, TextTable::CurrentLanguage()); }

// ---- conversation ----

void ConversationBehaviour::Setup(std::string content, std::string answerA, std::string answerB, std::string answerC,
                                  EConversationAnswer correct, std::string endAction) {
  m_sContent = std::move(content);
  m_sTextA = std::move(answerA);
  m_sTextB = std::move(answerB);
  m_sTextC = std::move(answerC);
  m_eCorrect = correct;
  m_sEndAction = std::move(endAction);
}

void ConversationBehaviour::OnBehaviourPlay(eng::Playable&, const eng::FrameData&) {
  if (s_showPanel) s_showPanel(m_sContent, m_sTextA, m_sTextB, m_sTextC, m_eCorrect);
}

void ConversationBehaviour::OnBehaviourPause(eng::Playable&, const eng::FrameData&) {
  // The panel is hidden before the end action runs, so a panel which that action opens is not
  // hidden again by this stop.
  if (s_hidePanel) s_hidePanel();
  RunEndActionOnce(endActionRun_, m_sEndAction);
}

std::unique_ptr<eng::PlayableBehaviour> ConversationAsset::CreatePlayable(eng::PlayableGraph&, eng::GameObject*) {
  auto behaviour = std::make_unique<ConversationBehaviour>();
  // The language is chosen here and the texts are copied; a later language change reaches the
  // panel only through a newly built graph.
  behaviour->Setup(ClipText(m_sContent), ClipText(m_sTextA), ClipText(m_sTextB), ClipText(m_sTextC), m_eCorrect,
                   m_sEndAction);
  return behaviour;
}

std::shared_ptr<eng::ClipAsset> ConversationAsset::Read(eng::ClipFields& f) {
  auto clip = std::make_shared<ConversationAsset>();
  int correct = 0;
  // The reads are chained, so the first failure skips the rest and the half-filled clip is dropped
  // for a null result.
  const bool ok = ReadTexts(f, "m_sContent", clip->m_sContent) && f.Text("m_sEndAction", clip->m_sEndAction) &&
                  f.Choice("m_eCorrect", {"None", "A", "B", "C"}, correct) && ReadTexts(f, "m_sTextA", clip->m_sTextA) &&
                  ReadTexts(f, "m_sTextB", clip->m_sTextB) && ReadTexts(f, "m_sTextC", clip->m_sTextC);
  // The choice's number is cast directly, so the order of the names in the list above must match
  // the values of EConversationAnswer.
  clip->m_eCorrect = static_cast<EConversationAnswer>(correct);
  return ok ? clip : nullptr;
}

// ---- introduction ----

void IntroduceNarrateBehaviour::Setup(std::string content, std::string endAction) {
  m_sContent = std::move(content);
  m_sEndAction = std::move(endAction);
}

void IntroduceNarrateBehaviour::OnBehaviourPlay(eng::Playable&, const eng::FrameData&) {
  if (s_showPanel) s_showPanel(m_sContent);
}

void IntroduceNarrateBehaviour::OnBehaviourPause(eng::Playable&, const eng::FrameData&) {
  if (s_hidePanel) s_hidePanel();
  RunEndActionOnce(endActionRun_, m_sEndAction);
}

std::unique_ptr<eng::PlayableBehaviour> IntroduceAsset::CreatePlayable(eng::PlayableGraph&, eng::GameObject*) {
  auto behaviour = std::make_unique<IntroduceNarrateBehaviour>();
  behaviour->Setup(ClipText(m_sContent), m_sEndAction);
  return behaviour;
}

std::shared_ptr<eng::ClipAsset> IntroduceAsset::Read(eng::ClipFields& f) {
  auto clip = std::make_shared<IntroduceAsset>();
  // Both fields must be read; a failure in either gives no clip at all.
  const bool ok = ReadTexts(f, "m_sContent", clip->m_sContent) && f.Text("m_sEndAction", clip->m_sEndAction);
  return ok ? clip : nullptr;
}

void RegisterTimelineClips() {
  eng::TimelineTypes& types = eng::TimelineTypes::Instance();
  // These strings are the type names used in timeline files, so renaming a class must not change
  // them.
  types.RegisterClip("ConversationAsset", &ConversationAsset::Read);
  types.RegisterClip("IntroduceAsset", &IntroduceAsset::Read);
  types.RegisterClip("NavMeshAgentProgressClip", &NavMeshAgentProgressClip::Read);
  types.RegisterClip("StopProgressClip", &StopProgressClip::Read);
  types.RegisterTrack("NavMeshAgentProgressTrack", {"NavMeshAgentProgressClip", "StopProgressClip"});
  eng::ComponentRegistry::Instance().Register<AnimatorEmptyCallback>("AnimatorEmptyCallback");
}

}  // namespace hw
