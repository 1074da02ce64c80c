#pragma once
// The pooled world-space labels: a health label over a building or a prop the player hits, and a
// town's name label. Each lives under the HUD's character-head root, writes its fill, icon and
// texts only on change and its screen position every frame, and goes back to its pool when its
// life ends, its thing is gone or the thing leaves the front of the camera.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/pool/pooled.h"
#include "foundation/team.h"
#include "ui/info_labels.h"

namespace eng {
class GameObject;
namespace ui {
class Text;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace hw {

class Prop;
class Unit;

// What the health labels share: the health bar, the state icon and the last screen position.
class InfoUIThing : public PoolMonoBase {
 public:
  static constexpr float kAttackedSeconds = 6.f;
  static constexpr float kUnshownHealth = -9999.f;

  void OnCreate() override;
  // Made by its pool: under the HUD's character-head root at scale 1.
  void OnNewGameObject() override;

  void ActiveHealthBar(bool shown);
  bool HealthBarShown() const { return m_bActiveHealthBar; }
  EStatetInfo StatetInfo() const { return m_eStatetInfo; }
  float ShownHealth() const { return m_fHealth; }
  eng::Vector2 ScreenPosition() const { return m_vTempVector2; }

  eng::Handle<eng::ui::RectTransform> m_pRectTransform;
  eng::Handle<eng::GameObject> m_pHealthBarGo, m_pStatetInfoGo;
  eng::Handle<eng::ui::Image> m_pHealthBarImage, m_pStatetInfoImage;

 protected:
  // The widgets a template leaves out are made here.
  virtual void BuildWidgets();
  // Places the label over `p`; false (nothing written) when `p` is behind the camera.
  bool Place(const eng::Vector3& p);
  // The frame's first part: the life check, then the placement over `thing`. False, with the
  // label back in its pool, once its life ended, the thing is gone or it is behind the camera.
  bool LivesOver(Unit* thing);
  // Fill = health / most, written only when the health changed.
  void ShowHealth(float health, float most);
  // Back to the label's unbound look: health unknown, bar hidden.
  void ResetShown();
  // None hides the icon; Pick and Smash show their sprite.
  void ShowIcon(EStatetInfo state);

  EStatetInfo m_eStatetInfo = EStatetInfo::None;
  float m_fHealth = kUnshownHealth;
  eng::Vector2 m_vTempVector2{0.f};
  bool m_bActiveHealthBar = true;
};

class InfoUIBuild final : public InfoUIThing {
 public:
  static constexpr const char* kTemplatePath = "UI/InfoUIBuild";

  // What the label reads of its building; the buildings bind it (they live below the UI).
  struct BuildingView {
    std::function<float(Unit& building)> health, initialHealth;
    std::function<float(Unit& building)> attackedTime;  // game time of the player's last hit
    std::function<void(Unit& building)> forgetLabel;     // the building drops its label reference
  };
  static inline BuildingView s_building;

  // The player's hit took this label: bound, state None, health bar shown.
  void Bind(Unit& building);
  // Only None and Pick mean something on a building.
  void SetStatetInfo(EStatetInfo state);

  void OnPush() override;
  void OnUpdate() override;

  eng::Handle<Unit> m_pBuild;
};

class InfoUIProp final : public InfoUIThing {
 public:
  static constexpr const char* kTemplatePath = "UI/InfoUIProp";
  static constexpr float kPickScale = 1.f, kSmashScale = 2.f;

  // The player's hit took this label: bound, health bar shown.
  void Bind(Prop& prop);
  // Pick shows the pick sprite at scale 1, Smash the smash sprite at scale 2, None no icon.
  void SetStatetInfo(EStatetInfo state);
  void ActiveNameTextGO(bool shown);
  bool NameTextShown() const { return m_bActiveNameText; }
  void SetPropName(std::string_view name);

  void OnPush() override;
  void OnUpdate() override;

  eng::Handle<Prop> m_pProp;
  eng::Handle<eng::ui::Text> m_pNameText;

 private:
  void BuildWidgets() override;
  bool m_bActiveNameText = true;
};

class InfoUITown final : public PoolMonoBase {
 public:
  static constexpr const char* kTemplatePath = "UI/InfoUITown";
  // The town drops its label reference when the label goes back (towns live below the UI).
  static inline std::function<void(Unit& town)> s_forgetLabel;

  void OnCreate() override;
  void OnNewGameObject() override;
  void OnPush() override;

  void Bind(Unit& town) { m_pTown = &town; }
  void SetTeam(ETeam team);
  void SetStatetInfo(EStatetInfo state);
  EStatetInfo StatetInfo() const { return m_eStatetInfo; }
  void SetNameText(std::string_view name);
  void ScaleBaseOnDistance(const eng::Vector3& p, const eng::Vector3& camera);

  eng::Handle<Unit> m_pTown;
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Image> m_pStatetInfoImage;
  eng::Handle<eng::GameObject> m_pStatetInfoGo;
  std::string m_sNameText;

 private:
  EStatetInfo m_eStatetInfo = EStatetInfo::None;
  ETeam m_eTeam = ETeam::None;
  bool m_bTeamShown = false;
};

// Names the three labels for their templates and binds the props' label hook.
void RegisterPooledInfoLabels();

}  // namespace hw
