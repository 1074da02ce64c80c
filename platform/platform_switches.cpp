#include "platform/platform_switches.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite_field.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "platform/links.h"

namespace hw {
namespace {

void BindOwnButton(eng::Component& owner, std::function<void()> action) {
  BindClick(owner.gameObject().GetComponent<eng::ui::Button>(), owner, std::move(action));
}

// The text on the object itself, else on its "Text" child.
eng::ui::Text* OwnText(eng::GameObject& object) {
  if (eng::ui::Text* text = object.GetComponent<eng::ui::Text>()) return text;
  eng::Transform* label = object.transform().Find("Text");
  return label ? label->gameObject().GetComponent<eng::ui::Text>() : nullptr;
}

}  // namespace

// ---- Switches -------------------------------------------------------------------------------------

void DisablePlatformSceneObject::OnCreate() {
  if (m_eDisableRuntimePlatform == kBuildPlatform) gameObject().SetActive(false);
}

void DisablePlatformSceneObject::Reflect(eng::FieldTable& t) {
  t.Add("m_eDisableRuntimePlatform", &DisablePlatformSceneObject::m_eDisableRuntimePlatform);
}

bool& DisableSDKSceneObject::Flag(ESDKChannel channel) {
  switch (channel) {
    case ESDKChannel::Official: return m_bOfficial;
    case ESDKChannel::TapTap: return m_bTapTap;
    case ESDKChannel::ForeignTapTap: return m_bForeignTapTap;
    case ESDKChannel::GooglePlay: return m_bGooglePlay;
    case ESDKChannel::Huawei: return m_bHuawei;
    case ESDKChannel::Xiaomi: return m_bXiaomi;
    case ESDKChannel::Oppo: return m_bOppo;
    case ESDKChannel::Vivo: return m_bVivo;
    case ESDKChannel::Honor: return m_bHonor;
    case ESDKChannel::Bilibili: return m_bBilibili;
    case ESDKChannel::Qihoo360: return m_bQihoo360;
    case ESDKChannel::Baidu: return m_bBaidu;
    case ESDKChannel::Tencent: return m_bTencent;
    case ESDKChannel::Douyin: return m_bDouyin;
    case ESDKChannel::Steam: return m_bSteam;
  }
  return m_bOfficial;
}

void DisableSDKSceneObject::OnCreate() { gameObject().SetActive(Flag(kBuildChannel)); }

void DisableSDKSceneObject::Reflect(eng::FieldTable& t) {
#define HW_SDK_CHANNEL_FIELD(name) t.Add("m_b" #name, &DisableSDKSceneObject::m_b##name);
  HW_SDK_CHANNEL_FIELD(Official) HW_SDK_CHANNEL_FIELD(TapTap) HW_SDK_CHANNEL_FIELD(ForeignTapTap)
  HW_SDK_CHANNEL_FIELD(GooglePlay) HW_SDK_CHANNEL_FIELD(Huawei) HW_SDK_CHANNEL_FIELD(Xiaomi)
  HW_SDK_CHANNEL_FIELD(Oppo) HW_SDK_CHANNEL_FIELD(Vivo) HW_SDK_CHANNEL_FIELD(Honor) HW_SDK_CHANNEL_FIELD(Bilibili)
  HW_SDK_CHANNEL_FIELD(Qihoo360) HW_SDK_CHANNEL_FIELD(Baidu) HW_SDK_CHANNEL_FIELD(Tencent)
  HW_SDK_CHANNEL_FIELD(Douyin) HW_SDK_CHANNEL_FIELD(Steam)
#undef HW_SDK_CHANNEL_FIELD
}

void DisableMobileSceneObject::OnCreate() { gameObject().SetActive(false); }

void TapTapUpdate::OnStart() { gameObject().SetActive(false); }

void GameControllerActiveGo::OnStart() {
  const GameManager* gm = GameManager::Instance();
  gameObject().SetActive(gm && gm->m_bHaveGameController);
}

// ---- Links --------------------------------------------------------------------------------------

void GameClubButton::OnCreate() {
  if (!m_pGameClubText) m_pGameClubText = OwnText(gameObject());
  if (!m_pGameClubImage) m_pGameClubImage = gameObject().GetComponent<eng::ui::Image>();
  BindOwnButton(*this, [this] { OnGameClub(); });
}

void GameClubButton::OnStart() {
  if (eng::ui::Text* text = m_pGameClubText.Get()) text->SetText(std::string(kCaption));
  if (eng::ui::Image* image = m_pGameClubImage.Get()) image->SetSprite(m_pQQGroupSprite);
}

void GameClubButton::OnGameClub() { OpenWebAddress(LinkSettings::Current().GroupJoinPage(), "group join page"); }

void GameClubButton::SetGameClubEnabled(bool on) {
  if (eng::ui::Text* text = m_pGameClubText.Get()) text->SetEnabled(on);
  if (eng::ui::Image* image = m_pGameClubImage.Get()) image->SetEnabled(on);
}

void GameClubButton::Reflect(eng::FieldTable& t) {
  t.Add("m_pGameClubText", &GameClubButton::m_pGameClubText);
  t.Add("m_pGameClubSprite", &GameClubButton::m_pGameClubSprite);
  t.Add("m_pQQGroupSprite", &GameClubButton::m_pQQGroupSprite);
  t.Add("m_pGameClubImage", &GameClubButton::m_pGameClubImage);
}

void SteamButton::OnCreate() {
  if (!m_pText) m_pText = OwnText(gameObject());
  if (!m_pImage) m_pImage = gameObject().GetComponent<eng::ui::Image>();
  BindOwnButton(*this, [this] { OnGoToSteam(); });
}

void SteamButton::OnStart() {
  if (eng::ui::Text* text = m_pText.Get()) {
    text->SetText(std::string(TextTable::Text_GoToSteam()));
    text->SetEnabled(true);
  }
  if (eng::ui::Image* image = m_pImage.Get()) image->SetEnabled(true);
}

void SteamButton::OnGoToSteam() { OpenWebAddress(LinkSettings::Current().pcStorePage, "PC store page"); }

void SteamButton::Reflect(eng::FieldTable& t) {
  t.Add("m_pText", &SteamButton::m_pText);
  t.Add("m_pImage", &SteamButton::m_pImage);
}

void Afdian::OnCreate() {
  BindOwnButton(*this, [this] { ShowAfdian(); });
}

void Afdian::ShowAfdian() { OpenWebAddress(LinkSettings::Current().sponsorshipPage, "sponsorship page"); }

void SupportNamePanel::OnCreate() {
  UIBase::OnCreate();
  if (!m_pOpenBiliBiliButton && gameObject().transform().childCount() == 0) {
    using namespace eng::ui;
    eng::GameObject& panel = gameObject();
    if (!panel.GetComponent<Image>()) panel.AddComponent<Image>();
    m_pTitleText = &CreateText(panel, "Title", {}, {0.f, 300.f}, {800.f, 60.f});
    m_pContent = &CreateText(panel, "Content", {}, {0.f, 60.f}, {1200.f, 400.f});
    m_pOpenBiliBiliButton = &CreateButton(panel, kOpenButtonPath, {0.f, -250.f}, {320.f, 80.f});
    m_pCloseButton = &CreateButton(panel, kCloseButtonPath, {0.f, -380.f}, {320.f, 80.f});
    if (eng::Transform* label = m_pCloseButton->gameObject().transform().Find("Text"))
      m_pCloseText = label->gameObject().GetComponent<Text>();
  }
  BindClick(m_pOpenBiliBiliButton.Get(), *this, [this] { OnOpenBiliBili(); });
  BindClick(m_pCloseButton.Get(), *this, [this] { OnClose(); });
}

void SupportNamePanel::OnOpenBiliBili() { OpenWebAddress(LinkSettings::Current().developerPage, "developer page"); }

void SupportNamePanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pTitleText", &SupportNamePanel::m_pTitleText);
  t.Add("m_pContent", &SupportNamePanel::m_pContent);
  t.Add("m_pCloseText", &SupportNamePanel::m_pCloseText);
  t.Add("m_pOpenBiliBiliButton", &SupportNamePanel::m_pOpenBiliBiliButton);
  t.Add("m_pCloseButton", &SupportNamePanel::m_pCloseButton);
}

