// Integrated guns on a hand-made body: the spawn points each body part carries, volleys from every
// point, the silent empty weapon and the full magazine of a fresh one.
#include "combat/weapons/integrated_weapon.h"

#include <vector>

#include "combat/projectiles/projectile.h"
#include "data/item_initial.h"
#include "engine/rig/ik.h"
#include "foundation/game_util_ids.h"
#include "melee_fixture.h"

namespace {

using namespace hw;
using melee_testing::MeleeTest;

// Counts presses of C in place of the role's own handling, so a reload request can be seen while
// the magazine stays as the test set it.
struct ReloadCountingRole : Role {
  int reloads = 0;
  void OnTouchDownC() override { ++reloads; }
};

class IntegratedTest : public MeleeTest {
 protected:
  IntegratedTest() : saved(ProjectilePools::s_hooks) {
    // Recording wraps the earlier hook, so projectiles still come from the real pool and a failed
    // take leaves no entry.
    ProjectilePools::s_hooks.take = [this](ProjectilePool pool, float lifetime) {
      Projectile* p = saved.take ? saved.take(pool, lifetime) : nullptr;
      if (p) taken.push_back(p);
      return p;
    };
  }
  // The wrapper captures this fixture, so the earlier hooks must be back before it is destroyed.
  ~IntegratedTest() override { ProjectilePools::s_hooks = saved; }

  // A body with the full-body solver's head and feet, a chain of two links and an "other" slot.
  ReloadCountingRole* Body(bool player) {
    auto* r = MakeRole<ReloadCountingRole>(player);
    r->m_eTeam = ETeam::TeamA;
    r->m_pCurrentData = std::make_shared<CharacterData>();
    r->m_pCurrentData->SetHealth(100.f);
    auto* ik = r->gameObject().AddComponent<eng::FullBodyIK>();
    ik->head = Child("IKHead", r->gameObject());
    ik->leftFoot = Child("IKLeftFoot", r->gameObject());
    ik->rightFoot = Child("IKRightFoot", r->gameObject());
    r->m_pFullBodyBipedIK = ik;
    r->m_pOtherSlot = Child("Other", r->gameObject());
    r->m_pChainSlot = {Child("Link0", r->gameObject()), Child("Link1", r->gameObject())};
    float x = 0.f;
    // Each part gets its own x so that positions can tell them apart: right hand 1, left hand 2,
    // head 3 and mouth 4, all at height 1.
    for (eng::GameObject* o : {r->m_pRightHand.Get(), r->m_pLeftHand.Get(), ik->head.Get(), r->m_pMouthSlot.Get()})
      o->transform().SetLocalPosition({x += 1.f, 1.f, 0.f});
    return r;
  }
  // An integrated gun with the AK74's record and `points` spawn points, in the body's hand.
  IntegratedWeapon* Arm(Role& r, EBodyPart part, int points) {
    eng::GameObject* o = sandbox->engine().CreateObject("Cannon");
    auto* w = o->AddComponent<IntegratedWeapon>();
    w->m_eBodyPart = part;
    // The points must exist before OnSwitch(true), which moves them from the weapon onto the body
    // part.
    for (int i = 0; i < points; ++i) w->m_pBulletSpawnPointArray.push_back(Child("Spawn", *o));
    StackItem& slot = r.m_pBackPackDataList[0];
    slot.SetItemType(EItemType::AK74);
    slot.m_iCount = 1;
    w->Init(GameUtil::NextUniqueId(), EItemType::AK74, &r, &slot);
    r.m_pAcitveItem = w;
    w->OnSwitch(true);
    return w;
  }
  static const eng::Transform* ParentOf(const eng::Handle<eng::GameObject>& h) { return h->transform().parent(); }

  ProjectilePoolHooks saved;
  std::vector<Projectile*> taken;
};

TEST_F(IntegratedTest, EachBodyPartCarriesItsSpawnPointsInTheTablesOrder) {
  ReloadCountingRole* r = Body(false);
  const eng::FullBodyIK& ik = *r->m_pFullBodyBipedIK.Get();
  using B = EBodyPart;
  using H = eng::Handle<eng::GameObject>;
  struct Row {
    B part;
    std::vector<H> origins;
  };
  // The order inside a row matters, because spawn point i goes to origin i: with both hands and
  // the head, the head comes first. An empty row leaves every point on the weapon, and None falls
  // back to the hip.
  const std::vector<Row> rows = {
      {B::RightHand, {r->m_pRightHand}},
      {B::LeftHand, {r->m_pLeftHand}},
      {B::RightFoot, {ik.rightFoot}},
      {B::LeftFoot, {ik.leftFoot}},
      {B::RightFootLeftFoot, {ik.rightFoot, ik.leftFoot}},
      {B::RightHandLeftHand, {r->m_pRightHand, r->m_pLeftHand}},
      {B::Head, {ik.head}},
      {B::RightHandLeftHandHead, {ik.head, r->m_pRightHand, r->m_pLeftHand}},
      {B::RightHandLeftHandMouth, {r->m_pMouthSlot, r->m_pRightHand, r->m_pLeftHand}},
      {B::Tail, {r->m_pTailSlot}},
      {B::Mouth, {r->m_pMouthSlot}},
      {B::Other, {r->m_pOtherSlot}},
      {B::Chain, r->m_pChainSlot},
      {B::RightHandLeftRightFootLeftFoot, {r->m_pRightHand, r->m_pLeftHand, ik.rightFoot, ik.leftFoot}},
      {B::LeftItem, {}},
      {B::LeftDualItem, {}},
      {B::None, {r->m_pHip}},
      {B::Hip, {r->m_pHip}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.part));
    // Four points match the longest row, so each origin gets one, and shorter rows also show what
    // happens to the points left over.
    IntegratedWeapon* w = Arm(*r, row.part, 4);
    EXPECT_EQ(w->m_pCastStartList, row.origins);
    for (std::size_t i = 0; i < 4; ++i) {
      // For the head's single origin, point 0 hangs on the head while points 1 to 3 keep the
      // weapon as their parent.
      const eng::Transform* want = i < row.origins.size() ? &row.origins[i]->transform() : &w->transform();
      EXPECT_EQ(ParentOf(w->m_pBulletSpawnPointArray[i]), want) << i;
      if (i < row.origins.size()) {
        // The parent alone would not show this: the point must also sit at the origin and not keep
        // its old offset.
        EXPECT_LT(eng::Distance(w->m_pBulletSpawnPointArray[i]->transform().position(), row.origins[i]->transform().position()),
                  1e-5f);
      }
    }
    w->OnSwitch(false);
    for (const H& point : w->m_pBulletSpawnPointArray) EXPECT_EQ(ParentOf(point), &w->transform()) << "back on the weapon";
    r->m_pAcitveItem.Reset();
  }
}

