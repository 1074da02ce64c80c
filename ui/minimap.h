#pragma once
// The minimap: a square image on the HUD showing what the top-down minimap camera draws, with
// blips for characters, flags, places and things on top. Blips of things that stand still are
// placed once by their anchors and follow any resize; moving ones are placed on their stagger
// frame, one in sixteen a frame. A tap on the minimap enlarges it to the screen's height and
// hides the HUD; a second one brings both back.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class Camera;
class FieldTable;
class GameObject;
class RenderTexture;
namespace ui {
class RawImage;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace hw {

class Character;
class Flag;

// The scene's top-down camera over the map, drawing into the minimap's texture.
class MinimapCamera final : public eng::Component {
 public:
  static constexpr std::int32_t kTextureSize = 256;
  static MinimapCamera* Instance() { return s_instance.Get(); }

  // Its yaw in degrees: blips turn by it so that they point where their unit faces.
  float Yaw() const;
  eng::Vector3 WorldToViewportPoint(const eng::Vector3& p) const;

  void OnCreate() override;
  void OnDestroy() override;
  static void Reflect(eng::FieldTable& t);

  float m_fOrthographicSize = 50.f;  // half the ground's extent it shows, metres
  eng::Handle<eng::Camera> m_pCamera;
  std::shared_ptr<eng::RenderTexture> m_pRenderTexture;

 private:
  static inline eng::Handle<MinimapCamera> s_instance;
};

// Every marker on the minimap.
class Blip : public Unit {
 public:
  static constexpr std::int32_t kStaggerFrames = 16;

  // Drawn below later blips; takes the minimap camera's yaw and the next stagger slot.
  void OnCreate() override;
  // Tints the image in the side's colour, only on change.
  void SetTeamColor(ETeam team);
  // For things that stand still: both anchors at the unit's viewport point.
  void SetPos();
  // For moving things: anchored at the viewport point times the minimap's size, turned as the
  // unit faces.
  void UpdatePos();
  bool InStaggerFrame() const;

  eng::Handle<eng::ui::RawImage> m_pRawImage;
  eng::Handle<Unit> m_pUnit;
  eng::Handle<eng::ui::RectTransform> m_pRectTransform;
  float m_fCameraYaw = 0.f;
  std::int32_t m_iOffset = 0;  // the stagger slot, 0..15
  eng::Vector2 m_vLastPos{0.f};

 private:
  ETeam m_eTeam = ETeam::None;
  bool m_bTeamShown = false;
};

class CharacterBlip final : public Blip {
 public:
  // The local player's blip shows its sight cone; others hide theirs.
  void Setup(Character& c);
  void OnUpdate() override;

  eng::Handle<Character> m_pCharacter;
  eng::Handle<eng::GameObject> m_pSightCone;
};

// A blip with a label (a place's or a thing's name).
class LabelBlip : public Blip {
 public:
  // Label and followed unit; a colour of all zeros keeps the template's colour.
  void Setup(Unit& unit, std::string_view text, const eng::ui::Color& colour);
  void OnCreate() override;
  eng::Handle<eng::ui::Text> m_pText;
};

// Follows a unit on its stagger frames (position only, never turned).
class UnitTextBlip final : public LabelBlip {
 public:
  void OnCreate() override;
  void OnUpdate() override;
};

// Placed once, by anchors.
class TextBlip final : public LabelBlip {
 public:
  void OnCreate() override;
  void Setup(Unit& unit, std::string_view text, const eng::ui::Color& colour);
};

class FlagBlip final : public Blip {
 public:
  void Setup(Unit& unit);
};

class SceneObjectBlip final : public Blip {
 public:
  void Setup(Unit& unit);
};

class CarryingGolemBlip final : public Blip {
 public:
  void Setup(Unit& unit);
  void OnUpdate() override;
};

class ElectricZoneBlip final : public Blip {};

class MinimapUi final : public eng::Component {
 public:
  static constexpr int kSmallFontSize = 8, kLargeFontSize = 15;
  static constexpr float kSmallSize = 200.f;
  static MinimapUi* Instance() { return s_instance.Get(); }
  // The minimap's size now; moving blips place themselves in it.
  static inline eng::Vector2 m_vCanvasSizeDelta{kSmallSize, kSmallSize};

  CharacterBlip& CreateCharacterBlip();
  TextBlip& CreateTextBlip();
  UnitTextBlip& CreateUnitTextBlip();
  FlagBlip& CreateFlagBlip(Flag& flag);
  // A blip made under the name of one of the scene-object templates, set up for `unit`.
  SceneObjectBlip& CreateSceneObjectBlip(Unit& unit, std::string_view templateName);
  // Small to the screen's height with the HUD hidden, and back.
  void OnClickMiniMap();
  bool IsSmall() const { return m_bSmall; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  eng::Handle<eng::ui::RawImage> m_pRawImage;
  eng::Handle<eng::ui::RectTransform> m_pRectTransform, m_pParentRectTransform;
  eng::Handle<eng::GameObject> m_pBlipParent;
  std::vector<eng::Handle<UnitTextBlip>> m_pAllUnitTextBlipList;
  std::vector<eng::Handle<TextBlip>> m_pAllTextBlipList;

 private:
  template <class T>
  T& MakeBlip(const char* name, eng::Vector2 size);

  static inline eng::Handle<MinimapUi> s_instance;
  bool m_bSmall = true;
};

// A named place: a text blip on the minimap in the player's language (Chinese or English), then
// the point itself goes.
class TextBlipPoint final : public Unit {
 public:
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
  std::string m_CN, m_EN;
};

// The label blip that follows `unit` (a town's name, a lost container); none without a minimap.
// A colour of all zeros keeps the template's colour.
UnitTextBlip* CreateUnitTextBlipFor(Unit& unit, std::string_view text, const eng::ui::Color& colour);

// Names the minimap's classes for content files and binds the characters', flags' and lost
// containers' blip hooks.
void RegisterMinimapComponents();

}  // namespace hw
