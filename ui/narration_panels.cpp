/*
 * Runs three text panels: subtitles that stop game time, a question with up to three answers, and
 * a plain introduction. The subtitle panel takes its text through InitArgs, plays the lines off a
 * clock in OnUpdate, then hides itself, restarts time and runs its end action. The other two are
 * opened by a static Show, which makes one shared instance under the UI root or wakes the hidden
 * one.
 */
#include "ui/narration_panels.h"

#include <algorithm>
#include <optional>

#include "engine/assets/object_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/dialogue_text.h"

namespace hw {

namespace {

constexpr std::string_view kUIRootName = "UIRoot";
constexpr std::string_view kRightClip = "Sound/ConversationRight";
constexpr std::string_view kWrongClip = "Sound/ConversationWrong";

void SetTimeScale(float scale) { eng::GetEngine().time().timeScale = scale; }

// A string may come in as any of three types, tried in turn. A null C string counts as absent, so
// the caller's value_or picks the default.
std::optional<std::string> TextArg(const UIArgs& args, std::size_t index) {
  if (const auto* s = UIArg<std::string>(args, index)) return *s;
  if (const auto* s = UIArg<std::string_view>(args, index)) return std::string(*s);
  if (const char* s = UIArg<const char*>(args, index)) return std::string(s);
  return std::nullopt;
}

// Looks the root up by name only when the cached handle is empty or its object is gone. Null when
// no root is found.
eng::Transform* FindUIRoot(eng::Handle<eng::GameObject>& cache) {
  if (!cache) cache = eng::Handle<eng::GameObject>(eng::GetEngine().Find(kUIRootName));
  eng::GameObject* root = cache.Get();
  return root ? &root->transform() : nullptr;
}

// The template's panel, or a panel object made in code, put under the UI root with the placement
// it came with.
template <class Panel>
Panel* MakeSelfPanel(std::string_view path, std::string_view name) {
  eng::GameObject* object = nullptr;
  if (const auto tmpl = ResourceCache::Load<eng::ObjectTemplate>(path))
    object = tmpl->Instantiate(eng::Vector3(0.f), eng::Quaternion(1.f, 0.f, 0.f, 0.f));
  // Reached when there is no template or it gives no object; the bare object is then stretched,
  // and the panel's OnCreate makes the widgets.
  if (!object) {
    object = eng::GetEngine().CreateObject(std::string(name));
    eng::ui::RectTransform::Of(*object).Stretch();
  }
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(*object);
  // Taken before the change of parent and put back after it, so the new parent cannot alter the
  // layout. Only the depth is changed, to 0.
  const eng::Vector3 scale = rect.localScale();
  const eng::Vector2 size = rect.sizeDelta(), anchored = rect.anchoredPosition();
  eng::Vector3 anchored3D = rect.anchoredPosition3D();
  object->transform().SetParent(Panel::GetUIRoot(), false);
  rect.SetLocalScale(scale);
  rect.SetSizeDelta(size);
  anchored3D.z = 0.f;
  rect.SetAnchoredPosition3D(anchored3D);
  rect.SetAnchoredPosition(anchored);
  Panel* panel = object->GetComponent<Panel>();
  if (!panel) panel = object->AddComponent<Panel>();
  return panel;
}

// Text without a '#' is passed on as it is and skips the token replacement.
std::string Replaced(std::string_view content) {
  return !content.empty() && content.find('#') != std::string_view::npos ? ReplaceDialogueTokens(content)
                                                                          : std::string(content);
}

}  // namespace

// ---- Subtitle --------------------------------------------------------------------------------

void SubtitleNarratePanel::Build() {
  m_pContentText = eng::Handle<eng::ui::Text>(
      &eng::ui::CreateText(gameObject(), "ContentText", "", {0.f, -260.f}, {1000.f, 80.f}));
}

void SubtitleNarratePanel::OnCreate() {
  if (!m_pContentText) Build();
  UIBase::OnCreate();
}

// The time grows with the number of characters, with a floor so that a short or empty line still
// stays a while.
float SubtitleNarratePanel::LineSeconds(std::string_view line) {
  return std::max(kSecondsPerCharacter * static_cast<float>(CharacterCount(line)), kMinimumSeconds);
}

void SubtitleNarratePanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  // Stops game time until OnUpdate has played the last line and sets the scale back to 1.
  SetTimeScale(0.f);
  const std::string text = TextArg(args, 0).value_or(std::string());
  // A showing without an end action runs none: an earlier showing's command must not run again.
  m_sEndAction = TextArg(args, 1).value_or(std::string());
  m_pLineList.clear();
  if (text.empty()) {
    // One empty line keeps ShowLine's rule that the list is not empty, and lets the end action run
    // after the minimum time.
    m_pLineList.emplace_back();
  } else {
    // Tokens are replaced before the split, so a bar inside a replacement splits too. "a|b|" gives
    // three lines, the last one empty.
    const std::string replaced = ReplaceDialogueTokens(text);
    std::size_t from = 0;
    for (std::size_t bar; (bar = replaced.find('|', from)) != std::string::npos; from = bar + 1)
      m_pLineList.push_back(replaced.substr(from, bar - from));
    m_pLineList.push_back(replaced.substr(from));
  }
  ShowLine();
}

