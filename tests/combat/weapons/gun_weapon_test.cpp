// Guns and bows in the hands of real roles in the sandbox: trigger pulls through button A, the
// volleys they take from the match's pools, reloads through button C, bursts, spin-up, scatter,
// the empty-magazine road and a bow's shot.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "../projectiles/projectile_fixture.h"
#include "combat/weapons/bow_weapon.h"
#include "combat/weapons/gun_weapon.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "engine/rig/recoil.h"
#include "engine/ui/graphic.h"
#include "foundation/enum_traits.h"
#include "foundation/ui/ui_manager.h"
#include "world/mounted_weapon.h"

namespace {

using hw::EItemType;

// One successful take from the pools. The projectile is only borrowed: pools hand the same object
// out again, so one pointer can stand in several entries.
struct Taken {
  hw::Projectile* projectile;
  hw::ProjectilePool pool;
  float lifetime;
  eng::Vector3 direction;
};

class GunTest : public projectile_testing::ProjectileTest {
 protected:
  GunTest() {
    // The hook wraps the one in `saved`: the real pool still hands out the projectile, and a take
    // that gives null is passed on but not recorded. It captures this, so it may run only while
    // the fixture lives.
    hw::ProjectilePools::s_hooks.take = [this](hw::ProjectilePool pool, float lifetime) {
      hw::Projectile* p = saved.take ? saved.take(pool, lifetime) : nullptr;
      if (p) taken.push_back({p, pool, lifetime, eng::vec3::zero});
      return p;
    };
    ui = hw::UIManager::Instance();
    if (!ui) ui = sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
  }
  // The gun hooks are static and outlive a test, so they are emptied here to keep one test's hooks
  // from reaching the next.
  ~GunTest() override { hw::GunWeapon::s_hooks = {}; }

  // A Soldier with an empty backpack of ten slots (one local player per test at most).
  hw::Role* Soldier(bool player = true, hw::ETeam team = hw::ETeam::TeamA, const eng::Vector3& at = eng::vec3::zero) {
    std::vector<hw::StackItem> slots;
    for (int i = 0; i < 10; ++i) slots.emplace_back(i);
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, team, at, player, &slots));
    EXPECT_NE(role, nullptr);
    return role;
  }

  // The weapon in slot 0, drawn into the hand, and `ammo` of its ammunition in slot 1; the
  // magazine holds `magazine` rounds. Whatever the role held before goes back to its pool.
  template <class G = hw::GunWeapon>
  G* Arm(hw::Role& role, EItemType weapon, int ammo, int magazine) {
    const hw::ItemInitial* record = hw::FindItemInitial(weapon);
    EXPECT_NE(record, nullptr);
    if (!record) return nullptr;
    // Tests arm the same role more than once, so the old items go and every slot is emptied first.
    // Otherwise ammunition from an earlier call would still be in the backpack when a later one
    // asks for none.
    role.UnLoadAllItem();
    for (hw::StackItem& slot : role.m_pBackPackDataList) slot.SetItemType(EItemType::None);
    role.m_pBackPackDataList[0].SetItemType(weapon);
    role.m_pBackPackDataList[0].m_iCount = 1;
    // With zero ammunition slot 1 stays at None, so the backpack truly holds nothing to reload
    // from.
    if (ammo > 0) {
      role.m_pBackPackDataList[1].SetItemType(record->m_eConsumeItemType);
      role.m_pBackPackDataList[1].m_iCount = ammo;
    }
    // The item is made from slot 0 before the switch, because SwitchItem draws what the desired
    // slot index points at, and the result is then read back as the role's active item.
    role.MakeLiveItem(role.m_pBackPackDataList[0]);
    role.m_iDesireSlotIndex = 0;
    role.SwitchItem();
    hw::Item* item = role.m_pAcitveItem.Get();
    EXPECT_NE(item, nullptr);
    G* gun = dynamic_cast<G*>(item);
    EXPECT_NE(gun, nullptr) << "the factory gives the record its weapon class";
    // Set last, so it replaces whatever count the weapon got while it was made and drawn.
    if (gun) gun->m_pCurrentData->m_iMagAmmo = magazine;
    return gun;
  }

  // Holds A for the seconds; answers the game times of the frames in which a round left the
  // magazine.
  std::vector<float> HoldA(hw::Role& role, hw::Item& gun, float seconds) {
    std::vector<float> shots;
    int last = gun.MagazineAmmo();
    const float start = hw::GameManager::m_fTime;
    // The press comes before the loop but after `last` was read, so a round that leaves on the
    // press itself is found by the first check and stamped 0.
    role.OnTouchDownA();
    while (hw::GameManager::m_fTime - start < seconds) {
      // The magazine is compared twice a frame: here for rounds that left on the press or during
      // the last step, and again below for those that OnPressedA sends. A drop of several rounds
      // between two checks counts as one entry. `last` also follows a rising count, so a reload
      // cannot hide a later shot.
      if (gun.MagazineAmmo() < last) shots.push_back(hw::GameManager::m_fTime - start);
      last = gun.MagazineAmmo();
      role.OnPressedA();
      if (gun.MagazineAmmo() < last) shots.push_back(hw::GameManager::m_fTime - start);
      last = gun.MagazineAmmo();
      sandbox->Step();
    }
    role.OnTouchUpA();
    return shots;
  }

  // The message on screen comes first and the waiting ones follow in queue order, so back() is the
  // newest. The list is empty when nothing is shown or queued.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    if (ui->m_bPopMessageShowing && ui->m_pPopMessageText) out.push_back(ui->m_pPopMessageText->text());
    for (const auto& r : ui->m_pPopMessageQueue) out.push_back(r.m_sText);
    return out;
  }

  eng::GameObject* Child(eng::GameObject& parent, const char* name) {
    eng::GameObject* o = sandbox->engine().CreateObject(name);
    o->transform().SetParent(&parent.transform(), false);
    return o;
  }

  // Takes in the order they happened. The list grows through the whole test, so a test that counts
  // one volley clears it first.
  std::vector<Taken> taken;
  hw::UIManager* ui = nullptr;
};

