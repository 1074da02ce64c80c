// The animation-state machine: the shared transition table, state requests, the attack and magic
// direction setters and the movement values the locomotion blends read.
#include "characters/character_states.h"

#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include "characters/character.h"
#include "data/complex_param.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/smooth_damp.h"
#include "engine/core/string_hash.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// The state a part of a trigger name names, exactly as the table of states spells it; 0 for any
// other text and for End, which has no row.
CharacterState StateNamed(std::string_view part) {
  const std::optional<CharacterState> s = EnumFromName<CharacterState>(part);
  // The bounds keep the result usable as a row and column index in the transition table.
  if (!s || static_cast<int>(*s) <= 0 || static_cast<int>(*s) >= kTransitionRows) return CharacterState::None;
  return *s;
}

// The name's first two parts around "To" (empty parts count); false with fewer than two.
bool SplitAtTo(std::string_view name, std::string_view& a, std::string_view& b) {
  // "IdleToRunToStop" yields "Idle" and "Run", the rest being dropped, while "ToRun" yields an
  // empty first part, which no state matches.
  const std::size_t first = name.find("To");
  if (first == std::string_view::npos) return false;
  a = name.substr(0, first);
  const std::string_view rest = name.substr(first + 2);
  b = rest.substr(0, rest.find("To"));
  return true;
}

// Controllers (by base path) whose triggers are in the characters' table.
std::set<std::string, std::less<>>& MergedControllers() {
  // One set serves all characters, as the tables it guards are shared too.
  static std::set<std::string, std::less<>> merged;
  return merged;
}

}  // namespace

void AddTransitions(const std::vector<eng::AnimatorParameter>& parameters, const TransitionTables& tables) {
  // Rows are only ever added, so that indexing by any state StateNamed returns stays in range.
  if (tables.rows.size() < static_cast<std::size_t>(kTransitionRows)) tables.rows.resize(kTransitionRows);
  // Records a part under its hash and its text even when it names no state; only real states enter
  // the hash-to-state map. The first entry for a hash or a name is kept.
  const auto known = [&](std::string_view part, std::int32_t hash) {
    const CharacterState s = StateNamed(part);
    if (s != CharacterState::None) tables.stateHashToState.try_emplace(hash, s);
    if (tables.stateNameToHash.find(part) == tables.stateNameToHash.end())
      tables.stateNameToHash.emplace(std::string(part), hash);
    return s;
  };
  for (const eng::AnimatorParameter& p : parameters) {
    std::string_view a, b;
    if (!SplitAtTo(p.name, a, b)) continue;
    const CharacterState sa = known(a, eng::StringToHash(a));
    const CharacterState sb = known(b, eng::StringToHash(b));
    if (sa == CharacterState::None || sb == CharacterState::None) continue;
    std::vector<std::int32_t>& row = tables.rows[static_cast<std::size_t>(sa)];
    // A row gets its cells with its first transition, so an empty row means that nothing leads out
    // of that state. GetDesireStateTransition relies on this.
    if (row.empty()) row.assign(kTransitionRows, 0);
    // The cell holds the hash of the whole parameter name, which is what SetTrigger takes later; 0
    // stays the mark for no transition.
    row[static_cast<std::size_t>(sb)] = eng::StringToHash(p.name);
  }
}

void Character::MergeTransitionTable(const eng::Animator& animator) {
  const auto* controller = dynamic_cast<const eng::RuntimeAnimatorController*>(animator.controller());
  if (!controller) return;
  const std::string& path = controller->base().path();
  // The insert doubles as the test: a second character with the same base controller finds its
  // path present and skips the parsing.
  if (!MergedControllers().insert(path).second) return;
  AddTransitions(controller->base().parameters(),
                 {m_pStateHashToStringDict, m_pStateStringToHashDict, m_pTransionArray});
}

void Character::BuildTransitionTable() {
  if (const eng::Animator* animator = m_pAnimator.Get()) MergeTransitionTable(*animator);
}

// None covers both a missing animator and a playing state that no trigger name has mentioned, so
// callers cannot tell the two apart.
CharacterState Character::CurrentState(int layer) const {
  const eng::Animator* animator = m_pAnimator.Get();
  if (!animator) return CharacterState::None;
  const auto it = m_pStateHashToStringDict.find(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash);
  return it == m_pStateHashToStringDict.end() ? CharacterState::None : it->second;
}

std::int32_t Character::GetDesireStateTransition(CharacterState target, int layer) const {
  const CharacterState from = CurrentState(layer);
  if (from == CharacterState::None) return 0;
  const auto f = static_cast<std::size_t>(from);
  if (f >= m_pTransionArray.size() || m_pTransionArray[f].empty()) return 0;
  // Being hit uses one trigger for all source states instead of a table cell. The row check comes
  // first, so a state without outgoing transitions yields 0 even for a hit.
  if (target == CharacterState::BeHit) return StaticInfo::AnyStateToBeHit;
  const auto t = static_cast<std::size_t>(target);
  return t < m_pTransionArray[f].size() ? m_pTransionArray[f][t] : 0;
}