// Needs at least one line in the list, as front on an empty one is undefined. The time is worked
// out before the text is moved away.
void SubtitleNarratePanel::ShowLine() {
  std::string line = std::move(m_pLineList.front());
  m_pLineList.pop_front();
  m_pLineClock.StartFor(LineSeconds(line));
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(std::move(line));
  ++s_iShownLineCount;
}

void SubtitleNarratePanel::OnUpdate() {
  if (!m_bActiveGO || !m_pLineClock.ConsumeUp()) return;
  if (!m_pLineList.empty()) {
    ShowLine();
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(EUIType::SubtitleNarratePanel);
  // Time runs again before the action is called: if the action opens another subtitle, that one's
  // stop must not be undone here.
  SetTimeScale(1.f);
  // A copy, because the action may lead to a new InitArgs, which would overwrite m_sEndAction
  // during the call.
  const std::string action = m_sEndAction;
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CallBackAction(action);
}

// ---- Conversation ----------------------------------------------------------------------------

eng::Transform* ConversationNarratePanel::GetUIRoot() { return FindUIRoot(m_pUIRoot); }

void ConversationNarratePanel::Build() {
  eng::GameObject& root = gameObject();
  m_pAudioSource = eng::Handle<eng::AudioSource>(root.AddComponent<eng::AudioSource>());
  m_pRightAudioClip = ResourceCache::Load<eng::AudioClip>(kRightClip);
  m_pWrongAudioClip = ResourceCache::Load<eng::AudioClip>(kWrongClip);
  m_pNameText = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(root, "NameText", "", {-300.f, -150.f}, {300.f, 30.f}));
  m_pContentText =
      eng::Handle<eng::ui::Text>(&eng::ui::CreateText(root, "ContentText", "", {0.f, -200.f}, {900.f, 80.f}));
  const char* names[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < 3; ++i) {
    const eng::Vector2 at{300.f, 60.f - 50.f * static_cast<float>(i)};
    eng::ui::Button& button = eng::ui::CreateButton(root, std::string("Text") + names[i], at, {260.f, 40.f});
    eng::GameObject& go = button.gameObject();
    m_pTextGo[i] = eng::Handle<eng::GameObject>(&go);
    eng::ui::Image* image = go.GetComponent<eng::ui::Image>();
    if (!image) image = go.AddComponent<eng::ui::Image>();
    image->SetColor(m_vInitColor);
    m_pButtonImage[i] = eng::Handle<eng::ui::Image>(image);
    m_pText[i] = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(go, "Text", ""));
    m_pTextFront[i] = eng::Handle<eng::ui::Text>(&eng::ui::CreateText(go, "TextFront", ""));
    // Answers count from 1 and the arrays from 0: button 0 sends answer 1, and OnSeleted subtracts
    // 1 to find the image. The index is captured by value, so each button keeps its own.
    BindClick(&button, *this, [this, i] { OnSeleted(static_cast<EConversationAnswer>(i + 1)); });
    go.SetActive(false);
  }
}

void ConversationNarratePanel::OnCreate() {
  if (!m_pContentText) Build();
  UIBase::OnCreate();
}

void ConversationNarratePanel::OnDestroy() {
  // Only the current instance clears the shared handle; a panel that has been replaced must not.
  if (m_pInstance.Get() == this) m_pInstance = {};
  UIBase::OnDestroy();
}

