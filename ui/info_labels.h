#pragma once
// World-space labels on the HUD: the name label over each of the player's team mates. The role
// places it every frame (team mates only); the label writes its name, colour, icon and fill only
// when they change, and scales its state icon by the distance to the camera.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/enums/character_types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/team.h"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Text;
class Image;
struct Color;
}  // namespace ui
}  // namespace eng

namespace hw {

class Character;
class Role;

enum class EStatetInfo : std::uint8_t { None = 0, Alert = 1, Lock = 2, Combat = 3, Pick = 4, Smash = 5 };

class InfoUICharacter final : public eng::Component {
 public:
  static constexpr const char* kTemplatePath = "UI/InfoUICharacter";
  static constexpr int kNameFontSize = 12;
  // The icon's scale is StaticInfo::StatetInfoImageDistance over its distance to the camera:
  // 7.5 on the large map, else 5, as the match sets it when it starts.
  static constexpr float kLargeMapImageDistance = 7.5f, kImageDistance = 5.f;
  static constexpr std::int32_t kLargeMapScene = 3;
  static void SetImageDistanceForScene(std::int32_t sceneNumber);

  // The label as the template makes it, under `parent` (the HUD's character-head root).
  static InfoUICharacter& Create(eng::GameObject& parent);

  void Init(Character& c);
  void SetRandomName();
  // A new character type shows the record's name; the same type keeps the shown one.
  void SetCharacterName(ECharacterType type, std::string_view name);
  // Tints the name in the side's colour; a clone's or a summoned character's name is hidden.
  void SetTeamColor(ETeam team);
  EStatetInfo StatetInfo() const { return m_eStatetInfo; }
  void SetStatetInfo(EStatetInfo state);
  void RefreshHealthBar();
  // Scales the state icon by the distance of `p` to the camera; at distance 0 it keeps its scale.
  void ScaleBaseOnDistance(const eng::Vector3& p, const eng::Vector3& camera);

  const std::string& Name() const { return m_sName; }
  eng::ui::Text* NameText() const;
  eng::GameObject* StatetInfoGo() const { return m_pStatetInfoGo.Get(); }

  // The role's name (and its changes, a body change) reach the label while it shows.
  void OnEnable() override;
  void OnLateUpdate() override;

  eng::Handle<Character> m_pCharacter;
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Image> m_pHealthBarImage, m_pStatetInfoImage;
  eng::Handle<eng::GameObject> m_pStatetInfoGo;
  EStatetInfo m_eStatetInfo = EStatetInfo::None;
  std::string m_sName;

 private:
  void ShowName(std::string name);
  ETeam m_eShownTeam = ETeam::None;
  ECharacterType m_eShownType{};
  float m_fShownHealth = -9999.f;
  bool m_bTeamShown = false;
};

// The side's colour on the screen: team A blue, team B red, none grey.
eng::ui::Color TeamUiColor(ETeam team);
// Where a world point shows on the HUD through the main camera: ((vx - 0.5) W, (vy - 0.5) H) in
// the HUD's size; not in front behind the camera or without one.
struct HudPlace {
  eng::Vector2 at;
  bool inFront;
};
HudPlace PlaceOnHud(const eng::Vector3& p);
// Scales a state icon to StatetInfoImageDistance over its distance to the camera; on the camera
// itself the icon keeps its scale.
void ScaleIconByDistance(eng::GameObject* icon, const eng::Vector3& p, const eng::Vector3& camera);
// The people's state icons: Alert, Lock and Combat show their sprite, None hides the icon, other
// states change nothing.
void ShowPersonStateIcon(EStatetInfo state, eng::ui::Image* image, eng::GameObject* icon);

// Binds the roles' label hooks (the label's making, its team colour, its state icon) and the
// labels' camera; without a HUD no label is made.
void BindInfoLabelHooks();

}  // namespace hw
