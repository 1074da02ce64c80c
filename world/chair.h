#pragma once
// Chairs and beds of the scenery: a role sits (or lies) on the seat nearest it, with its hands
// free, and stands up again through the drivable contract. A free chair is listed for the AI's
// nearest-chair search and offered as an interactable; a taken one is neither. A chair can also
// be a deployable building (`ChairItem`), which lists it only while deployed.

#include <cstdint>
#include <vector>

#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "combat/items/build.h"
#include "world/prop.h"

namespace hw {

class ChairTag : public PropTag {
 public:
  std::vector<eng::Handle<eng::GameObject>> m_pSitPosList;  // the seats
  bool m_bLie = false;                                      // a bed

  static void Reflect(eng::FieldTable& t);
};

class Chair : public Interact, public IDrivable {
 public:
  // Replaces the interactable's registration: the chair list, the tag's colliders and the tag
  // go (a chair item lists its chair when it is deployed instead).
  void OnStart() override;
  void DoInteract(Character& role) override { DriverEnter(role, false); }

  // ---- IDrivable ----
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  // Sits the role on the seat nearest it (the chair itself when it has none), hands free.
  void DriverEnter(Character& role, bool keepTeam) override;
  // Stands it up; a computer-controlled sitter steps back by the offset it came from.
  void DriverExit(Character& role) override;
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  DrivableKind Kind() const override { return DrivableKind::Chair; }

  eng::Handle<ChairTag> m_pPropTag;
  eng::Handle<Character> m_pOwner;
  std::int32_t m_iSlotIndexCache = Character::kNoWantedSlot;
  bool m_bLie = false;
  std::vector<eng::Handle<eng::GameObject>> m_pSitPosList;
  eng::Vector3 m_vEnterOffset{0.f};

  static void Reflect(eng::FieldTable& t);
};

class ChairItem : public Build {
 public:
  void DoDeploy() override;
  // Back to its pool: an occupied chair lets its sitter stand up first.
  void OnPush() override;
  void DoInteract(Role& role) override;
  bool IsChairBuild() const override { return true; }

  eng::Handle<Chair> m_pChair;

  static void Reflect(eng::FieldTable& t);
};

void RegisterChairComponents();

}  // namespace hw
