#pragma once
// Sits on the animator's object and hands the animator's IK pass and its "OnE" animation events
// to the character it belongs to.

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
}

namespace hw {

class Character;

class EventReceiver final : public eng::Component, public eng::AnimatorListener {
 public:
  void OnAnimatorEvent(std::string_view function, int value) override;
  void OnAnimatorIK(int layer) override;

  eng::Handle<Character> m_pCharacter;  // set in the template
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
