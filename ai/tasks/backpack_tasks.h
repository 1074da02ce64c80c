#pragma once
// Tasks that keep a computer role's backpack from filling with useless things: at most once per
// pause each throws items out of the backpack by a rule of its own. Throwing out empties the slot
// (its type becomes None; the live item goes back to its pool); nothing is dropped into the
// world. Empty slots, the active item's slot and items that give backpack room are never thrown
// out. A role with empty hands throws nothing out and the task fails.
//
// All act in their start step; the base tick returns the result.

#include <cstdint>
#include <vector>

#include "ai/frame/base_action.h"
#include "data/enums/item_classes.h"

namespace hw {

class StackItem;

class BackPackDestroyBase : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void OnStart() override;

  float m_fMinRandomDurationTime = 2.f;
  float m_fMaxRandomDurationTime = 2.f;
  float m_fDurationTime = 0.f;        // game time before which the task does nothing
  float m_fRandomDurationTime = 0.f;  // the last drawn pause

  // Whether a task may throw the slot out: not empty, not the active item's, giving no room.
  static bool MayThrowOut(const StackItem& slot, const StackItem* activeSlot);

 protected:
  // The task's own pass over the backpack.
  virtual void Pass(Role& role, const StackItem* activeSlot) = 0;
};

// Keeps a small useful set: two medicines, one melee weapon, three primaries with ammunition (or
// none needed), ammunition some item uses and worn equipment. Slots are visited while the
// number thrown out is at most m_iDestroyCount, so a run throws out up to m_iDestroyCount + 1.
class BackPackDestroy : public BackPackDestroyBase {
 public:
  static void Describe(eng::bt::ParamTable& t);
  std::int32_t m_iDestroyCount = 2;

 protected:
  void Pass(Role& role, const StackItem* activeSlot) override;
};

// Keeps the best grade of each class (primary, secondary, melee, throw, shield, medicine,
// deploy, then equipment by its slot); the rest of a class is thrown out, without a limit.
class BackPackItemRootTypeGradeDestroy : public BackPackDestroyBase {
 public:
  // The class of a record; -1 for none (ammunition, other equipment, anything else).
  static std::int32_t GradeClassOf(const StackItem& slot);

 protected:
  void Pass(Role& role, const StackItem* activeSlot) override;
};

// Throws out the given kinds, up to m_iDestroyCount + 1 items per run.
class BackPackItemRootTypeInDestroy : public BackPackDestroyBase {
 public:
  static void Describe(eng::bt::ParamTable& t);
  // Builds the mask from the list; the list is then dropped.
  void OnAwake() override;

  std::vector<ERootItemType> m_pRootItemTypeList;
  std::int32_t m_iDestroyCount = 2;
  std::int32_t m_iRootItemMask = 0;

 protected:
  void Pass(Role& role, const StackItem* activeSlot) override;
};

// Every slot draws a unit random number r (empty ones too); a slot that may go goes when
// m_fDestroyRate > r.
class BackPackRandomDestroy : public BackPackDestroyBase {
 public:
  static void Describe(eng::bt::ParamTable& t);
  float m_fDestroyRate = 0.5f;

 protected:
  void Pass(Role& role, const StackItem* activeSlot) override;
};

}  // namespace hw