TEST_F(IntegratedTest, EveryPullSendsAVolleyFromEachSpawnPoint) {
  struct Case {
    EBodyPart part;
    int points;
  };
  // The first case has an origin for each of its points. The second has three points for one
  // origin, so two of them must fire from the weapon itself.
  for (const Case& c : {Case{EBodyPart::RightHandLeftHand, 2}, Case{EBodyPart::Head, 3}}) {
    SCOPED_TRACE(c.points);
    ReloadCountingRole* r = Body(false);
    IntegratedWeapon* w = Arm(*r, c.part, c.points);
    const int perPoint = w->m_pInitialData->m_iBulletCount;
    ASSERT_GT(perPoint, 0);
    const int before = w->MagazineAmmo();
    taken.clear();
    w->OnChargeStart();
    EXPECT_TRUE(taken.empty()) << "the volley leaves a moment after the pull";
    sandbox->StepSeconds(0.1f);
    // Every point sends the record's full bullet count, including those without a place on the
    // body, yet the whole volley costs a single round.
    ASSERT_EQ(static_cast<int>(taken.size()), c.points * perPoint);
    EXPECT_EQ(w->MagazineAmmo(), before - 1) << "one round per pull";
    // A volley now: each point's projectiles start where the point is.
    taken.clear();
    // Nothing steps between this call and the comparison, so the projectiles have not yet moved
    // from where they were placed.
    w->SpawnBullets();
    ASSERT_EQ(static_cast<int>(taken.size()), c.points * perPoint);
    for (int i = 0; i < c.points; ++i) {
      const eng::Vector3 at = w->m_pBulletSpawnPointArray[static_cast<std::size_t>(i)]->transform().position();
      // The volley finishes one point before it starts the next, so projectile k of point i is
      // entry i * perPoint + k: with 2 per point, point 1 owns entries 2 and 3.
      for (int k = 0; k < perPoint; ++k)
        EXPECT_LT(eng::Distance(taken[static_cast<std::size_t>(i * perPoint + k)]->m_vFlightPosition, at), 1e-4f) << i;
    }
    if (c.part == EBodyPart::Head) {
      EXPECT_EQ(ParentOf(w->m_pBulletSpawnPointArray[0]), &r->m_pFullBodyBipedIK->head->transform());
      EXPECT_EQ(ParentOf(w->m_pBulletSpawnPointArray[1]), &w->transform()) << "only the first point goes to the head";
      EXPECT_EQ(ParentOf(w->m_pBulletSpawnPointArray[2]), &w->transform());
    }
  }
}

TEST_F(IntegratedTest, AFreshWeaponIsFullAndAnEmptyOneFiresNothingAndSaysNothing) {
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player);
    ReloadCountingRole* r = Body(player);
    IntegratedWeapon* w = Arm(*r, EBodyPart::RightHand, 1);
    // Arm never sets the magazine here, so the full count comes from the weapon's own setup.
    EXPECT_EQ(w->MagazineAmmo(), w->m_pInitialData->m_iMagAmmo) << "a fresh weapon starts full";
    EXPECT_EQ(w->m_eAmmoPenetrationGrade, w->m_pInitialData->m_eGrade);
    w->SetMagazineAmmo(0);
    taken.clear();
    w->OnChargeStart();
    // The same wait is long enough for a loaded weapon's volley to leave, so an empty list means
    // that no shot was scheduled.
    sandbox->StepSeconds(0.1f);
    EXPECT_TRUE(taken.empty());
    EXPECT_TRUE(Messages().empty()) << "no message names missing ammunition";
    // The owner's C handler only counts, so the player's single press shows that the empty pull
    // asked for a reload just once.
    EXPECT_EQ(r->reloads, player ? 1 : 0) << "the player's owner reloads, others stay silent";
    r->m_pAcitveItem.Reset();
  }
}

}  // namespace
