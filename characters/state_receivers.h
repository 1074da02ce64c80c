#pragma once
// Behaviours on the animator's states that adjust the body as it enters or leaves them: the roll
// pushes the body and makes it briefly invincible, an emotion holds control for its length, the
// switch state goes on to the next wanted item, the idle state ends the attack charge. Each finds
// its character on first use, on the animator's node or above it.

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace hw {

class Character;

// The character a state behaviour of this animator acts on, found once and kept by handle.
class CharacterStateBehaviour : public eng::StateMachineBehaviour {
 protected:
  Character* RoleOf(eng::Animator& animator);
  eng::Handle<Character> m_pRole;
};

class RollSMReceiver final : public CharacterStateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
  eng::Vector3 m_vTempVector3{0.f};
};

class EmotionSMReceiver final : public CharacterStateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class SwitchSMReceiver final : public CharacterStateBehaviour {
 public:
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

class IdleSMReceiver final : public CharacterStateBehaviour {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// Names the four receivers for the animator controllers.
void RegisterStateReceivers();

}  // namespace hw