void Character::SynchronizeTriggerToOthers(CharacterState target, int layer, std::int32_t argument,
                                           CharacterState current) {
  // A state passed by the caller replaces the animator's only in this same-state test; the trigger
  // lookup below reads the layer's state again.
  const CharacterState from = current != CharacterState::None ? current : CurrentState(layer);
  if (from == target) return;
  const std::int32_t trigger = GetDesireStateTransition(target, layer);
  if (trigger == 0) return;
  // The table is every rig's; a trigger this animator cannot take now would start an action's
  // logic (cool-downs, lost control) for an animation that never plays.
  eng::Animator* animator = m_pAnimator.Get();
  if (!animator || !animator->TakesTrigger(layer, trigger)) return;
  // Runs the action's logic before the animator hears of the trigger, and only once the trigger is
  // known to be takeable.
  BeforeReciveTrigger(target, argument);
  // The action's own code may have swapped or removed the animator.
  if (eng::Animator* a = m_pAnimator.Get()) a->SetTrigger(trigger);
}

void Character::SpellMagic(std::int32_t magicKey) {
  // Stealth ends before the request is checked, so it is lost even when the animator refuses the
  // trigger.
  SetStealthState(StealthState::None);
  SynchronizeTriggerToOthers(CharacterState::SkillV, kFullBodyLayer, magicKey);
}

void Character::SetAttackDirectionAnimator(std::int32_t direction) {
  IItemAttackParams* item = s_items.attackParamsInHand ? s_items.attackParamsInHand(*this) : nullptr;
  if (!item) return;
  // The parameter key is the direction offset by the skill group: direction 2 in a group of value
  // 10 looks up 12.
  std::shared_ptr<ComplexParam> param = item->FindComplexParam(direction + static_cast<std::int32_t>(m_eSkillGroup));
  const float speed = param ? param->m_fAnimationSpeed : 1.f;
  // The speed had to be read first, since the pointer is moved away here. A failed lookup hands
  // the item a null parameter and plays at speed 1.
  item->SetComplexParam(std::move(param));
  SetAnimationSpeed(speed);
  // Only the animator float is skipped for a repeated direction; parameter and speed are set each
  // time, because the skill group may have changed in between.
  if (m_iAttackDirectionAnimator == direction) return;
  m_iAttackDirectionAnimator = direction;
  SendFloat(StaticInfo::AttackDirection, static_cast<float>(direction));
}

void Character::SetMagicDirectionAnimator(std::int32_t magicType) {
  IItemAttackParams* item = s_items.attackParamsInHand ? s_items.attackParamsInHand(*this) : nullptr;
  if (!item) return;
  std::shared_ptr<ComplexParam> param = m_pCurrentMagic ? m_pCurrentMagic->m_pComplexParam : nullptr;
  const float speed = param ? param->m_fAnimationSpeed : 1.f;
  item->SetComplexParam(std::move(param));
  SetAnimationSpeed(speed);
  // The argument serves only to detect a change; the value sent is the animation number of the
  // initial magic, not this type.
  if (m_iMagicDirectionAnimator == magicType) return;
  m_iMagicDirectionAnimator = magicType;
  if (m_pInitialMagic) SendFloat(StaticInfo::MagicDirection, static_cast<float>(m_pInitialMagic->m_eSkillVAnimation));
}

void Character::UpdateMovementAnimation(const eng::Vector3& velocity) {
  if (!m_bIsVisable) return;
  const float maxSpeed = MaxSpeed();
  if (m_bIsClimb) {
    // Climb caps its speed at the same 0.3 of the maximum, so the blend reaches 1 at full climbing
    // speed: with a maximum of 5, a velocity of 1.5 gives 1.
    SendFloat(StaticInfo::MovementY, velocity.y / (maxSpeed * 0.3f));
    return;
  }
  // Turns the world velocity into the character's own axes, so that x is sideways and z forward
  // whichever way it faces.
  const eng::Vector3 local = eng::Inverse(LocalQuaternionCache()) * velocity;
  const float dt = GameManager::m_fDeltaTime;
  const float x = eng::SmoothDamp(m_fMovementX, local.x / maxSpeed, m_fMovementXVelocity, 0.15f, dt);
  // Running stretches the forward blend fourfold: at half the maximum speed the target is 2
  // instead of 0.5. The sideways value is not stretched.
  const float z = eng::SmoothDamp(m_fMovementZ, local.z / maxSpeed * (m_bRun ? 4.f : 1.f), m_fMovementZVelocity,
                                  0.15f, dt);
  // A settled value is not sent again, which spares the animator calls while standing or moving
  // steadily.
  if (x != m_fMovementX) {
    m_fMovementX = x;
    SendFloat(StaticInfo::MovementX, x);
  }
  if (z != m_fMovementZ) {
    m_fMovementZ = z;
    SendFloat(StaticInfo::MovementZ, z);
  }
}

}  // namespace hw