// The road the duel relies on: a computer-controlled Soldier holding A with an AK74 fires pooled
// bullets that hit a rival 6 m in front; C reloads from the backpack; the bullets come back to
// their pool and are reused, so the pool does not grow however long the trigger is held.
TEST_F(GunTest, AnAK74HeldOnAFiresPooledBulletsIntoARivalSixMetresAheadAndCReloadsIt) {
  hw::Role* shooter = Soldier(false);
  ASSERT_NE(shooter, nullptr);
  hw::GunWeapon* gun = Arm(*shooter, EItemType::AK74, 90, 0);
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(gun->m_bAuto);
  hw::Role* rival = SpawnRole({0.f, 0.f, 6.f}, hw::ETeam::TeamB);
  ASSERT_NE(rival, nullptr);
  // The health is far above what two bursts can take, so the rival outlives both: even sixty hits
  // of 40 would cost only 2400.
  rival->m_pCurrentData->SetHealth(100000.f);
  sandbox->Step();

  const int ammo = shooter->BackPackHaveItemTypeCount(EItemType::Ammo556);
  shooter->OnTouchDownC();
  EXPECT_GT(gun->CurrentReloadTime(), 3.f) << "the record's 3.1 s";
  // The trigger goes down while the reload is still running, so the magazine must stay at 0. The
  // 3.3 s that follow then outlast the reload.
  shooter->OnTouchDownA();
  EXPECT_EQ(gun->MagazineAmmo(), 0) << "no round while the reload runs";
  Fly(3.3f);
  EXPECT_EQ(gun->MagazineAmmo(), 30);
  EXPECT_EQ(shooter->BackPackHaveItemTypeCount(EItemType::Ammo556), ammo - 30);

  const float before = Health(*rival);
  const std::vector<float> shots = HoldA(*shooter, *gun, 1.f);
  // Bullets from the last frames may still be in the air when the trigger is released, and this
  // gives them time to arrive before health is read.
  Fly(0.2f);
  EXPECT_GE(shots.size(), 5u);
  EXPECT_EQ(gun->MagazineAmmo(), 30 - static_cast<int>(shots.size()));
  EXPECT_EQ(taken.size(), shots.size()) << "one bullet a round";
  // The bound asks for more than half the damage of all shots at 40 each: with 10 shots the rival
  // must lose more than 200 of a possible 400.
  EXPECT_LT(Health(*rival), before - 40.f * static_cast<float>(shots.size()) * 0.5f) << "most rounds hit";
  std::set<hw::Projectile*> distinct;
  for (const Taken& t : taken) {
    distinct.insert(t.projectile);
    EXPECT_EQ(t.pool, hw::ProjectilePool::Bullet);
    EXPECT_EQ(t.lifetime, 4.f);
  }
  const std::size_t pooled = distinct.size();
  EXPECT_LE(pooled, 2u) << "a bullet that hit is back in the pool before the next round";

  HoldA(*shooter, *gun, 1.f);
  // `taken` was not cleared, so it now holds both bursts. Inserting all of it again enlarges the
  // set only if the second burst used a projectile the first did not.
  for (const Taken& t : taken) distinct.insert(t.projectile);
  EXPECT_EQ(distinct.size(), pooled) << "a second burst reuses the same bullets";
}

