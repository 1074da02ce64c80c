/*
 * Runs a message box whose buttons call actions stored by the caller. OnCreate makes the widgets
 * if needed and binds the clicks, and OnStart fills in the labels. Yes and No run the stored
 * actions and leave the box open. Closing is a separate path: OnClose plays the tween, and its end
 * callback reaches DisablePanel.
 */
#include "foundation/ui/dialog.h"

#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_tween.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/panel_anim.h"
#include "foundation/ui/ui_base.h"

namespace hw {
namespace {

// An action may show the dialog again (a second question), which replaces the stored action
// while it runs: run a copy.
void Run(const std::function<void()>& action) {
  // An action that was never set is skipped, as calling an empty std::function throws.
  if (!action) return;
  const std::function<void()> copy = action;
  copy();
}

eng::ui::Button* ButtonOn(const eng::Handle<eng::GameObject>& object) {
  eng::GameObject* o = object.Get();
  return o ? o->GetComponent<eng::ui::Button>() : nullptr;
}

}  // namespace

eng::ui::UITween* Dialog::Anim() {
  // The tween is obtained on first use and kept in the handle. The callback goes through the
  // virtual DisablePanel, so a derived class can change what the end of closing does.
  if (!m_pAnim) m_pAnim = &PanelTween(gameObject(), *this, [this] { DisablePanel(); });
  return m_pAnim.Get();
}

void Dialog::Yes() { Run(m_pYes); }
void Dialog::No() { Run(m_pNo); }

void Dialog::DisablePanel() { gameObject().SetActive(false); }

void Dialog::OnClose() { Anim()->Play(StaticInfo::Disable); }

void Dialog::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform::Of(self).SetSizeDelta({900.f, 500.f});
  if (!self.GetComponent<Image>()) self.AddComponent<Image>();
  m_pContentText = &CreateText(self, "Content", {}, {0.f, 60.f}, {820.f, 300.f});
  Button& yes = CreateButton(self, kYesButtonPath, {-200.f, -170.f}, {240.f, 80.f});
  Button& no = CreateButton(self, kNoButtonPath, {200.f, -170.f}, {240.f, 80.f});
  // Confirm spans x from -120 to 120 and overlaps both other buttons, which span 80 to 320 on
  // either side, so it is meant to be shown in their place. Build itself hides none of the three.
  Button& confirm = CreateButton(self, kConfirmButtonPath, {0.f, -170.f}, {240.f, 80.f});
  m_pYesButton = &yes.gameObject();
  m_pNoButton = &no.gameObject();
  m_pConfirmButton = &confirm.gameObject();
  m_pYesText = yes.gameObject().GetComponentInChildren<Text>(true);
  m_pNoText = no.gameObject().GetComponentInChildren<Text>(true);
  m_pConfirmText = confirm.gameObject().GetComponentInChildren<Text>(true);
}

void Dialog::OnCreate() {
  // Building comes first because the bindings below read the button handles it sets. An object
  // that already has a child or a content text is left as it is.
  if (!m_pContentText && gameObject().transform().childCount() == 0) Build();
  BindClick(ButtonOn(m_pYesButton), *this, [this] { Yes(); });
  BindClick(ButtonOn(m_pConfirmButton), *this, [this] { Yes(); });
  BindClick(ButtonOn(m_pNoButton), *this, [this] { No(); });
}

// The caller's labels are read here only, so m_sYesText and m_sNoText must be set before the
// dialog starts. The confirm label has no override.
void Dialog::OnStart() {
  if (eng::ui::Text* t = m_pYesText.Get())
    t->SetText(m_sYesText.empty() ? std::string(TextTable::Text_Yes()) : m_sYesText);
  if (eng::ui::Text* t = m_pNoText.Get()) t->SetText(m_sNoText.empty() ? std::string(TextTable::Text_No()) : m_sNoText);
  if (eng::ui::Text* t = m_pConfirmText.Get()) t->SetText(std::string(TextTable::Text_ConfirmDialog()));
}

// Registers the widget handles and the two label strings; the tween and the actions are not among
// them and are set at run time.
void Dialog::Reflect(eng::FieldTable& t) {
  t.Add("m_pContentText", &Dialog::m_pContentText);
  t.Add("m_pYesButton", &Dialog::m_pYesButton);
  t.Add("m_pNoButton", &Dialog::m_pNoButton);
  t.Add("m_pConfirmButton", &Dialog::m_pConfirmButton);
  t.Add("m_pYesText", &Dialog::m_pYesText);
  t.Add("m_pNoText", &Dialog::m_pNoText);
  t.Add("m_sYesText", &Dialog::m_sYesText);
  t.Add("m_sNoText", &Dialog::m_sNoText);
  t.Add("m_pConfirmText", &Dialog::m_pConfirmText);
}

}  // namespace hw
