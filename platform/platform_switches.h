#pragma once
// Small components that fit the scenes to this build and link out of the game: switches of their
// own object by platform, channel or controller; buttons and a panel that open outside pages (the
// addresses are settings, platform/links.h); the healthy-gaming notice of Chinese-language
// players; and a hidden tap target that resets a stored device account id.

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "foundation/ui/ui_base.h"
#include "platform/build_target.h"

namespace eng {
class FieldTable;
class ComponentRegistry;
}  // namespace eng
namespace eng::ui {
class Button;
}

namespace hw {

// ---- Switches -------------------------------------------------------------------------------------

// Off at creation when the configured platform is the build's.
class DisablePlatformSceneObject : public eng::Component {
 public:
  eng::RuntimePlatform m_eDisableRuntimePlatform = eng::RuntimePlatform::OSXEditor;
  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);
};

// At creation the object's active state becomes the flag of the build's channel.
class DisableSDKSceneObject : public eng::Component {
 public:
#define HW_SDK_CHANNEL_FLAG(name) bool m_b##name = true;
  HW_SDK_CHANNEL_FLAG(Official) HW_SDK_CHANNEL_FLAG(TapTap) HW_SDK_CHANNEL_FLAG(ForeignTapTap)
  HW_SDK_CHANNEL_FLAG(GooglePlay) HW_SDK_CHANNEL_FLAG(Huawei) HW_SDK_CHANNEL_FLAG(Xiaomi) HW_SDK_CHANNEL_FLAG(Oppo)
  HW_SDK_CHANNEL_FLAG(Vivo) HW_SDK_CHANNEL_FLAG(Honor) HW_SDK_CHANNEL_FLAG(Bilibili) HW_SDK_CHANNEL_FLAG(Qihoo360)
  HW_SDK_CHANNEL_FLAG(Baidu) HW_SDK_CHANNEL_FLAG(Tencent) HW_SDK_CHANNEL_FLAG(Douyin) HW_SDK_CHANNEL_FLAG(Steam)
#undef HW_SDK_CHANNEL_FLAG

  bool& Flag(ESDKChannel channel);
  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);
};

// Off at creation: this is the mobile build.
class DisableMobileSceneObject : public eng::Component {
 public:
  void OnCreate() override;
};

// The store's own update prompt: off at its first frame.
class TapTapUpdate : public eng::Component {
 public:
  void OnStart() override;
};

// At its first frame, active exactly when a game controller is present.
class GameControllerActiveGo : public eng::Component {
 public:
  void OnStart() override;
};

// Switches of other builds: nothing here.
class DisableSteamSceneObject : public eng::Component {};
class ShareApp : public eng::Component {};
class AppTrackingTransparencyExample : public eng::Component {};

// ---- Links --------------------------------------------------------------------------------------

// The players' chat group: the caption and the group picture at its first frame; a tap opens the
// group's join page.
class GameClubButton : public eng::Component {
 public:
  static constexpr std::string_view kCaption = "QQ群";

  eng::Handle<eng::ui::Text> m_pGameClubText;
  eng::ui::SpriteRef m_pGameClubSprite, m_pQQGroupSprite;
  eng::Handle<eng::ui::Image> m_pGameClubImage;

  void OnCreate() override;  // binds the button of its object
  void OnStart() override;
  void OnGameClub();
  // The text and the image together.
  void SetGameClubEnabled(bool on);

  static void Reflect(eng::FieldTable& t);
};

// The game's page on the PC store.
class SteamButton : public eng::Component {
 public:
  eng::Handle<eng::ui::Text> m_pText;
  eng::Handle<eng::ui::Image> m_pImage;

  void OnCreate() override;
  void OnStart() override;  // the caption "Go to Steam"; text and image shown
  void OnGoToSteam();

  static void Reflect(eng::FieldTable& t);
};

// The makers' page on a sponsorship site.
class Afdian : public eng::Component {
 public:
  void OnCreate() override;
  void ShowAfdian();
};

// The panel the settings open about the makers; its button opens their developer page on the
// Android app store.
class SupportNamePanel : public UIBase {
 public:
  static constexpr const char* kOpenButtonPath = "OpenBiliBili";
  static constexpr const char* kCloseButtonPath = "Close";

  eng::Handle<eng::ui::Text> m_pTitleText, m_pContent, m_pCloseText;
  eng::Handle<eng::ui::Button> m_pOpenBiliBiliButton, m_pCloseButton;

  // Builds the widgets when the panel's object brings none, and binds the buttons.
  void OnCreate() override;
  void OnOpenBiliBili();

  static void Reflect(eng::FieldTable& t);
};

// ---- Notices ------------------------------------------------------------------------------------

// The healthy-gaming notice: empty unless the language is Chinese; late at night on a weekend a
// further line follows after a while.
class CPR : public eng::Component {
 public:
  static constexpr float kLateLineDelaySeconds = 10.f;
  static constexpr int kLateBeforeHour = 4;

  eng::Handle<eng::ui::Text> m_pText;  // else the text of its object

  void OnStart() override;
  // Saturday or Sunday before 04:00.
  static bool IsLateWeekendNight(const eng::DateTime& now);
  // 0 for Sunday to 6 for Saturday.
  static int DayOfWeek(const eng::DateTime& date);

  static void Reflect(eng::FieldTable& t);

 private:
  eng::Routine AppendLateLine();
};

// The hidden tap target: more than ten taps, each within 2 s of game time of the last, ask to
// reset the stored device id.
class MobileGM : public eng::Component {
 public:
  static constexpr float kQuickTapSeconds = 2.f;
  static constexpr std::int32_t kShowAbove = 10;
  static constexpr std::int32_t kIdBelow = 9999999;
  static constexpr std::string_view kDialogText = "账号id重置";
  static constexpr const char* kMacAddressKey = "MacAddress";

  // Game time of the last tap; long ago at first, so the first tap never counts.
  float m_fTime = -std::numeric_limits<float>::max();
  std::int32_t m_iShowCount = 0;  // never reset

  void OnCreate() override;  // binds the button of its object
  void OnTap();
  // The dialog's confirm: a new id from the engine's random, stored as text.
  static void ResetMacAddress();

  static void Reflect(eng::FieldTable& t);
};

void RegisterPlatformSwitches(eng::ComponentRegistry& r);

}  // namespace hw
