#pragma once
// Scene objects tied to quests and talks: quest objects hidden until their quest shows them (one
// variant hands its child blocks to the scene record to wake as the player comes near), quest
// completion points, a volume that gives the player a quest and one that opens a character's
// talk. What they need of the match, the quest manager and the dialogue manager comes through
// `QuestObjects::s_world`, which the match binds; an unbound entry does nothing.

#include <functional>
#include <string>

#include "characters/world_objects.h"
#include "foundation/unit.h"

namespace eng {
class Collider;
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

class Character;
enum class ECharacterType : std::int32_t;
enum class EQuestType : std::int32_t;

struct QuestObjectsWorld {
  // Files a scene object under its quest type (the quest manager switches the type's objects).
  std::function<void(EQuestType, eng::GameObject&)> addQuestObject;
  std::function<void(EQuestType, Unit&)> addCompletePoint;
  // The first listed quest of the type becomes complete; the quest manager finishes it.
  std::function<void(EQuestType)> completeListedQuest;
  std::function<void(EQuestType)> addQuest;  // with the quest log's limit
  std::function<Character*(ECharacterType)> findCharacter;
  std::function<void(Character&)> showTalk;
};

struct QuestObjects {
  static inline QuestObjectsWorld s_world;
};

// Names the quest objects, the door lock and the two triggers for content files.
void RegisterQuestObjectComponents();

// The player's role when the collider's root carries it; otherwise none.
Character* PlayerOfRoot(const eng::Collider& other);

// Named "<quest type>#<anything>": filed under the type and switched off when it wakes. A name
// without "#" binds nothing; a type the table lacks binds nothing and is logged.
class QuestActiveGo : public Unit {
 public:
  void OnCreate() override;
  // For a cut-scene's end: the player's first listed quest of this type completes at the quest
  // manager's next tick.
  void TimeLineFinish();

  EQuestType m_eQuestType{};
};

class QuestActiveGoTriggerPhysics : public QuestActiveGo {
 public:
  // First shown: its direct child objects that carry units go to the scene record, which hides
  // them until the player comes near.
  void OnStart() override;
};

// Named after a quest type as a whole; lists itself for that type at its first frame.
class QuestCompletePoint : public Point {
 public:
  void OnStart() override;
};

class QuestTrigger : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  static void Reflect(eng::FieldTable& t);

  EQuestType m_eQuestType{};
};

class TalkTrigger : public eng::Component {
 public:
  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  // The talk of the match's first character of the type; nothing without one.
  void StartTalk();
  static void Reflect(eng::FieldTable& t);

  std::string m_sCharacterType;
  bool m_bKnownType = false;  // the type parsed at the first frame
  ECharacterType m_eCharacterType{};
};

}  // namespace hw
