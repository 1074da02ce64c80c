#pragma once
// A world prop: quarries, trees, crates, barrels, bins, vending machines and the like. One
// component serves every kind; what a prop does (gathered, mined, chopped, searched, knocked
// over, pushed, blown up) comes from the record of its type. A finished prop is destroyed or,
// with a refresh time, hidden until the match brings it back; the due time is also kept in the
// preference store, so a later load of the map leaves it out until then. Knocked and pushed
// props turn into physics objects and go back into the static batches once they settle.
//
// The prop reaches the running match's lists through `Prop::s_world`, which the match binds
// while it runs (tests bind their own).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/interactive_prop.h"
#include "combat/items/reward_entry.h"
#include "data/enums/props.h"
#include "data/stack_item.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/handle_set.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace eng

namespace hw {

class Character;
class PropInitial;
class Prop;
class Role;

// The editor's tag on a prop's visual object: the type's name and, for the record's kinds that
// need one, a reach radius (squared by the prop).
class PropTag : public eng::Component {
 public:
  std::string m_sPropType;
  eng::Handle<eng::Component> m_pProp;  // nothing reads it
  float m_fSqrRadius = 0.f;  // metres in the editor

  static void Reflect(eng::FieldTable& t);
};
// Markers for level designers; the behaviour comes from the record.
class PropTagExplosion : public PropTag {};
class PropTagPushable : public PropTag {};
class PropTagAddRigidbody : public PropTag {};

// The running match's containers and services a prop uses; any left unset is skipped.
struct PropWorld {
  std::vector<eng::Handle<Prop>>* allProps = nullptr;
  std::map<EPropType, std::vector<eng::Handle<Prop>>>* propsByType = nullptr;
  HandleSet<Prop>* pushable = nullptr;   // pushable props standing static
  HandleSet<Prop>* rigidbody = nullptr;  // props that are physics objects now
  std::vector<std::pair<eng::Handle<eng::Material>, std::vector<eng::Handle<eng::GameObject>>>>* materialGroups =
      nullptr;
  std::map<EPropType, std::shared_ptr<eng::Mesh>>* typeMeshes = nullptr;
  std::vector<std::pair<eng::Handle<Unit>, float>>* refreshTimes = nullptr;  // prop -> played time back
  // The transform physics objects are put under (the scene data's); none for the scene root.
  std::function<eng::Transform*()> physicsParent;
  // A world-space label bound to the prop for `seconds`; none without a label pool.
  std::function<eng::Component*(Prop& prop, float seconds)> takeLabel;
  std::function<void(eng::Component& label)> returnLabel;
  // A loose item of the type from its pool, not yet enabled; none without a pool.
  std::function<Unit*(EItemType type)> takeItem;
  // The loot message panel with the gained list, near a position.
  std::function<void(const std::vector<RewardEntry>& gained, const eng::Vector3& position)> showLootMessage;
  // Events of a prop for the runner's trace; `what` names the operation.
  std::function<void(Prop& prop, const char* what, Role* role)> trace;
};

class Prop : public Unit, public IInteractiveProp {
 public:
  static inline PropWorld s_world;
  // What the local player gained from the last loot, shown by the loot message; one shared list.
  static inline std::vector<RewardEntry> s_gainedItemList;
  // Ties a label just taken for the player's hit to the prop (the UI's label reads its health).
  static inline std::function<void(eng::Component& label, Prop& prop)> s_bindInfoLabel;
  static constexpr float kLabelSeconds = 6.f;
  static constexpr float kPhysicsSeconds = 8.f;
  static constexpr float kPushablePhysicsSqrRadius = 4.f;
  static constexpr float kDefaultPushForce = 500.f;
  static constexpr float kDefaultExplosionDamage = 100.f;
  static constexpr float kDefaultExplosionRange = 5.f;
  static constexpr float kNothingFoundSeconds = 0.3f;

  // The first frame: type, record, id, the absent test, registration, colliders, health, detach.
  void OnStart() override;

  // ---- Virtual operations, after the unit's -------------------------------------------------
  void BeHit(Character& attacker, float damage) override;
  virtual void DoInteract() {}

  // ---- The role's side -----------------------------------------------------------------------
  EPropTag PropTag() const override;
  void PropDestroy(Role* role) override;
  void CheckCollect(Role* role) override;
  float GatherTime() const override;
  float SqrRadius() const override { return m_fSqrRadius; }
  std::vector<StackItem>* PropSlots() override { return &m_pStackItemList; }
  void InitSearch(Role& role) override;

  // ---- Operations ----------------------------------------------------------------------------
  void AddBackPack(Role& role);
  void DropLoot();
  void AddRigidbody(Role* role);
  // Back after the refresh time: health, the prop lists by its kind's rule, shown again.
  void Revive();
  // The settled physics props go back into static batches by shared material.
  static void PropStaticBatch();

  // The preference key of the prop's return: "O{town}_{scene}_{id}".
  std::string RefreshKey() const;
  // Finished: destroyed, or hidden and waiting for its return; hits are ignored until then.
  bool Finished() const { return m_bFinished; }

  // ---- Fields --------------------------------------------------------------------------------
  EPropType m_ePropType = EPropType::None;
  std::shared_ptr<const PropInitial> m_pPropInitial;
  float m_fHealth = 1.f;
  eng::Handle<hw::PropTag> m_pPropTag;
  eng::Handle<eng::GameObject> m_pPropTagGO;
  eng::Handle<eng::Component> m_pInfoUIProp;
  float m_fBeAttackedTime = 0.f;
  float m_fSqrRadius = 0.f;
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  eng::Handle<eng::MeshFilter> m_pMeshFilter;
  eng::Handle<eng::MeshRenderer> m_pMeshRenderer;
  std::vector<StackItem> m_pStackItemList;
  std::int32_t m_iSearchIndex = -1;  // how far the search panel has revealed the slots
  bool m_bSearchInitialized = false;

  // Content fields: the unit's, m_pPropTag (a child path; its object is the tag object).
  static void Reflect(eng::FieldTable& t);

 private:
  // Joins the prop lists by its kind's rule; nothing is listed twice.
  void Register();
  void LeaveLists();
  void RememberTypeMesh();
  // Destroys the prop's object and tag object, or only this component when the record keeps it.
  void RemoveSelf();
  void ShowObjects(bool shown);
  eng::GameObject* TagObject() const;
  float GameTime() const;

  eng::Vector3 m_vStoredPosition{0.f};
  bool m_bFinished = false;
};

// A prop that joins the match's destroy-unit list after its first frame and leaves it when
// disabled.
class DestroyProp : public Prop {
 public:
  static inline std::function<std::vector<eng::Handle<Unit>>*()> s_destroyUnits;
  void OnStart() override;
  void OnDisable() override;
};

class TreasureChest : public Prop {};
class CoinChest : public Prop {};

// A quarry hands the scene object of its first child to the registry's quarry objects, which
// the match static-batches when it starts.
class Quarry : public Prop {
 public:
  static inline std::function<std::vector<eng::Handle<eng::GameObject>>*()> s_quarryObjects;
  void OnCreate() override;
};

// Names the prop classes and tags for content files.
void RegisterPropComponents();

}  // namespace hw