// ---- Notices ------------------------------------------------------------------------------------

int CPR::DayOfWeek(const eng::DateTime& date) {
  constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  // 0001-01-01 was a Monday.
  return static_cast<int>((date.Ticks() / kTicksPerDay + 1) % 7);
}

bool CPR::IsLateWeekendNight(const eng::DateTime& now) {
  const int day = DayOfWeek(now);
  return (day == 6 || day == 0) && now.hour < kLateBeforeHour;
}

void CPR::OnStart() {
  if (!m_pText) m_pText = gameObject().GetComponent<eng::ui::Text>();
  eng::ui::Text* text = m_pText.Get();
  if (!text) return;
  if (TextTable::CurrentLanguage() != static_cast<int>(Language::Chinese)) {
    text->SetText(std::string());
    return;
  }
  text->SetText(LinkSettings::Current().rightsNotice);
  if (IsLateWeekendNight(gameObject().engine().application().Now())) StartRoutine(AppendLateLine());
}

eng::Routine CPR::AppendLateLine() {
  co_await eng::WaitSeconds{kLateLineDelaySeconds};
  if (eng::ui::Text* text = m_pText.Get()) text->SetText(text->text() + "\n" + std::string(TextTable::Text_LateNightRestNotice()));
}

void CPR::Reflect(eng::FieldTable& t) { t.Add("m_pText", &CPR::m_pText); }

