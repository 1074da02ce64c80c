#pragma once
// A short text that rises from a point of the screen and returns to its pool when its lifetime
// is over: damage numbers and the like, shown by UIManager::ShowFlowText.

#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class FlowText : public PoolMonoBase {
 public:
  static constexpr float kRiseSpeed = 80.f;  // canvas units per second of game time

  eng::Handle<eng::ui::Text> m_pText;

  // Shared by every damage flow text (UIManager::ShowBeHitFlowText): the game time of the last
  // hit and the current spread, in canvas units.
  static inline float m_fBeHitTime = 0.f;
  static inline float m_fRandom = 0.f;

  // A flow text made in code, for a pool whose template path holds no file: a label that
  // pointers pass through.
  static eng::GameObject* Make();

  void OnCreate() override;
  // Rises, then returns to its pool once its lifetime is over.
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