// The first volley's delay after the press: automatic 0.016 s; semi-automatic min(scatter -
// 0.016, 0.016), so a pistol without scatter fires at the next frame's hook.
TEST_F(GunTest, APressSchedulesTheVolleyByTheGunsDelayAndTheNextFrameFiresIt) {
  struct Case {
    EItemType gun;
    bool automatic;
    float delay;
  };
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  // By the rule above, a delay of -0.016 belongs to a scatter of 0, and 0.004 to a scatter of
  // 0.02, since 0.02 - 0.016 is below 0.016. A negative delay puts the shot time in the past, so
  // the next hook finds it due at once.
  for (const Case c : {Case{EItemType::AK74, true, 0.016f}, Case{EItemType::Pistol0, false, -0.016f},
                       Case{EItemType::M1911, false, 0.004f}}) {
    hw::GunWeapon* gun = Arm(*role, c.gun, 0, 5);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->m_bAuto, c.automatic) << hw::EnumName(c.gun);
    taken.clear();
    role->OnTouchDownA();
    EXPECT_NEAR(gun->m_fPendingShotTime - hw::GameManager::m_fTime, c.delay, 1e-5f) << hw::EnumName(c.gun);
    // The round leaves the magazine on the press, while its projectile is taken only in the next
    // step. Counting rounds and counting projectiles therefore differ by a frame.
    EXPECT_EQ(gun->MagazineAmmo(), 4);
    EXPECT_TRUE(taken.empty()) << "the volley waits for the hook";
    sandbox->Step();
    EXPECT_EQ(taken.size(), 1u) << hw::EnumName(c.gun);
    role->OnTouchUpA();
  }
}

TEST_F(GunTest, HoldingAnM16FiresBurstsOfThreeWithAPause) {
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  hw::M16* gun = Arm<hw::M16>(*role, EItemType::M16, 0, 30);
  ASSERT_NE(gun, nullptr);
  const std::vector<float> shots = HoldA(*role, *gun, 1.f);
  // Seven shots are two full bursts and the first round of a third, the least that shows two
  // pauses.
  ASSERT_GE(shots.size(), 7u);
  EXPECT_EQ(shots[0], 0.f) << "the press fires";
  for (std::size_t i = 1; i < 7; ++i) {
    const float gap = shots[i] - shots[i - 1];
    // Gap i lies between shots i - 1 and i, so with bursts of three the pauses fall at i = 3 and i
    // = 6, while gaps 1, 2, 4 and 5 lie inside a burst.
    if (i % 3 == 0) EXPECT_GE(gap, hw::M16::kBurstPause) << "between bursts, shot " << i;
    else EXPECT_LT(gap, hw::M16::kBurstPause) << "within a burst, shot " << i;
  }
}

