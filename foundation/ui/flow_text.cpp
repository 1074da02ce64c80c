/*
 * Makes and runs one rising label, which on each update either goes back to its pool or moves up a
 * little. UIManager draws it from the pool and sets its text and place, while GameManager's clock
 * decides both the end and the speed.
 */
#include "foundation/ui/flow_text.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_manager.h"

namespace hw {

eng::GameObject* FlowText::Make() {
  eng::GameObject* o = eng::GetEngine().CreateObject("FlowText");
  eng::ui::RectTransform::Of(*o).SetSizeDelta({200.f, 40.f});
  eng::ui::Text* text = o->AddComponent<eng::ui::Text>();
  text->SetRaycastTarget(false);
  o->AddComponent<FlowText>()->m_pText = text;
  return o;
}

void FlowText::OnCreate() {
  PoolMonoBase::OnCreate();
  if (!m_pText) m_pText = gameObject().GetComponent<eng::ui::Text>();
}

void FlowText::OnUpdate() {
  // The lifetime is tested first, so a text never moves in the frame it goes back.
  if (m_fCollectTime < GameManager::m_fTime) {
    Collect();
    return;
  }
  eng::ui::RectTransform& rect = eng::ui::RectTransform::Of(gameObject());
  // A frame of 0.05 seconds lifts the label by 4 units.
  rect.SetLocalPosition(rect.localPosition() + eng::Vector2(0.f, kRiseSpeed * GameManager::m_fDeltaTime));
}

void FlowText::Reflect(eng::FieldTable& t) { t.Add("m_pText", &FlowText::m_pText); }

}  // namespace hw
