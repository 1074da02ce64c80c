// Thrown blades and grenades in a soldier's hand: the throw from the stack, the flight by real line
// casts, the impact table by layer, sticking into bones and shields and leaving with them, the
// fall limit, the refill of the same slot, and a grenade's fuse, blast and refill.
#include "combat/weapons/throw_item.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../projectiles/projectile_fixture.h"
#include "combat/projectiles/explosion.h"
#include "combat/weapons/grenade.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "match/match.h"

namespace {

using namespace hw;
using projectile_testing::ProjectileTest;

// The tests share one thrower and its backpack slot 0. Throw drives a held item up to the moment
// of release, HitOn then skips the flight by feeding a hit of the test's choice, and the two
// predicates read the state left behind.
class ThrowTest : public ProjectileTest {
 protected:
  ThrowTest() {
    thrower = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  // A live item of the type drawn from slot 0 holding `count`, thrown toward the look-at point.
  template <class T = ThrowItem>
  T* Throw(EItemType type, const eng::Vector3& lookAt, int count = 5) {
    // The item keeps a pointer to this slot, so the slot must hold the type and count before Init.
    // The item is put straight into the hand without a draw, and the look-at point is set before
    // OnDamage because the throw takes its direction from it.
    StackItem& slot = Slot0(type, count);
    Item* item = TakeItemFromPool(type);
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->Init(GameUtil::NextUniqueId(), type, thrower, &slot);
    thrower->m_pAcitveItem = item;
    item->OnSwitch(true);
    thrower->m_vLookAtPos = lookAt;
    item->OnDamage();
    auto* t = dynamic_cast<T*>(item);
    // A failed check here does not stop the test, since ASSERT cannot be used in a function that
    // returns a value. Callers therefore assert that the result is not null.
    EXPECT_NE(t, nullptr) << "the factory gives the record its class";
    return t;
  }
  // The count applies only when the slot changes type or has run out. After a throw from a stack
  // of 3, a second call for the same type with count 5 returns the slot still holding 2.
  StackItem& Slot0(EItemType type, int count) {
    StackItem& slot = thrower->m_pBackPackDataList.at(0);
    if (slot.m_eItemType != type || slot.m_iCount <= 0) {
      slot.SetItemType(type);
      slot.m_iCount = count;
    }
    return slot;
  }
  // Writes the hit that a line cast would have found and runs the impact at once, so one collider
  // can be tested without aiming or waiting for a flight.
  static void HitOn(ThrowItem& t, eng::Collider* c) {
    t.m_vRaycastHit.colliderHandle = c;
    t.m_vRaycastHit.point = c->transform().position();
    t.OnImpact();
  }
  bool Damaging(const Unit& u) const { return sandbox->match().m_pAllDamageUnitHashSet.Contains(eng::Handle<Unit>(&u)); }
  // Both flags are needed: a blade in flight is active with its hits not ended, while one that
  // ended its throw is no longer active.
  static bool Stuck(const ThrowItem& t) { return t.m_bActiveGo && t.m_bHitsEnded; }
  // The helpers read this at the time of the call, so a test may replace it with another role and
  // throw from that one.
  Role* thrower = nullptr;
};

TEST_F(ThrowTest, AThrowTakesOneFromTheStackJoinsTheDamagingUnitsAndFliesItsOwnPath) {
  ThrowItem* axe = Throw(EItemType::ThrowingAxe, {0.f, 1.f, 50.f}, 3);
  ASSERT_NE(axe, nullptr);
  EXPECT_TRUE(axe->m_bThrown);
  EXPECT_EQ(thrower->m_pBackPackDataList[0].m_iCount, 2);
  EXPECT_EQ(thrower->m_pAcitveItem.Get(), nullptr) << "it left the hand";
  EXPECT_EQ(axe->m_pPreOwner.Get(), thrower);
  EXPECT_TRUE(Damaging(*axe));
  EXPECT_NEAR(axe->m_fCollectTime - GameManager::m_fTime, 8.f, 1e-3f);
  // Taken after the throw and before the step, so the distance below covers exactly one frame of
  // flight.
  const eng::Vector3 start = axe->m_vFlightPosition;
  sandbox->Step();
  const float step = eng::Distance(axe->m_vFlightPosition, start);
  EXPECT_NEAR(step, axe->m_pInitialData->m_fBoltFlySpeed * sandbox->engine().frameDelta(), 1e-3f);
  EXPECT_GT(axe->m_vFlightPosition.z, start.z) << "toward the look-at point";
  EXPECT_NEAR(eng::Dot(axe->transform().forward(), eng::Normalized(axe->m_vDirection)), 1.f, 1e-4f);
  // The blade's attack is the sum of its record's attack and the thrower's current attack.
  EXPECT_FLOAT_EQ(axe->Attack(), axe->m_pInitialData->m_fAttack + thrower->m_pCurrentData->m_fAttack);
}

TEST_F(ThrowTest, AReloadLeavesOneInHandThoughTheBladesRecordHasNoMagazine) {
  // A precondition of the test: with a record value of 0, the 1 expected below cannot have come
  // from the record.
  ASSERT_EQ(FindItemInitial(EItemType::ThrowingAxe)->m_iMagAmmo, 0);
  for (const EItemType type : {EItemType::ThrowingAxe, EItemType::Grenade}) {
    SCOPED_TRACE(static_cast<int>(type));
    StackItem& slot = Slot0(type, 3);
    Item* item = TakeItemFromPool(type);
    ASSERT_NE(item, nullptr);
    item->Init(GameUtil::NextUniqueId(), type, thrower, &slot);
    EXPECT_EQ(item->MagazineAmmo(), 1);
    thrower->ReloadFromBackPack(*item, true);
    EXPECT_EQ(item->MagazineAmmo(), 1) << "a computer thrower would stand pressing reload with none";
    // Puts the item away before the next type. Slot0 then sees a different type in the slot and
    // fills it with 3 again.
    item->CollectInBackPack();
  }
}

TEST_F(ThrowTest, ABladeDroppedByItsHolderIsCollectedAsAnyDroppedItem) {
  StackItem& slot = Slot0(EItemType::ThrowingAxe, 1);
  Item* axe = TakeItemFromPool(EItemType::ThrowingAxe);
  ASSERT_NE(axe, nullptr);
  axe->Init(GameUtil::NextUniqueId(), EItemType::ThrowingAxe, thrower, &slot);
  thrower->m_pAcitveItem = axe;
  axe->OnSwitch(true);
  // Visibility is set by hand because this case is about a holder who is seen; the item must then
  // stay active after SetToInactive.
  thrower->m_bIsVisable = true;
  axe->SetToInactive();  // its holder died in sight: it falls where it was
  ASSERT_TRUE(axe->m_bActiveGo);
  // Half a second over the limit, so the result does not depend on which frame the limit falls in.
  sandbox->StepSeconds(StaticInfo::ItemDestoryTime + 0.5f);
  EXPECT_FALSE(axe->m_bActiveGo) << "it does not lie in the world for ever";
}

TEST_F(ThrowTest, ThePlayersThrowBlendsTheLookAtDirectionTowardTheHeadAim) {
  for (const bool player : {true, false}) {
    SCOPED_TRACE(player);
    // Each pass throws from a new role with a fresh backpack, and the two stand 10 m apart so that
    // they do not overlap.
    thrower = SpawnRole({0.f, 0.f, player ? -40.f : -50.f}, ETeam::TeamA, player);
    ASSERT_NE(thrower, nullptr);
    eng::GameObject* head = thrower->m_pHeadAim.Get();
    ASSERT_NE(head, nullptr);
    sandbox->Step();
    head->transform().SetRotation(eng::Euler(0.f, 90.f, 0.f));  // the head looks along +x
    const eng::Vector3 forward = thrower->ForwardCache();
    ASSERT_LT(eng::Distance(forward, eng::Vector3(0.f, 0.f, 1.f)), 1e-3f);
    // The point is 1000 m away so that the hand's offset from the body hardly tilts the direction:
    // half a metre of offset gives about 0.0005, well inside the tolerance of 0.002.
    ThrowItem* axe = Throw(EItemType::ThrowingAxe, thrower->transform().position() + eng::Vector3(0.f, 1.f, 1000.f));
    ASSERT_NE(axe, nullptr);
    // d is (almost) +z; g = clamp01(dot(h, forward) + 0.4) = 0.4, so h + (d - h) x 0.4.
    const eng::Vector3 want = player ? eng::Normalized(eng::Vector3(0.6f, 0.f, 0.4f)) : eng::Vector3(0.f, 0.f, 1.f);
    // For the player h = (1, 0, 0) and d = (0, 0, 1), which blend to (0.6, 0, 0.4), or about
    // (0.83, 0, 0.55) at unit length. The other thrower ignores its head and keeps d.
    EXPECT_LT(eng::Distance(axe->m_vDirection, want), 2e-3f);
    axe->Collect();
  }
}

TEST_F(ThrowTest, EachLayerSticksPassesOrEndsTheThrow) {
  Role* rival = SpawnRole({20.f, 0.f, 10.f}, ETeam::TeamB);
  Role* mate = SpawnRole({-20.f, 0.f, 10.f}, ETeam::TeamA);
  // The shield has a bearer of its own, so hits on it cannot change the health or the stuck blades
  // counted on the rival.
  Role* holder = SpawnRole({25.f, 0.f, 10.f}, ETeam::TeamB);
  Shield* shield = WearShield(*holder);
  ASSERT_NE(shield, nullptr);
  const LayerRow row = LayerBoxes(ETeam::TeamA);
  eng::GameObject *friendly = row.friendly, *enemy = row.enemy, *car = row.car, *hill = row.hill;
  auto* vehicle = row.vehicle;
  sandbox->Step();
  // FliesOn means active with hits not ended, Ends means no longer active, and Sticks means active
  // with hits ended.
  enum class Then { FliesOn, Ends, Sticks };
  auto col = [](eng::GameObject* o) { return o->GetComponent<eng::Collider>(); };
  struct Case {
    const char* name;
    EItemType blade;
    eng::Collider* collider;
    Then then;
  };
  // Rows share one world and their effects add up. The totals after the loop count on exactly one
  // row hitting the rival's body and one hitting the vehicle, so an extra row for either changes
  // them.
  const Case cases[] = {
      {"a friendly block", EItemType::ThrowingAxe, col(friendly), Then::FliesOn},
      {"an enemy block", EItemType::ThrowingAxe, col(enemy), Then::Ends},
      {"a rival's shield, axe", EItemType::ThrowingAxe, shield->m_pCollider.Get(), Then::Sticks},
      {"a rival's shield, javelin", EItemType::Javelin, shield->m_pCollider.Get(), Then::Sticks},
      {"a mate", EItemType::ThrowingAxe, ColliderOn(*mate, SpineMask()), Then::Sticks},
      {"a rival", EItemType::ThrowingAxe, ColliderOn(*rival, SpineMask()), Then::Sticks},
      {"its own thrower", EItemType::ThrowingAxe, ColliderOn(*thrower, SpineMask()), Then::FliesOn},
      {"a vehicle", EItemType::ThrowingAxe, col(car), Then::Ends},
      {"the ground", EItemType::ThrowingAxe, col(hill), Then::Sticks},
  };
  const float mateBefore = Health(*mate), rivalBefore = Health(*rival);
  float shieldTaken[2] = {0.f, 0.f};
  float attacks[2] = {0.f, 0.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.collider, nullptr);
    ThrowItem* t = Throw(c.blade, {0.f, 1.f, 50.f});
    ASSERT_NE(t, nullptr);
    // Read anew for each row, because the second blade meets a shield already worn down by the
    // first.
    const float before = shield->m_pCurrentData->m_fHealth;
    HitOn(*t, c.collider);
    EXPECT_EQ(t->m_bActiveGo, c.then != Then::Ends);
    if (t->m_bActiveGo) {
      EXPECT_EQ(t->m_bHitsEnded, c.then == Then::Sticks);
    }
    EXPECT_EQ(Damaging(*t), c.then == Then::FliesOn) << "a stuck or ended throw leaves the damaging units";
    if (c.collider == shield->m_pCollider.Get()) {
      // Index 0 holds the axe's figures and index 1 the javelin's.
      const int i = c.blade == EItemType::ThrowingAxe ? 0 : 1;
      shieldTaken[i] = before - shield->m_pCurrentData->m_fHealth;
      attacks[i] = t->Attack();
      EXPECT_EQ(t->transform().parent(), &shield->transform());
    }
    // A blade that passed through is still in flight and among the damaging units, so it is taken
    // out before the next row.
    if (c.then == Then::FliesOn) t->Collect();
  }
  EXPECT_FLOAT_EQ(shieldTaken[0], attacks[0] * 4.5f) << "an axe deals four and a half times its attack";
  EXPECT_FLOAT_EQ(shieldTaken[1], attacks[1]) << "another blade its attack";
  // One axe and one javelin: the shield keeps both blades that stuck in it.
  EXPECT_EQ(shield->m_pArrowList.size(), 2u);
  EXPECT_LT(Health(*mate), mateBefore) << "blades hurt mates";
  EXPECT_LT(Health(*rival), rivalBefore);
  EXPECT_EQ(rival->m_pArrowList.size(), 1u);
  // A vehicle takes a fifth of the attack. The figure recorded at the shield serves here because
  // the same blade type and thrower were used.
  EXPECT_FLOAT_EQ(vehicle->taken, attacks[0] * 0.2f);
}

TEST_F(ThrowTest, AThrowFliesIntoABoneRidesItAndLeavesWithItsHost) {
  Role* rival = SpawnRole({0.f, 0.f, 6.f}, ETeam::TeamB);
  sandbox->Step();
  const eng::Vector3 spine = SpineOf(*rival);
  const float before = Health(*rival);
  ThrowItem* axe = Throw(EItemType::ThrowingAxe, spine);
  ASSERT_NE(axe, nullptr);
  // Height and direction are pinned to a level line through the spine, so the cast meets that bone
  // whatever height the hand released the blade at.
  axe->m_vFlightPosition.y = spine.y;
  axe->m_vDirection = {0.f, 0.f, 1.f};
  Fly(0.6f);
  ASSERT_TRUE(Stuck(*axe));
  eng::Transform* bone = axe->transform().parent();
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(&bone->root(), &rival->transform()) << "parented to a bone of the rival";
  EXPECT_NE(bone->gameObject().GetComponent<eng::Collider>(), nullptr);
  EXPECT_FALSE(axe->enabled()) << "its own step is off";
  EXPECT_LT(Health(*rival), before);
  // Moving the host by 3 m must leave this offset as it was, which shows that the blade is carried
  // by its parent and not by its own step.
  const eng::Vector3 offset = axe->transform().position() - rival->transform().position();
  rival->transform().SetPosition(rival->transform().position() + eng::Vector3(3.f, 0.f, 0.f));
  EXPECT_LT(eng::Magnitude(axe->transform().position() - rival->transform().position() - offset), 1e-4f);
  // Nine seconds is past the 8 s collect time set at the throw, so only the host can be keeping
  // the blade in the world.
  Fly(9.f);
  EXPECT_TRUE(axe->m_bActiveGo) << "its collect time waits for its host";
  rival->Collect();
  EXPECT_FALSE(axe->m_bActiveGo) << "returned with its host";
  EXPECT_EQ(axe->transform().parent(), nullptr);
  EXPECT_FALSE(axe->m_bThrown);
  EXPECT_FALSE(sandbox->match().m_pAllNoOwnerItemHashSet.Contains(eng::Handle<Item>(axe)))
      << "a pooled blade is no loose item";
}

TEST_F(ThrowTest, AThrowLostBelowMinusHundredIsCollectedAndOneOnTheGroundLiesUntilEightSeconds) {
  ThrowItem* lost = Throw(EItemType::ThrowingAxe, {0.f, 1.f, 50.f});
  ASSERT_NE(lost, nullptr);
  // Starting 1 m above the limit leaves the blade active after one step; the next 0.2 s take it
  // past -100.
  lost->m_vFlightPosition = {150.f, -99.f, 0.f};  // off the ground's edge
  lost->m_vDirection = {0.f, -1.f, 0.f};
  sandbox->Step();
  EXPECT_TRUE(lost->m_bActiveGo);
  Fly(0.2f);
  EXPECT_FALSE(lost->m_bActiveGo) << "below -100";
  EXPECT_FALSE(Damaging(*lost));

  ThrowItem* grounded = Throw(EItemType::ThrowingAxe, {0.f, 0.f, 4.f});
  ASSERT_NE(grounded, nullptr);
  Fly(1.f);
  ASSERT_TRUE(Stuck(*grounded));
  EXPECT_NEAR(grounded->transform().position().y, 0.f, 0.55f);
  // The total is now 7.5 s since the throw, just short of the 8 s collect time; the next second
  // takes it to 8.5 s.
  Fly(6.5f);
  EXPECT_TRUE(grounded->m_bActiveGo);
  Fly(1.f);
  EXPECT_FALSE(grounded->m_bActiveGo) << "collected at its collect time";
}

TEST_F(ThrowTest, TheHandIsRefilledFromTheSameSlotAfterTheThrowsPause) {
  struct Case {
    EItemType type;
    float pause;
  };
  for (const Case& c : {Case{EItemType::ThrowingAxe, 1.4f}, Case{EItemType::Grenade, 0.8f}}) {
    SCOPED_TRACE(c.pause);
    // Cleared first, so that a later 0 can only come from the refill and not from an earlier pass.
    thrower->m_iDesireSlotIndex = Character::kNoWantedSlot;
    Item* item = Throw<Item>(c.type, {0.f, 1.f, 30.f}, 3);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(thrower->m_pReloadSlotActionClock.IsRunning());
    EXPECT_NEAR(thrower->m_pReloadSlotActionClock.Remaining(), c.pause, 1e-3f);
    // Stops 0.1 s before the pause ends, and the next wait ends 0.1 s after it: 1.3 s and 1.5 s
    // for the axe.
    sandbox->StepSeconds(c.pause - 0.1f);
    EXPECT_NE(thrower->m_iDesireSlotIndex, 0);
    sandbox->StepSeconds(0.2f);
    EXPECT_FALSE(thrower->m_pReloadSlotActionClock.IsRunning());
    // The end of the pause only asks for the slot; the stack still holds the 2 left by the throw.
    EXPECT_EQ(thrower->m_pBackPackDataList[0].m_iCount, 2);
    sandbox->StepSeconds(2.f);
    Item* drawn = thrower->m_pAcitveItem.Get();
    ASSERT_NE(drawn, nullptr) << "slot 0 was drawn again";
    EXPECT_EQ(drawn->m_pStackItem, &thrower->m_pBackPackDataList[0]);
    // The hand is emptied before the item goes back, so the next pass starts with nothing held.
    thrower->m_pAcitveItem.Reset();
    drawn->CollectInBackPack();
    sandbox->StepSeconds(4.f);  // the grenade goes off far away
  }
}

TEST_F(ThrowTest, AGrenadeGoesOffAtItsFuseWithItsRadiusAndGradeAndCannotBeTakenWhileArmed) {
  Role* near = SpawnRole({0.f, 0.f, 8.f}, ETeam::TeamB);
  Role* far = SpawnRole({7.f, 0.f, 8.f}, ETeam::TeamB);
  sandbox->Step();
  Grenade* g = Throw<Grenade>(EItemType::Grenade_Blue, {0.f, 0.f, 8.f});
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_eAmmoPenetrationGrade, EGrade::Blue);
  // An armed grenade sits on the obstacle layer and returns to the item layer once it has gone
  // off, as checked below.
  EXPECT_EQ(g->gameObject().layer(), StaticInfo::ObstacleLayer);
  EXPECT_TRUE(g->m_bThrown);
  EXPECT_FALSE(g->LiesLoose());
  EXPECT_FALSE(sandbox->match().m_pAllNoOwnerItemHashSet.Contains(eng::Handle<Item>(g)));
  EXPECT_TRUE(Damaging(*g));
  // The refill would draw this very object again from its pool once it is back.
  thrower->m_pReloadSlotActionClock.Clear();
  // For a grenade the record's m_fFrequency is the fuse in seconds.
  const float fuse = g->m_pInitialData->m_fFrequency;
  ASSERT_GT(fuse, 0.f);
  // Pin the grenade beside the near rival so the blast's reach decides alone.
  const float nearBefore = Health(*near), farBefore = Health(*far);
  g->SetIsKinematicRigidbody(true);
  // From here the near rival stands about 1.1 m away and the far one about 7.1 m, on either side
  // of the 5 m reach.
  g->transform().SetPosition({0.f, 0.5f, 7.f});
  sandbox->StepSeconds(fuse - 0.1f);
  EXPECT_TRUE(g->m_bActiveGo) << "not before its fuse";
  EXPECT_EQ(Health(*near), nearBefore);
  sandbox->StepSeconds(0.2f);
  EXPECT_FALSE(g->m_bActiveGo) << "back in its pool";
  EXPECT_FALSE(Damaging(*g));
  EXPECT_EQ(g->gameObject().layer(), StaticInfo::ItemLayer);
  EXPECT_LT(Health(*near), nearBefore) << "within 5 m";
  EXPECT_EQ(Health(*far), farBefore) << "beyond 5 m";
  const float after = Health(*near);
  sandbox->StepSeconds(3.f);
  EXPECT_EQ(Health(*near), after) << "one blast only";
}

}  // namespace

