/*
 * Turns the names and type fields of scene objects into enum values and passes what happens to
 * those objects on to the callbacks in `QuestObjects::s_world`. Names are parsed once, when an
 * object wakes or at its first frame, and later events such as a timeline's end or a talk work
 * from the stored result. The two trigger components react only to the match's own player, which
 * PlayerOfRoot decides. Every callback is tested before it is called, so a partly bound world is
 * enough.
 */
#include "world/quest_objects.h"

#include <optional>
#include <string_view>
#include <vector>

#include "characters/character.h"
#include "characters/character_services.h"
#include "data/enums/character_types.h"
#include "data/enums/quests.h"
#include "data/scene_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "foundation/enum_traits.h"
#include "world/doors_lock.h"
#include "world/triggers.h"

namespace hw {

namespace {

// A type named by a scene object: an unknown name binds nothing and says which object had it.
template <class E>
std::optional<E> NamedType(std::string_view text, const eng::GameObject& object) {
  const auto type = EnumFromName<E>(text);
  if (!type)
    eng::Log::Warning("'", object.name(), "': '", text, "' names no ", EnumTraits<E>::kTypeName, "; it binds nothing");
  return type;
}

}  // namespace

void RegisterQuestObjectComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<QuestActiveGo>("QuestActiveGo");
  r.Register<QuestActiveGoTriggerPhysics>("QuestActiveGoTriggerPhysics");
  r.Register<QuestCompletePoint>("QuestCompletePoint");
  r.Register<QuestTrigger>("QuestTrigger");
  r.Register<TalkTrigger>("TalkTrigger");
  r.Register<DoorsLock>("DoorsLock");
}

Character* PlayerOfRoot(const eng::Collider& other) {
  Character* c = CharacterOfRoot(other);
  const IMatch* match = IMatch::Instance();
  // Any other character's collider gives null here, and so does every collider while no match is
  // running.
  return c && match && match->m_pPlayer.Get() == c ? c : nullptr;
}

// ---- Quest objects ---------------------------------------------------------------------------

void QuestActiveGo::OnCreate() {
  Unit::OnCreate();
  m_eQuestType = EQuestType::None;
  const std::string& name = gameObject().name();
  const std::size_t hash = name.find('#');
  // Only the text before the first '#' is looked up: "Abc#2#x" has its '#' at index 3, so "Abc" is
  // parsed and the rest merely tells objects of one type apart.
  if (hash == std::string::npos) return;
  const auto type = NamedType<EQuestType>(std::string_view(name).substr(0, hash), gameObject());
  // A name that spells out None counts as unbound too: the object stays visible and TimeLineFinish
  // does nothing for it.
  if (!type || *type == EQuestType::None) return;
  m_eQuestType = *type;
  if (QuestObjects::s_world.addQuestObject) QuestObjects::s_world.addQuestObject(m_eQuestType, gameObject());
  // Runs even when no callback took the object, so a bound name always starts hidden.
  gameObject().SetActive(false);
}

void QuestActiveGo::TimeLineFinish() {
  if (m_eQuestType == EQuestType::None) return;
  if (QuestObjects::s_world.completeListedQuest) QuestObjects::s_world.completeListedQuest(m_eQuestType);
}

// For a bound name the base OnCreate has already switched the object off, so this waits until
// something shows it.
void QuestActiveGoTriggerPhysics::OnStart() {
  std::vector<Unit*> units;
  gameObject().GetComponentsInChildren<Unit>(units);
  std::vector<eng::GameObject*> blocks;
  for (Unit* unit : units) {
    eng::GameObject& object = unit->gameObject();
    // The search also returns units deeper down and may return this object's own; the parent test
    // keeps direct children only, so a nested unit moves with the block above it.
    if (&object != &gameObject() && object.transform().parent() == &transform()) blocks.push_back(&object);
  }
  if (SceneData* scene = SceneData::Instance()) scene->AddToTriggerPhysicsBlockList(blocks);
  // Stops only this component; the object and its blocks are left as they are.
  SetEnabled(false);
}

void QuestCompletePoint::OnStart() {
  // The whole name is the type here, with no cut at '#', so a numbered copy such as "Abc#2" would
  // be looked up with its suffix.
  if (const auto type = NamedType<EQuestType>(gameObject().name(), gameObject()))
    if (QuestObjects::s_world.addCompletePoint) QuestObjects::s_world.addCompletePoint(*type, *this);
  SetEnabled(false);
}

// ---- Triggers --------------------------------------------------------------------------------

void QuestTrigger::Reflect(eng::FieldTable& t) { t.Add("m_eQuestType", &QuestTrigger::m_eQuestType); }

void QuestTrigger::OnTriggerEnter(eng::Collider& other) {
  if (!PlayerOfRoot(other)) return;
  if (QuestObjects::s_world.addQuest) QuestObjects::s_world.addQuest(m_eQuestType);
}

void TalkTrigger::Reflect(eng::FieldTable& t) { t.Add("m_sCharacterType", &TalkTrigger::m_sCharacterType); }

void TalkTrigger::OnStart() {
  const auto type = NamedType<ECharacterType>(m_sCharacterType, gameObject());
  // A flag is needed because the zero-initialised m_eCharacterType can't be told from a parsed
  // value; until this runs, StartTalk does nothing.
  m_bKnownType = type.has_value();
  if (type) m_eCharacterType = *type;
}

void TalkTrigger::StartTalk() {
  if (!m_bKnownType || !QuestObjects::s_world.findCharacter) return;
  Character* character = QuestObjects::s_world.findCharacter(m_eCharacterType);
  if (character && QuestObjects::s_world.showTalk) QuestObjects::s_world.showTalk(*character);
}

void TalkTrigger::OnTriggerEnter(eng::Collider& other) {
  if (PlayerOfRoot(other)) StartTalk();
}

// Lets a solid collider open the talk the same way a trigger volume does.
void TalkTrigger::OnCollisionEnter(const eng::Collision& collision) {
  const eng::Collider* other = collision.collider();
  if (other && PlayerOfRoot(*other)) StartTalk();
}

}  // namespace hw
