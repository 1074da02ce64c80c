#pragma once
// The behaviours on the skill states of a role's animator: the glue between the attack
// animations and the item in hand. Entering a skill state tells the role which skill group
// attacks (the base of the attack-parameter key) and starts the held item's charge; leaving the
// plain attack ends it; the magic state picks the magic's attack parameters and raises the
// full-body layer for items without full-body animation. Each finds its role once, on the
// animator's object or above it, and keeps it.

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"

namespace hw {

class Role;

// The skill groups the states set: the attack-parameter key is the group plus the direction.
inline constexpr std::int32_t kSkillGroupD = 0;
inline constexpr std::int32_t kSkillGroupE = 8;
inline constexpr std::int32_t kSkillGroupF = 16;
inline constexpr std::int32_t kSkillGroupG = 24;
// The first magic value, above the attack slots.
inline constexpr std::int32_t kSkillGroupMagic = 33;

class SkillStateReceiver : public eng::StateMachineBehaviour {
 protected:
  Role* RoleOf(eng::Animator& animator);
  eng::Handle<Role> m_pRole;
};

// Leaving the plain attack ends the charge; a medicine's treatment ends with it.
class SkillASMReceiver final : public SkillStateReceiver {
 public:
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// Entering a full-body or skill attack: the group, the attack-end clock, the item's charge start.
class SkillGroupReceiver : public SkillStateReceiver {
 public:
  explicit SkillGroupReceiver(std::int32_t group) : group_(group) {}
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;

 private:
  std::int32_t group_;
};
class SkillDSMReceiver final : public SkillGroupReceiver {
 public:
  SkillDSMReceiver() : SkillGroupReceiver(kSkillGroupD) {}
};
class SkillESMReceiver final : public SkillGroupReceiver {
 public:
  SkillESMReceiver() : SkillGroupReceiver(kSkillGroupE) {}
};
class SkillFSMReceiver final : public SkillGroupReceiver {
 public:
  SkillFSMReceiver() : SkillGroupReceiver(kSkillGroupF) {}
};
class SkillGSMReceiver final : public SkillGroupReceiver {
 public:
  SkillGSMReceiver() : SkillGroupReceiver(kSkillGroupG) {}
};

// The magic cast's state.
class SkillVSMReceiver final : public SkillStateReceiver {
 public:
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
};

// Names the six receivers for the animator controllers.
void RegisterSkillReceivers();

}  // namespace hw