namespace {
TEST_F(ThrowTest, ThroughButtonAAGrenadeLeavesTheHandWithItsForceAndGoesOffAwayFromTheThrower) {
  StackItem& slot = Slot0(EItemType::Grenade, 3);
  auto* g = dynamic_cast<Grenade*>(TakeItemFromPool(EItemType::Grenade));
  ASSERT_NE(g, nullptr);
  g->Init(GameUtil::NextUniqueId(), EItemType::Grenade, thrower, &slot);
  thrower->m_pAcitveItem = g;
  g->OnSwitch(true);
  thrower->m_vLookAtPos = {0.f, 0.f, 15.f};
  thrower->OnTouchDownA();
  // A step between press and release puts them in different frames.
  sandbox->Step();
  thrower->OnTouchUpA();
  float farthest = 0.f;
  while (!g->m_bThrown && GameManager::m_fTime < 2.f) sandbox->Step();
  // The wait above also ends at game time 2, so a throw that never comes fails here instead of
  // looping for ever.
  ASSERT_TRUE(g->m_bThrown) << "the attack's damage event threw it";
  EXPECT_FALSE(g->IsKinematicRigidbody()) << "the physics engine carries it";
  const float thrownAt = GameManager::m_fTime;
  // The flag is tested before each measurement, so the position of a grenade already back in its
  // pool never counts. The 2 s bound ends the loop if the fuse does not.
  while (g->m_bThrown && GameManager::m_fTime < thrownAt + 2.f) {
    farthest = std::max(farthest, eng::Distance(g->transform().position(), thrower->transform().position()));
    sandbox->Step();
  }
  EXPECT_FALSE(g->m_bThrown) << "its fuse ran out";
  EXPECT_GT(farthest, 8.f) << "it flew well away from the thrower";
  EXPECT_EQ(thrower->m_pBackPackDataList[0].m_iCount, 2);
}
}  // namespace