TEST_F(GunTest, AGatlingGunSpinsUpHalfASecondForThePlayerAndBarelyForOthers) {
  for (const bool player : {true, false}) {
    hw::Role* role = Soldier(player, hw::ETeam::TeamA, {player ? 0.f : 3.f, 0.f, 0.f});
    ASSERT_NE(role, nullptr);
    hw::GatlingGun* gun = Arm<hw::GatlingGun>(*role, EItemType::GatlingGun, 0, 250);
    ASSERT_NE(gun, nullptr);
    // Holding for 0.7 s leaves the player about 0.2 s of fire after the half-second spin-up,
    // enough to see a first shot.
    const std::vector<float> shots = HoldA(*role, *gun, 0.7f);
    ASSERT_FALSE(shots.empty());
    if (player) {
      // The small allowance absorbs rounding, since the shot's time is a difference of two float
      // game times.
      EXPECT_GE(shots.front(), 0.5f - 1e-4f);
      EXPECT_LT(shots.front(), 0.6f);
    } else {
      EXPECT_LT(shots.front(), 0.1f);
    }
    role->UnLoadAllItem();
  }
}

// An empty magazine: the local player reloads when the backpack holds the ammunition, else hears
// what is missing; a computer-controlled owner gets nothing.
TEST_F(GunTest, AnEmptyMagazineReloadsTheLocalPlayerOrNamesTheMissingAmmunition) {
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  hw::GunWeapon* gun = Arm(*role, EItemType::AK74, 30, 0);
  ASSERT_NE(gun, nullptr);
  role->OnTouchDownA();
  EXPECT_GT(gun->CurrentReloadTime(), 0.f) << "the pull pressed C";
  Fly(3.3f);
  EXPECT_EQ(gun->MagazineAmmo(), 30);
  role->OnTouchUpA();

  // Arming again with no ammunition empties slot 1, so this pull cannot start a reload.
  gun = Arm(*role, EItemType::AK74, 0, 0);
  ASSERT_NE(gun, nullptr);
  role->OnTouchDownA();
  EXPECT_LE(gun->CurrentReloadTime(), 0.f);
  // The ammunition's name as the item table holds it.
  EXPECT_EQ(Messages(), std::vector<std::string>{"No " + hw::FindItemInitial(EItemType::Ammo556)->m_sName});
  role->OnTouchUpA();

  // Ammunition without an item record has no name: the message says the ammunition is gone.
  hw::ItemInitial unnamed = *gun->m_pInitialData;
  // Only the copy is changed, so the shared item table keeps its ammunition type. The gun reads
  // through a pointer to this local, which must stay in scope for the pull.
  unnamed.m_eConsumeItemType = EItemType::End;
  gun->m_pInitialData = &unnamed;
  ui->m_pPopMessageQueue.clear();
  sandbox->StepSeconds(1.f);
  role->OnTouchDownA();
  // Only the newest entry is read, so an older message still on screen does not matter.
  EXPECT_EQ(Messages().back(), "Ammo Depleted");
  role->OnTouchUpA();
  role->UnLoadAllItem();

  ui->m_pPopMessageQueue.clear();
  sandbox->StepSeconds(1.f);
  // The count is taken just before the other role pulls and compared afterwards, so a message
  // still showing from the player's part does no harm.
  const std::size_t shown = Messages().size();
  hw::Role* ai = Soldier(false, hw::ETeam::TeamB, {3.f, 0.f, 0.f});
  ASSERT_NE(ai, nullptr);
  // The backpack holds 30 rounds, so it is not a lack of ammunition that keeps this role from
  // reloading.
  gun = Arm(*ai, EItemType::AK74, 30, 0);
  ASSERT_NE(gun, nullptr);
  taken.clear();
  ai->OnTouchDownA();
  EXPECT_LE(gun->CurrentReloadTime(), 0.f);
  // The largest float is the value of a gun with no volley waiting: no game time reaches it, so
  // the step below fires nothing.
  EXPECT_EQ(gun->m_fPendingShotTime, std::numeric_limits<float>::max());
  EXPECT_EQ(Messages().size(), shown);
  sandbox->Step();
  EXPECT_TRUE(taken.empty());
}