ConversationNarratePanel* ConversationNarratePanel::Show(std::string_view content, std::string_view answerA,
                                                         std::string_view answerB, std::string_view answerC,
                                                         EConversationAnswer correct) {
  ConversationNarratePanel* panel = m_pInstance.Get();
  if (!panel) {
    panel = MakeSelfPanel<ConversationNarratePanel>(kTemplatePath, "ConversationNarratePanel");
    m_pInstance = eng::Handle<ConversationNarratePanel>(panel);
  }
  panel->gameObject().SetActive(true);
  // A reused panel still holds the last question's state, so the right answer is set and each
  // button shown or hidden again.
  panel->m_eCorrect = correct;
  const std::string_view answers[] = {answerA, answerB, answerC};
  for (std::size_t i = 0; i < 3; ++i) {
    if (eng::GameObject* go = panel->m_pTextGo[i].Get()) go->SetActive(!answers[i].empty());
    if (answers[i].empty()) continue;
    if (eng::ui::Text* t = panel->m_pText[i].Get()) t->SetText(std::string(answers[i]));
    if (eng::ui::Text* t = panel->m_pTextFront[i].Get()) t->SetText(std::string(answers[i]));
  }
  const std::string text = Replaced(content);
  std::string name, said;
  if (SplitSpeaker(text, name, said)) {
    if (eng::ui::Text* t = panel->m_pNameText.Get()) t->SetText(name);
    if (eng::ui::Text* t = panel->m_pContentText.Get()) t->SetText(said);
  } else if (eng::ui::Text* t = panel->m_pContentText.Get()) {
    t->SetText(text);
  }
  ++s_iShowCount;
  return panel;
}

// Nothing is destroyed here: the panel is kept for the next Show.
void ConversationNarratePanel::HiddenOrDestroy() {
  if (ConversationNarratePanel* panel = m_pInstance.Get()) panel->gameObject().SetActive(false);
}

// Expects an answer from 1 to 3, as it is used as an index less 1. The panel stays open;
// m_eSelected keeps the choice and OnUpdate takes the colour off later.
void ConversationNarratePanel::OnSeleted(EConversationAnswer answer) {
  if (!m_pInstance.Get()) return;
  m_eSelected = answer;
  m_fFeedbackTime = kFeedbackSeconds;
  const bool right = answer == m_eCorrect;
  if (eng::AudioSource* source = m_pAudioSource.Get()) {
    const auto& clip = right ? m_pRightAudioClip : m_pWrongAudioClip;
    if (clip) source->PlayOneShot(clip);
  }
  if (eng::ui::Image* image = m_pButtonImage[static_cast<std::size_t>(answer) - 1].Get())
    image->SetColor(right ? kRightColor : kWrongColor);
  if (!right)
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_YouLost10Glory());
}

// kFeedbackDone marks the idle state; it is assigned as it stands, so the exact float comparison
// matches. When the time runs out, all the buttons get their colour back once, since a second
// click restarts the time with the first button still coloured.
void ConversationNarratePanel::OnUpdate() {
  if (m_fFeedbackTime > 0.f) m_fFeedbackTime -= GameManager::m_fDeltaTime;
  if (m_fFeedbackTime > 0.f || m_fFeedbackTime == kFeedbackDone) return;
  m_fFeedbackTime = kFeedbackDone;
  for (const eng::Handle<eng::ui::Image>& h : m_pButtonImage)
    if (eng::ui::Image* image = h.Get()) image->SetColor(m_vInitColor);
}

// ---- Introduction ----------------------------------------------------------------------------

eng::Transform* IntroduceNarratePanel::GetUIRoot() { return FindUIRoot(m_pUIRoot); }

void IntroduceNarratePanel::OnCreate() {
  // A template may bring its own label, which is then kept.
  if (!m_pContentText)
    m_pContentText =
        eng::Handle<eng::ui::Text>(&eng::ui::CreateText(gameObject(), "ContentText", "", {0.f, 0.f}, {900.f, 200.f}));
  UIBase::OnCreate();
}

void IntroduceNarratePanel::OnDestroy() {
  if (m_pInstance.Get() == this) m_pInstance = {};
  UIBase::OnDestroy();
}

// Makes the panel on the first call, or after the old one was destroyed, and otherwise reuses it
// with new text.
IntroduceNarratePanel* IntroduceNarratePanel::Show(std::string_view content) {
  IntroduceNarratePanel* panel = m_pInstance.Get();
  if (!panel) {
    panel = MakeSelfPanel<IntroduceNarratePanel>(kTemplatePath, "IntroduceNarratePanel");
    m_pInstance = eng::Handle<IntroduceNarratePanel>(panel);
  }
  panel->gameObject().SetActive(true);
  if (eng::ui::Text* t = panel->m_pContentText.Get()) t->SetText(Replaced(content));
  ++s_iShowCount;
  return panel;
}

void IntroduceNarratePanel::HiddenOrDestroy() {
  if (IntroduceNarratePanel* panel = m_pInstance.Get()) panel->gameObject().SetActive(false);
}

}  // namespace hw