void MobileGM::OnCreate() {
  BindOwnButton(*this, [this] { OnTap(); });
}

void MobileGM::OnTap() {
  const float now = GameManager::m_fTime;
  if (now - m_fTime < kQuickTapSeconds) ++m_iShowCount;
  m_fTime = now;
  if (m_iShowCount <= kShowAbove) return;
  if (UIManager* ui = UIManager::Instance())
    ui->ShowDialog(kDialogText, [] {
      ResetMacAddress();
      if (UIManager* m = UIManager::Instance()) m->HideDialog();
    }, nullptr);
}

void MobileGM::ResetMacAddress() {
  const int id = eng::GetEngine().random().Range(0, kIdBelow);
  eng::Prefs::Current().SetString(kMacAddressKey, std::to_string(id));
}

void MobileGM::Reflect(eng::FieldTable& t) {
  t.Add("m_fTime", &MobileGM::m_fTime);
  t.Add("m_iShowCount", &MobileGM::m_iShowCount);
}

void RegisterPlatformSwitches(eng::ComponentRegistry& r) {
  r.Register<DisablePlatformSceneObject>("DisablePlatformSceneObject");
  r.Register<DisableSDKSceneObject>("DisableSDKSceneObject");
  r.Register<DisableMobileSceneObject>("DisableMobileSceneObject");
  r.Register<TapTapUpdate>("TapTapUpdate");
  r.Register<GameControllerActiveGo>("GameControllerActiveGo");
  r.Register<DisableSteamSceneObject>("DisableSteamSceneObject");
  r.Register<ShareApp>("ShareApp");
  r.Register<AppTrackingTransparencyExample>("AppTrackingTransparencyExample");
  r.Register<GameClubButton>("GameClubButton");
  r.Register<SteamButton>("SteamButton");
  r.Register<Afdian>("Afdian");
  r.Register<SupportNamePanel>("SupportNamePanel");
  r.Register<CPR>("CPR");
  r.Register<MobileGM>("MobileGM");
}

}  // namespace hw
