// The portal pair.
#include "combat/magic/portal.h"

#include "characters/character.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

void Portal::OnNewGameObject() {
  // Spreads the portals over six frame slots; two made in a row at counter 6 and 7 get slots 0 and
  // 1.
  m_iTeleportSlot = GameManager::m_iPortalOffsetCounter % 6;
  ++GameManager::m_iPortalOffsetCounter;
}

void Portal::CastDamage(const MagicCastArgs& args) {
  Begin(args, "Portal", args.position);
  transform().SetRotation(args.rotation);
  // The other portal reads this field directly as its place of arrival, so it has to be set at the
  // cast.
  m_vLocalPosCache = args.position;
  m_iLocalPosFrameCount = kStaleFrame;
  // Null without a pair or for another kind of unit; such a portal carries nobody.
  m_pPairPortal = dynamic_cast<Portal*>(args.pair);
  JoinSlot();
  Register();
}

void Portal::OnUpdate() {
  if (CasterGone() || m_pShooter->IsDie()) {
    Collect();
    return;
  }
  if (GameManager::m_iTimeframeCountRemainder6 != m_iTeleportSlot) return;
  Portal* pair = m_pPairPortal.Get();
  if (!pair || !pair->m_bActiveGo) return;
  Character* mate = NearestCached(true, true, kCacheAge);
  if (!mate || !mate->m_pExitDrivableClock.IsUp()) return;
  // 3 squared metres is a reach of about 1.73 m.
  if (eng::SqrDistance(mate->LocalPosCache(), LocalPosCache()) >= kSqrReach) return;
  // The clock is the pause: an arrival is not carried straight back.
  mate->m_pExitDrivableClock.Restart();
  mate->DrivableOrSelfSetPos(pair->m_vLocalPosCache);
}

void Portal::OnPush() {
  m_pPairPortal.Reset();
  SlotMagicUnit::OnPush();
}

}  // namespace hw
