#pragma once
// A floor piece that falls away after a character touches it: held in place until then and in
// the match's set of armed drop things (which the AI searches), it falls when its delay after
// the last touch is over (1 s, 0.3 s for a player of ladder score 2430 or more) and is destroyed
// 0.7 s later.

#include <functional>

#include "engine/core/handle.h"
#include "foundation/clock.h"
#include "foundation/handle_set.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class Rigidbody;
}  // namespace eng

namespace hw {

class DropThing : public Unit {
 public:
  // Holds its body, sets its delay from the ladder score and joins the armed set.
  void OnCreate() override;
  // A touch by a character's body or ragdoll (re)starts the delay and leaves the armed set.
  void OnCollisionEnter(const eng::Collision& collision) override;
  // Falls when the delay is over; goes when the destroy clock is.
  void OnUpdate() override;

  // The delay after a touch for a ladder score.
  static float DropDelayOf(std::int32_t ladderScore);
  static constexpr std::int32_t kFastDropLadderScore = 2430;
  static constexpr float kDestroyDelay = 0.7f;

  Clock m_pDropClock{1.f};
  Clock m_pDestroyClock{kDestroyDelay};
  eng::Handle<eng::Rigidbody> m_pRigidbody;

  // The match's set of armed drop things; none outside a match (the match binds it).
  static inline std::function<HandleSet<Unit>*()> s_allDropThings;

  static void Reflect(eng::FieldTable& t);

 private:
  static HandleSet<Unit>* AllDropThings() { return s_allDropThings ? s_allDropThings() : nullptr; }
};

}  // namespace hw
