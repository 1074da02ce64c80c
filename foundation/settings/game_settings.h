#pragma once
// The player's game settings for the whole run: the camera look sensitivity, the graphics quality
// level, the objects shown only from a quality level upward and the editable layout of the
// on-screen controls. Loaded once at start-up; other subsystems read SensitivityX and
// QualityLevel directly. Whoever changes a value calls the operation that applies it.
//
// A quality level becomes engine settings only when ApplyQualityLevel runs (a match becoming
// ready, the settings panel committing a changed level); until then the engine's own settings
// stay in force, also in the lobby.
//
// Parts of the scene that live above the foundation (the match's characters, the camera manager,
// the water) are reached through QualityHooks, which their layers bind; an unbound hook reads as
// "not in this scene".

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/settings/control_layout.h"
#include "foundation/singleton.h"

namespace eng {
class CameraRenderData;
class Light;
class PostProcessVolume;
class Renderer;
namespace ui {
class RectTransform;
}
}  // namespace eng

namespace hw {

class QualityLevelActive;

// A character of the match's registry as the settings see it.
struct CharacterLook {
  eng::Renderer* renderer = nullptr;  // its skinned mesh renderer; may be none
  ECharacterType type{};
  bool stealthed = false;  // its current magics hold Stealth
};

struct CameraPostProcessing {
  eng::CameraRenderData* renderData = nullptr;  // the main camera's
  eng::PostProcessVolume* volume = nullptr;
};

struct QualityHooks {
  // Fills the live characters of every team of the running match; false when there is no match.
  std::function<bool(std::vector<CharacterLook>& out)> matchCharacters;
  // The camera manager's camera data and volume; an unbound hook: no camera manager.
  std::function<CameraPostProcessing()> cameraPostProcessing;
  // Whether the scene has a water setting, and its quality switch.
  std::function<bool()> waterSettingExists;
  std::function<void(std::int32_t level)> waterSetQualityLevel;
};

class GameSettings : public Singleton<GameSettings> {
 public:
  static constexpr std::string_view kSensitivityXKey = "SensitivityX";
  static constexpr std::string_view kQualityLevelKey = "QualityLevel";
  static constexpr float kDefaultSensitivityX = 40.f;

  // Camera look sensitivity; 40 when nothing is stored (0 before Load).
  static inline float SensitivityX = 0.f;
  // Graphics quality level; 0 when nothing is stored. Every integer is accepted.
  static inline std::int32_t QualityLevel = 0;
  // Layout editing is in progress.
  static inline bool IsEditingControlLayout = false;

  // The control pressed last while editing; never cleared, used only while it exists.
  eng::Handle<eng::ui::RectTransform> SelectedLayoutControl;
  // Per control in table order: the position the current HUD was designed with; the player's
  // position ((0, 0): none saved); the player's scale (1 when nothing is stored).
  std::array<eng::Vector2, kLayoutControlCount> DefaultPosition{};
  std::array<eng::Vector2, kLayoutControlCount> SavedPosition{};
  std::array<float, kLayoutControlCount> SavedScale{};

  // The last state requested for the two renderer features.
  bool ScreenEffectFeatureState = false;
  bool WaterFeatureState = false;

  // The quality-level objects; they add and remove themselves. Duplicates are not rejected.
  std::vector<eng::Handle<QualityLevelActive>> QualityLevelActiveList;

  static inline QualityHooks s_hooks;

  // Reads sensitivity, quality level and control layout from the preference store; applies
  // nothing.
  void Load();
  // Applies the preset of the current QualityLevel.
  void ApplyQualityLevel();
  // Switch the screen-effect and water renderer features; a request equal to the last one
  // changes nothing.
  void SetScreenEffectFeatureActive(bool on);
  void SetWaterFeatureActive(bool on);
  void SetCharacterShadows(bool on);
  void SetCharacterSimpleShader(bool on);
  // The audio listener's global volume: 0 while the sound is muted, else 1.
  void ApplySoundMute();

  // The control layout, on the HUD's controls (control_layout.h).
  void CaptureDefaultControlLayout(const LayoutControls& controls);
  void ApplySavedControlLayout(const LayoutControls& controls);
  // Back to the designed layout at scale 1; nothing is stored.
  void ResetControlLayout(const LayoutControls& controls);
  // Takes and stores the layout the controls have now.
  void SaveControlLayout(const LayoutControls& controls);

 private:
  friend class Singleton<GameSettings>;
  GameSettings();

  void LoadControlLayout();
  void ApplyLightShadows(bool soft);
  void ApplyQualityLevelObjects();
  void ApplyShaders(bool simple);
  void ResetSceneBlocks();

  // Scratch lists, kept so that applying a level allocates nothing once warm.
  std::vector<eng::Handle<QualityLevelActive>> activeSnapshot_;
  std::vector<eng::Light*> lights_;
  std::vector<CharacterLook> characters_;
};

}  // namespace hw
