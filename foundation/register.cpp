#include "foundation/register.h"

#include "data/scene_data.h"
#include "engine/core/component_registry.h"
#include "foundation/pool/pool_units.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/flow_text.h"
#include "foundation/ui/language_components.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "foundation/ui/ui_base.h"
#include "foundation/settings/quality_level_active.h"
#include "foundation/sound/sound_components.h"

namespace hw {

void RegisterFoundationComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<AudioSourcePoolUnit>("AudioSourcePoolUnit");
  r.Register<ParticlePoolUnit>("ParticlePoolUnit");
  r.Register<UIBase>("UIBase");
  r.Register<ScrollViewUIBase>("ScrollViewUIBase");
  r.Register<Dialog>("Dialog");
  r.Register<FlowText>("FlowText");
  r.Register<LanguageText>("LanguageText");
  r.Register<LanguageFontSizeEn>("LanguageFontSizeEn");
  r.Register<LanguageDropdown>("LanguageDropdown");
  r.Register<LanguageImage>("LanguageImage");
  r.Register<BGM>("BGM");
  r.Register<AudioPool>("AudioPool");
  r.Register<ImpactAudio>("ImpactAudio");
  r.Register<QualityLevelActive>("QualityLevelActive");
  r.Register<SceneData>("SceneData");
}

}  // namespace hw