TEST_F(GunTest, AShotgunVolleyScattersEachPelletAndAZeroScatterFiresStraight) {
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  hw::GunWeapon* gun = Arm(*role, EItemType::BenelliM4, 0, 8);
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(gun->m_bAuto);
  EXPECT_TRUE(gun->m_bSingleShellLoad);
  const eng::Vector3 forward = gun->m_pBulletSpawnPoint.Get()->transform().forward();
  // Called directly, the volley skips the trigger, the delay and the magazine. No step follows
  // before the checks, so the pellets are still at the spawn point.
  gun->SpawnBullets();
  ASSERT_EQ(taken.size(), 8u) << "the record's eight pellets";
  std::set<std::pair<float, float>> directions;
  const float c = gun->m_pInitialData->m_fBulletScatter;
  for (const Taken& t : taken) {
    const eng::Vector3 d = t.projectile->m_vDirection;
    // x and y are enough to tell the pellets apart. Two with the same pair would fold into one
    // entry, so eight entries mean eight different directions.
    directions.insert({d.x, d.y});
    // The factor is just above the square root of 2, which allows the full scatter on two axes at
    // once: a scatter of 5 on both gives about 7.07, under the bound of 7.075.
    EXPECT_LE(eng::Angle(forward, d), c * 1.415f);
    EXPECT_EQ(t.projectile->transform().position(), gun->m_pBulletSpawnPoint.Get()->transform().position());
  }
  EXPECT_EQ(directions.size(), 8u) << "each pellet draws its own scatter";

  taken.clear();
  gun = Arm(*role, EItemType::AK74, 0, 1);
  ASSERT_NE(gun, nullptr);
  gun->SpawnBullets();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_LT(eng::Angle(gun->m_pBulletSpawnPoint.Get()->transform().forward(), taken[0].projectile->m_vDirection), 1e-3f);
}

TEST_F(GunTest, ABulletIsHeardFlyingByThePlayerOnlyBetweenOneAndFourMetresInFront) {
  const eng::Vector3 s(0.f, 1.f, 0.f), d(0.f, 0.f, 1.f);
  struct Case {
    eng::Vector3 player;
    bool heard;
  };
  // The shot runs along +z from the origin, so x is the player's distance from its line: 2 is
  // heard, 0.5 is too near and 5 too far. The last two keep the good offset of 2 but stand behind
  // the muzzle or only half a metre ahead of it.
  for (const Case c : {Case{{2.f, 1.f, 20.f}, true}, Case{{0.5f, 1.f, 20.f}, false}, Case{{5.f, 1.f, 20.f}, false},
                       Case{{2.f, 1.f, -20.f}, false}, Case{{2.f, 1.f, 0.5f}, false}})
    EXPECT_EQ(hw::GunWeapon::PassesByPlayer(s, d, c.player), c.heard) << c.player.x << "," << c.player.z;
}

TEST_F(GunTest, TheMuzzleLightReachesFiveMetresFromQualityFourAndLightsOnlyCharactersUpToTwo) {
  // The negative values show that the sign counts: -4 gives 3 m although 4 gives 5 m.
  for (const auto& [q, range] : {std::pair{4, 5.f}, std::pair{9, 5.f}, std::pair{3, 3.f}, std::pair{0, 3.f},
                                 std::pair{-3, 3.f}, std::pair{-4, 3.f}, std::pair{-9, 3.f}})
    EXPECT_EQ(hw::GunWeapon::MuzzleLightRange(q), range) << q;

  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  hw::GunWeapon* gun = Arm(*role, EItemType::AK74, 0, 5);
  ASSERT_NE(gun, nullptr);
  const eng::Light* light = gun->m_pMuzzleflashLight.Get();
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->enabled()) << "off until a shot";
  EXPECT_EQ(light->cullingMask, hw::StaticInfo::CharacterLayerMask) << "the default quality is 0";
  ASSERT_NE(gun->m_pRecoil.Get(), nullptr);
  EXPECT_EQ(gun->m_pRecoil.Get()->ik(), role->m_pFullBodyBipedIK.Get()) << "bound when picked up";
}

