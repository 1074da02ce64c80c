#pragma once
// Houses: the tag names the character types that own the house; its entrance lets an owner go
// inside (hidden, hands free, through the drivable contract) and makes anyone else knock. An
// owner who heard a knock comes out facing the nearest character on foot.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "world/prop.h"

namespace hw {

class HouseTag : public PropTag {
 public:
  // Parses the owner names into the owner set and the match's set of house owners; a name that
  // is no character type is logged with the object's name and left out.
  void OnCreate() override;

  std::vector<eng::Handle<eng::GameObject>> m_pEntrancePosList;  // not read
  std::vector<std::string> m_pHouseOwnerList;                    // dropped once parsed
  std::set<ECharacterType> m_pHouseOwnerHashSet;

  static void Reflect(eng::FieldTable& t);
};

class HouseEntrance : public Interact, public IDrivable {
 public:
  static constexpr float kNoKnockStep = 0.8f;  // metres out of the door without a knock
  static constexpr float kLoseControlSeconds = 2.f;

  // Files it with the houses' entrances (not among the plain interactables) and stores the
  // bottom centre of its box as where it stands.
  void OnStart() override;
  // An owner goes inside; anyone else knocks.
  void DoInteract(Character& role) override;

  // ---- IDrivable ----
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(Character& role, bool keepTeam) override;
  void DriverExit(Character& role) override;
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return true; }
  DrivableKind Kind() const override { return DrivableKind::HouseEntrance; }

  bool IsOwner(ECharacterType type) const;

  eng::Handle<HouseTag> m_pPropTag;
  std::int32_t m_iSlotIndexCache = Character::kNoWantedSlot;
  eng::Vector3 m_vDoorPos{0.f};  // the bottom centre of its box, world

  static void Reflect(eng::FieldTable& t);
};

void RegisterHouseComponents();

}  // namespace hw
