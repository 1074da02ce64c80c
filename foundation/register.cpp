/*
 * Fills the engine's component registry with the foundation components that content can name. The
 * one function fetches the shared registry and adds the types in turn, the template argument
 * giving the type and the string its key. It keeps no state of its own, so the registry is all it
 * changes. It has to run before content naming these components is loaded.
 */
#include "foundation/register.h"

#include "data/scene_data.h"
#include "engine/core/component_registry.h"
#include "foundation/debug_scripts.h"
#include "foundation/lifetime_components.h"
#include "foundation/motion_components.h"
#include "foundation/optimize_group.h"
#include "foundation/pool/pool_units.h"
#include "foundation/transition/celebrate.h"
#include "foundation/transition/load_on_pc.h"
#include "foundation/transition/world_manager.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/flow_text.h"
#include "foundation/ui/language_components.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "foundation/ui/tips.h"
#include "foundation/ui/ui_base.h"
#include "foundation/settings/quality_level_active.h"
#include "foundation/sound/sound_components.h"

namespace hw {

void RegisterFoundationComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  // A pool looks for its unit type on each object it makes from a template, and destroys the
  // object and hands out null when the component is absent. These keys let templates name those
  // units.
  r.Register<AudioSourcePoolUnit>("AudioSourcePoolUnit");
  r.Register<ParticlePoolUnit>("ParticlePoolUnit");
  r.Register<HeadBlood>("HeadBlood");
  r.Register<OptimizeGroup>("OptimizeGroup");
  r.Register<Tips>("Tips");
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
  r.Register<WorldManager>("WorldManager");
  r.Register<Celebrate>("Celebrate");
  r.Register<LoadOnPC>("LoadOnPC");
  r.Register<AutoDisable>("AutoDisable");
  r.Register<AutoDestroy>("AutoDestroy");
  r.Register<TimeDestroy>("TimeDestroy");
  r.Register<RigidbodyTimeDestroy>("RigidbodyTimeDestroy");
  r.Register<DontDestroy>("DontDestroy");
  r.Register<Destroy>("Destroy");
  r.Register<DestroyOnPC>("DestroyOnPC");
  r.Register<Corps>("Corps");
  r.Register<AutoRotate>("AutoRotate");
  r.Register<Rotator>("Rotator");
  r.Register<AddMeshCollider>("AddMeshCollider");
  r.Register<BatchEvaluator>("BatchEvaluator");
  r.Register<TestScript>("TestScript");
  // The key matches the class name letter for letter. Content refers to the key, so respelling the
  // string would cut off files that use this one.
  r.Register<WepaonRecoilTest>("WepaonRecoilTest");
  r.Register<TransformJobSystemDemo>("TransformJobSystemDemo");
}

}  // namespace hw