TEST_F(GunTest, ACrossbowOnHorsebackRefusesAndFiresNothing) {
  hw::Role* role = SpawnRole(eng::vec3::zero, hw::ETeam::TeamA, true);
  ASSERT_NE(role, nullptr);
  eng::GameObject* o = sandbox->engine().CreateObject("Crossbow");
  // This crossbow is built by hand and not through Arm, so its record, owner and magazine must
  // each be set before it can fire. The record is a copy, which leaves the table's AK74 with its
  // own attack.
  auto* bow = o->AddComponent<hw::Crossbow>();
  hw::ItemInitial record = *hw::FindItemInitial(EItemType::AK74);
  record.m_fAttack = 70.f;
  bow->m_pInitialData = &record;
  bow->m_pOwner = role;
  bow->m_pCurrentData->m_iMagAmmo = 1;
  EXPECT_EQ(bow->Attack(), 70.f) << "the record's attack alone";
  eng::GameObject* horse = sandbox->engine().CreateObject("Horse");
  // Any component will do as the mount here, because the refusal depends on the handle being set
  // and not on what it points at.
  role->m_pDrivable = horse->AddComponent<eng::Recoil>();
  bow->FireOnce(0.f);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot use crossbow while riding"});
  // A refusal costs nothing: the round stays in the magazine and no shot is scheduled.
  EXPECT_EQ(bow->MagazineAmmo(), 1);
  EXPECT_EQ(bow->m_fPendingShotTime, std::numeric_limits<float>::max());
  // Only the mount is removed before the same call is made again, so riding alone explains the
  // earlier refusal.
  role->m_pDrivable.Reset();
  bow->FireOnce(0.f);
  EXPECT_EQ(bow->MagazineAmmo(), 0);
  // No step lies between the call and this check, so game time has not moved and a delay of 0
  // gives exactly the current time.
  EXPECT_EQ(bow->m_fPendingShotTime, hw::GameManager::m_fTime) << "always scheduled";
}

// The local player's arrow bends from the look line toward the head-to-bow line as far as the bow
// does not point at the target; everyone else's flies at the look point.
TEST_F(GunTest, ABowsArrowBendsTowardTheHeadToBowLineForTheLocalPlayer) {
  for (const bool player : {true, false}) {
    hw::Role* role = Soldier(player, hw::ETeam::TeamA, {player ? 0.f : 3.f, 0.f, 0.f});
    ASSERT_NE(role, nullptr);
    hw::Bow* bow = Arm<hw::Bow>(*role, EItemType::Bow, 5, 0);
    ASSERT_NE(bow, nullptr);
    const eng::Vector3 a = bow->transform().position();
    const eng::Vector3 head = role->m_pHead.Get()->transform().position();
    const eng::Vector3 h = eng::Normalized(a - head);
    // These are the two ends of the bend: at 30 the target lies straight along the bow's forward,
    // at -30 straight behind it. In between the arrow would mix both lines, which this test leaves
    // out.
    for (const float along : {30.f, -30.f}) {
      taken.clear();
      role->m_vLookAtPos = a + bow->transform().forward() * along;
      // OnDamage looses the arrow directly, with no draw before it.
      bow->OnDamage();
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken[0].pool, hw::ProjectilePool::Arrow);
      EXPECT_EQ(taken[0].lifetime, 10.f);
      const eng::Vector3 d = taken[0].projectile->m_vDirection;
      const eng::Vector3 look = eng::Normalized(role->m_vLookAtPos - a);
      // Pointing at the target keeps the look line; pointing away gives the head-to-bow line.
      const eng::Vector3 expected = player && along < 0.f ? h : look;
      EXPECT_LT(eng::Distance(d, expected), 1e-4f) << "player " << player << " along " << along;
    }
    role->UnLoadAllItem();
  }
}

TEST_F(GunTest, TheDrawsEventTakesOneArrowFromTheLastSlotThatHoldsThem) {
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  hw::Bow* bow = Arm<hw::Bow>(*role, EItemType::Bow, 5, 0);
  ASSERT_NE(bow, nullptr);
  // Slot 4 gets a single arrow while slot 1 holds five, so the order of use shows: the first event
  // empties slot 4 and leaves the five alone, and the second has only slot 1 left and takes it to
  // four.
  hw::StackItem& last = role->m_pBackPackDataList[4];
  last.SetItemType(EItemType::AmmoArrow);
  last.m_iCount = 1;
  role->ReceiverAnimEvent(20);
  EXPECT_EQ(last.ItemType(), EItemType::None) << "its last arrow empties the slot";
  EXPECT_EQ(role->m_pBackPackDataList[1].m_iCount, 5);
  role->ReceiverAnimEvent(20);
  EXPECT_EQ(role->m_pBackPackDataList[1].m_iCount, 4);
  EXPECT_TRUE(bow->IsBoltWeapon());
}

