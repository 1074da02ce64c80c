#pragma once
// Bows: no magazine; an arrow from the backpack is taken when the draw begins, and the arrow
// leaves at the damaging moment of the attack animation. The string is drawn as a line of three
// points whose middle follows the drawing hand while an arrow is nocked.

#include "combat/items/item.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class FieldTable;
class LineRenderer;
}  // namespace eng

namespace hw {

class BoltWeapon : public Item {
 public:
  bool IsBoltWeapon() const override { return true; }
  void BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) override;
  void DetachFromOwner() override;
  // Takes one of the bow's ammunition from the owner's backpack, from the last slot up.
  void AutoConsume() override;
};

class Bow : public BoltWeapon {
 public:
  void OnChargeStart() override;
  // The release: the arrow's shot.
  void OnDamage() override;
  void OnUpdate() override;
  void OnSwitch(bool toHand) override;

  // The arrow's direction from the bow at `start` toward the look point; for the local player it
  // bends toward the head-to-bow line as far as the bow does not point at the target.
  static eng::Vector3 ShotDirection(const eng::Vector3& start, const eng::Vector3& lookAt, bool localPlayer,
                                    const eng::Vector3& head, const eng::Vector3& bowForward);

  eng::Handle<eng::LineRenderer> m_pStringRenderer;
  eng::Handle<eng::GameObject> m_pStringAnchor0, m_pStringAnchor1, m_pStringCenter;
  eng::Vector3 m_vStringMiddle{0.f};
  bool m_bEnabledStringRenderer = true;

  static void Reflect(eng::FieldTable& t);

 private:
  void EnabledStringRenderer(bool on);
};

}  // namespace hw