// The string: three points, its middle at the string's centre until the draw shows the arrow,
// then drawn toward the hand; off with the bow put away.
TEST_F(GunTest, ABowsStringFollowsTheDrawingHandWhileTheArrowIsShown) {
  hw::Role* role = Soldier();
  ASSERT_NE(role, nullptr);
  role->m_pArrowModel = Child(*role->m_pLeftHand.Get(), "Arrow");
  // The arrow starts hidden, so that its being active later can only come from the draw.
  role->m_pArrowModel.Get()->SetActive(false);
  hw::Bow* bow = Arm<hw::Bow>(*role, EItemType::Bow, 5, 0);
  ASSERT_NE(bow, nullptr);
  // Seen in every frame, whatever the camera's visibility check found.
  const auto step = [&] {
    role->m_bIsVisable = true;
    sandbox->Step();
  };
  step();  // the body's start
  step();
  const eng::LineRenderer* string = bow->m_pStringRenderer.Get();
  ASSERT_NE(string, nullptr);
  ASSERT_EQ(string->positionCount(), 3);
  const eng::Vector3 centre = bow->m_pStringCenter.Get()->transform().position();
  EXPECT_LT(eng::Distance(string->GetPosition(1), centre), 1e-4f);

  bow->OnChargeStart();
  EXPECT_EQ(role->m_iAttackDirectionAnimator, 3);
  EXPECT_TRUE(role->m_pArrowModel.Get()->activeSelf()) << "the draw shows the arrow";
  const eng::Vector3 hand = role->m_pLeftHand.Get()->transform().position();
  // The hand's position is read once and every distance is measured to that same point. The start
  // is the resting centre, so already the first frame of the draw has to bring the string closer.
  float last = eng::Distance(centre, hand);
  for (int i = 0; i < 3; ++i) {
    step();
    const float now = eng::Distance(string->GetPosition(1), hand);
    // Strictly less in each of three frames means the string glides toward the hand; jumping there
    // at once would leave nothing to gain in the second frame.
    EXPECT_LT(now, last) << "frame " << i;
    last = now;
  }
  bow->OnDamage();
  EXPECT_FALSE(role->m_pArrowModel.Get()->activeSelf()) << "the shot hides it";
  bow->OnSwitch(false);
  EXPECT_FALSE(string->enabled());
}

TEST_F(GunTest, OnlyADeployedMountedWeaponOfTheDeployTypeCountsAsDeployed) {
  using D = hw::EMountedDeployType;
  auto* mount = sandbox->engine().CreateObject("Mount")->AddComponent<hw::MountedWeapon>();
  // The type alone is not enough: the first check fails until the deployed flag is set as well.
  mount->m_eMountedDeployType = D::Fixed;
  EXPECT_FALSE(hw::MountedWeapon::IsMountDeployed(mount, D::Fixed));
  mount->m_bIsDeployed = true;
  EXPECT_TRUE(hw::MountedWeapon::IsMountDeployed(mount, D::Fixed));
  EXPECT_TRUE(mount->IsDeployedMountedWeapon());
  EXPECT_FALSE(hw::MountedWeapon::IsMountDeployed(mount, D::Equip));
  EXPECT_FALSE(hw::MountedWeapon::IsMountDeployed(nullptr, D::Fixed));
  auto* gun = sandbox->engine().CreateObject("Gun")->AddComponent<hw::GunWeapon>();
  // A gun that is not a mounted weapon is refused even for None, just as null is, so callers may
  // pass whatever item is in hand.
  EXPECT_FALSE(hw::MountedWeapon::IsMountDeployed(gun, D::None));
}

}  // namespace
