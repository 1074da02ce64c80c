// The world registry in the sandbox's match: usable lists, the role caches, the generic family,
// range fills, cached forms and geometry.
#include "match/match_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/character.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "platform/sandbox_fixture.h"
#include "world/mounted_weapon.h"
#include "world/vehicle.h"

namespace {

using hw::Character;
using hw::ECharacterType;
using hw::ETeam;
using hw::HandleList;
using hw::MatchBase;
using hw::Unit;

// The answer caches a role keeps, under the role's names.
struct RoleCaches {
  // The match queries read and write these handles by name, so the names must stay equal to those
  // a role uses.
  eng::Handle<Character> m_pNearestMateCharacter, m_pNearestRivalCharacter, m_pFarthestMateCharacter,
      m_pFarthestRivalCharacter, m_pLookAtMateCharacter, m_pLookAtRivalCharacter, m_pOtherMateLookAtCharacter,
      m_pOtherRivalLookAtCharacter;
  eng::Handle<Unit> m_pNearestMateFlag, m_pNearestRivalFlag;
};

class RegistryTest : public sandbox_testing::SandboxFixture {
 protected:
  hw::SandboxMatch& match() { return sandbox->match(); }
  // One character type for every team keeps might and full health equal, so that team, place and
  // list order alone tell the characters apart.
  Character* Spawn(ETeam team, float x, float z) {
    Character* c = sandbox->Spawn(ECharacterType::KnightTeamA, team, {x, 0.f, z});
    EXPECT_NE(c, nullptr);
    return c;
  }
  // A plain unit standing at the point (its position cached at once).
  template <class T = Unit>
  T* Place(float x, float z) {
    eng::GameObject* o = sandbox->engine().CreateObject("Unit");
    o->transform().SetPosition({x, 0.f, z});
    T* u = o->AddComponent<T>();
    // Stores the position right away, so the quiet queries, which trust the stored one, work
    // without a step.
    u->LocalPosCache();
    return u;
  }
  // Keeps the list's order, so comparing the result checks the order as well as the members.
  static std::vector<Character*> Resolve(const HandleList<Character>& list) {
    std::vector<Character*> out;
    for (const auto& h : list) out.push_back(h.Get());
    return out;
  }
};

TEST_F(RegistryTest, UsableListsFollowTeamKeyOrderAndLeaveOutTheInvisible) {
  Character* a1 = Spawn(ETeam::TeamA, 0.f, 1.f);
  Character* b1 = Spawn(ETeam::TeamB, 0.f, 2.f);
  Character* n1 = Spawn(ETeam::None, 0.f, 3.f);
  Character* a2 = Spawn(ETeam::TeamA, 0.f, 4.f);
  // Hides b1 from team A but not from the None team, whose query below still returns it with
  // keepInvisible off.
  match().InvisibleAddToOtherTeam(*b1);
  struct Case {
    ETeam team;
    bool same, keepInvisible;
    std::vector<Character*> expected;
  };
  // Teams are walked in the order None, TeamA, TeamB and characters in spawn order within a team.
  // That is why n1 comes before b1 although it was spawned later. End is no team key and yields an
  // empty list.
  const Case cases[] = {
      {ETeam::TeamA, true, false, {a1, a2}},
      {ETeam::TeamA, false, false, {n1}},
      {ETeam::TeamA, false, true, {n1, b1}},
      {ETeam::TeamB, false, false, {n1, a1, a2}},
      {ETeam::None, false, false, {a1, a2, b1}},
      {ETeam::End, true, true, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Resolve(match().RefreshUsableCharacterList(c.team, c.same, c.keepInvisible)), c.expected)
        << "team " << static_cast<int>(c.team) << " same " << c.same << " keep " << c.keepInvisible;
  match().InvisibleRemoveFromOtherTeam(*b1);
  EXPECT_EQ(Resolve(match().RefreshUsableCharacterList(ETeam::TeamA, false, false)), (std::vector{n1, b1}));
}

TEST_F(RegistryTest, NearestAndFarthestTiesKeepTheEarlierCandidate) {
  Character* self = Spawn(ETeam::TeamA, 0.f, 0.f);
  // Both rivals stand exactly 3 m away, so each query meets a tie.
  Character* first = Spawn(ETeam::TeamB, 3.f, 0.f);
  Character* second = Spawn(ETeam::TeamB, -3.f, 0.f);
  RoleCaches caches;
  EXPECT_EQ(match().GetNearestCharacter(*self, false, caches), first);
  EXPECT_EQ(match().GetFarthestCharacter(*self, false, caches), first);
  // The same in the generic family, over a list and over a set.
  HandleList<Unit> list{second, first};
  hw::HandleSet<Unit> set;
  set.Add(second);
  set.Add(first);
  EXPECT_EQ(MatchBase::GetNearestUnit(*self, list), second);
  EXPECT_EQ(MatchBase::GetFarthestUnit(*self, list), second);
  EXPECT_EQ(MatchBase::GetNearestQuietUnit(*self, set), second);
  EXPECT_EQ(MatchBase::GetFarthestQuietUnit(*self, set), second);
}

TEST_F(RegistryTest, RoleCachesHoldUntilTheirCharacterDiesAndSurviveAFailedSearch) {
  Character* self = Spawn(ETeam::TeamA, 0.f, 0.f);
  Character* near = Spawn(ETeam::TeamB, 2.f, 0.f);
  Character* far = Spawn(ETeam::TeamB, 6.f, 0.f);
  RoleCaches caches;
  ASSERT_EQ(match().GetNearestCharacter(*self, false, caches), near);
  // At 40 m it is now much farther than the other rival at 6 m, yet the cache answers without
  // comparing distances.
  near->transform().SetPosition({40.f, 0.f, 0.f});
  sandbox->Step();
  EXPECT_EQ(match().GetNearestCharacter(*self, false, caches), near) << "a living cached rival stands";
  near->m_pCurrentData->SetHealth(0.f);
  EXPECT_EQ(match().GetNearestCharacter(*self, false, caches), far) << "a dead one is searched anew at once";
  EXPECT_EQ(caches.m_pNearestRivalCharacter.Get(), far);
  // Every rival invisible: nobody is found and the cache keeps what it had.
  far->m_pCurrentData->SetHealth(0.f);
  match().InvisibleAddToOtherTeam(*near);
  match().InvisibleAddToOtherTeam(*far);
  EXPECT_EQ(match().GetNearestCharacter(*self, false, caches), nullptr);
  // A failed search returns null but does not write the cache, so a caller must use the return
  // value and not the handle.
  EXPECT_EQ(caches.m_pNearestRivalCharacter.Get(), far);
  EXPECT_EQ(match().GetNearestCharacter(*self, true, caches), nullptr) << "no mate but itself";
}

TEST_F(RegistryTest, DestroyedCharactersAreSkippedByQueriesAndCaches) {
  Character* self = Spawn(ETeam::TeamA, 0.f, 0.f);
  Character* near = Spawn(ETeam::TeamB, 2.f, 0.f);
  Character* far = Spawn(ETeam::TeamB, 6.f, 0.f);
  // Read before the destruction, because the pointer may not be followed afterwards.
  const std::int32_t nearId = near->m_iId;
  RoleCaches caches;
  ASSERT_EQ(match().GetNearestCharacter(*self, false, caches), near);
  // The character is destroyed without being taken out of any list by hand; the lookups by cache,
  // by id and by team must all cope with that.
  sandbox->engine().DestroyImmediate(&near->gameObject());
  EXPECT_EQ(match().GetNearestCharacter(*self, false, caches), far);
  EXPECT_EQ(match().FindCharacter(nearId), nullptr);
  EXPECT_EQ(match().FindCharacter(far->m_iId), far);
  EXPECT_EQ(Resolve(match().RefreshUsableCharacterList(ETeam::TeamA, false, false)), (std::vector{far}));
}

TEST_F(RegistryTest, LookAtQueriesPickTheSmallestAngleAndSkipZeroLooks) {
  Character* self = Spawn(ETeam::TeamA, 0.f, 0.f);
  Character* ahead = Spawn(ETeam::TeamB, 1.f, 10.f);
  Character* aside = Spawn(ETeam::TeamB, 10.f, 1.f);
  // The look-at value is a point in the world, not a direction, so it is built from the head
  // position to look level along z. The rival at (1, 10) is then about 6 degrees off and the one
  // at (10, 1) about 84.
  self->m_vLookAtPos = self->OffsetHeadPos() + eng::Vector3(0.f, 0.f, 5.f);
  RoleCaches caches;
  EXPECT_EQ(match().GetLookAtCharacter(*self, false, caches), ahead);
  // Of the rivals, only `aside` looks back at the role; `ahead` has a zero look-at point.
  ahead->m_vLookAtPos = eng::vec3::zero;
  // Looking straight at the role's eye gives an angle of zero, the best possible.
  aside->m_vLookAtPos = MatchBase::EyeOf(*self);
  EXPECT_EQ(match().GetOtherLookAtCharacter(*self, false, caches), aside);
  HandleList<Character> list{ahead, aside};
  // The element type of the list picks the overload. With characters, the rival with the zero
  // look-at point is left out, so the one 84 degrees off wins; with plain units it stays in and
  // wins.
  EXPECT_EQ(match().GetLookAtCharacter(*self, list), aside) << "the caller's-list form skips zero looks";
  EXPECT_EQ(MatchBase::GetLookAtCharacter(*self, HandleList<Unit>{ahead, aside}), ahead) << "the generic form keeps them";
}

TEST_F(RegistryTest, LookAngleAndZeroTestFollowTheEngineRules) {
  // The second vector has length 3: only direction matters, not length.
  EXPECT_NEAR(MatchBase::LookAngle({1.f, 0.f, 0.f}, {0.f, 3.f, 0.f}), 90.f, 1e-4f);
  EXPECT_NEAR(MatchBase::LookAngle({1.f, 0.f, 0.f}, {-2.f, 0.f, 0.f}), 180.f, 1e-3f);
  // A zero vector has no direction; the answer is 0 and not an invalid number.
  EXPECT_EQ(MatchBase::LookAngle(eng::vec3::zero, {1.f, 0.f, 0.f}), 0.f);
  // The two values straddle the limit, which lies at about 1e-5.
  EXPECT_TRUE(MatchBase::IsNearlyZero({0.f, 9e-6f, 0.f}));
  EXPECT_FALSE(MatchBase::IsNearlyZero({0.f, 1.1e-5f, 0.f}));
  const eng::Quaternion turned = glm::angleAxis(glm::radians(90.f), eng::vec3::up);
  // The extents are half sizes along the box's own axes. Turned 90 degrees about up, the long x
  // side of 2 lies along world z, so 1.9 is inside there; along world x the half size is only 0.5
  // and 1.9 is outside.
  EXPECT_TRUE(MatchBase::InsideBox({0.f, 0.f, 1.9f}, eng::vec3::zero, {2.f, 1.f, 0.5f}, turned));
  EXPECT_FALSE(MatchBase::InsideBox({1.9f, 0.f, 0.f}, eng::vec3::zero, {2.f, 1.f, 0.5f}, turned));
  EXPECT_TRUE(MatchBase::InsideBox(eng::vec3::zero, eng::vec3::zero, eng::vec3::zero, turned)) << "zero extents";
}

TEST_F(RegistryTest, RangeFillsAreStrictAndQuietFormsTrustStoredPositions) {
  Unit* centre = Place(0.f, 0.f);
  Unit* inside = Place(0.f, 2.9f);
  Unit* edge = Place(0.f, 3.f);
  HandleList<Unit> candidates{centre, inside, edge};
  // Filled beforehand to show that a range query replaces the content of the list and does not
  // append to it.
  HandleList<Unit> out{edge};
  // Asked from a unit, the fill leaves that unit out; asked from a bare position, as next, it has
  // nobody to leave out and includes the centre. The unit at exactly 3 m fails the strict test
  // both times.
  MatchBase::GetRangeUnit(*centre, candidates, 3.f, out);
  EXPECT_EQ(out, (HandleList<Unit>{inside}));
  MatchBase::GetRangeUnit(eng::vec3::zero, candidates, 3.f, out);
  EXPECT_EQ(out, (HandleList<Unit>{centre, inside}));
  // The limit is given squared: 3 * 3 = 9 is below 9.01, so the edge unit is now in.
  MatchBase::GetSqrRangeUnit(*centre, candidates, 9.01f, out);
  EXPECT_EQ(out, (HandleList<Unit>{inside, edge}));
  // Moved this frame: the per-frame reads see the old place until the next frame, the stored one
  // stays until someone refreshes it.
  inside->transform().SetPosition({0.f, 0.f, 50.f});
  sandbox->Step();
  // The stored place at z 2.9 still counts here. Unlike the ordinary form, the quiet one also
  // returns the unit it is asked from.
  MatchBase::GetRangeQuietUnit(*centre, candidates, 3.f, out);
  EXPECT_EQ(out, (HandleList<Unit>{centre, inside}));
  // By stored positions the edge unit is 57 m away and the moved one 57.1 m, so the edge unit wins
  // narrowly.
  EXPECT_EQ(MatchBase::GetNearestQuietPos({0.f, 0.f, 60.f}, candidates), edge);
  // This form measures the real transform: the moved unit is 50 m off and the edge unit 3 m. By
  // stored positions the moved one would have won with 2.9.
  EXPECT_EQ(MatchBase::GetNearestQuietTransform(*centre, HandleList<Unit>{inside, edge}), edge);
  EXPECT_EQ(MatchBase::GetNearestPos({0.f, 0.f, 60.f}, candidates), inside) << "a per-frame read refreshes";
  MatchBase::GetRangeUnit(*centre, candidates, 3.f, out);
  EXPECT_EQ(out, HandleList<Unit>{});
  // The same question as before now gets the other answer, because the ordinary query in between
  // refreshed the stored position to z 50.
  EXPECT_EQ(MatchBase::GetNearestQuietPos({0.f, 0.f, 60.f}, candidates), inside);
}

TEST_F(RegistryTest, CachedFormsKeepLiveAnswersAndAgedOnesExpire) {
  sandbox->Step();
  Unit* self = Place(0.f, 0.f);
  Unit* a = Place(0.f, 2.f);
  Unit* b = Place(0.f, 5.f);
  HandleList<Unit> list{a, b};
  eng::Handle<Unit> cache;
  EXPECT_EQ(MatchBase::GetNearestUnitCache(*self, list, cache), a);
  // The farthest unit is b, but the handle already holds a living unit. Sharing one cache between
  // different questions therefore gives the answer to the first.
  EXPECT_EQ(MatchBase::GetFarthestUnitCache(*self, list, cache), a) << "an untimed cache answers while it lives";
  // Aged: the answer stands for maxAge, then a failed search clears it and stamps nothing.
  float time = -100.f;
  eng::Handle<Unit> aged;
  const float now = hw::GameManager::m_fTime;
  EXPECT_EQ(MatchBase::GetNearestQuietUnitCache(*self, list, aged, time, 0.5f), a);
  EXPECT_EQ(time, now);
  sandbox->engine().DestroyImmediate(&a->gameObject());
  // No time has passed since the stamp, so age is not what ends the cached answer here.
  EXPECT_EQ(MatchBase::GetNearestQuietUnitCacheCheckSafety(*self, list, aged, time, 0.5f), b)
      << "a destroyed cached member counts as absent";
  sandbox->engine().DestroyImmediate(&b->gameObject());
  // One second exceeds the 0.5 s limit and both members are gone, so the search runs and finds
  // nobody. Unlike the role caches, this form clears its handle on failure.
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(MatchBase::GetNearestQuietUnitCache(*self, list, aged, time, 0.5f), nullptr);
  EXPECT_FALSE(aged);
  EXPECT_EQ(time, now) << "a failed search does not stamp";
  // Overtime: an empty cache asks for a search and stamps now; a fresh one does not.
  float stamp = -100.f;
  EXPECT_TRUE(MatchBase::NearestQuietUnitCacheOvertime(aged, stamp, 3.f));
  EXPECT_EQ(stamp, hw::GameManager::m_fTime);
  // The cache now holds a living unit and the stamp is from this frame, so no new search is asked
  // for and the handle is left alone.
  aged = self;
  EXPECT_FALSE(MatchBase::NearestQuietUnitCacheOvertime(aged, stamp, 3.f));
  EXPECT_TRUE(aged);
}

TEST_F(RegistryTest, InitDataMakesEveryKeyAndRefusesOthers) {
  hw::SandboxMatch& m = match();
  EXPECT_EQ(m.TeamKeyCount(), 15u);
  ASSERT_EQ(m.m_pAllMagicDict.size(), 3u);
  for (const auto& [team, magics] : m.m_pAllMagicDict) {
    // The keys run from 33 to 550 without a gap: 550 - 33 + 1 = 518.
    EXPECT_EQ(magics.size(), 518u);
    EXPECT_EQ(magics.begin()->first, static_cast<hw::EMagicType>(33));
    EXPECT_EQ(magics.rbegin()->first, static_cast<hw::EMagicType>(550));
  }
  EXPECT_EQ(m.m_pAllPropDict.size(), 89u);
  // Lookups outside the prepared keys return null and must not create an entry, as a map's index
  // operator would. The sizes are compared again at the end for that reason.
  EXPECT_EQ(m.PropListOf(hw::EPropType::None), nullptr);
  EXPECT_EQ(m.PropListOf(static_cast<hw::EPropType>(90)), nullptr);
  EXPECT_EQ(MatchBase::TeamListOf(m.m_pAllVehicleDict, ETeam::End), nullptr);
  EXPECT_EQ(m.MagicListOf(ETeam::TeamA, static_cast<hw::EMagicType>(32)), nullptr);
  EXPECT_EQ(m.CharacterListOf(ETeam::End), nullptr);
  EXPECT_EQ(m.TeamKeyCount(), 15u) << "nothing was added";
  EXPECT_EQ(m.m_pAllPropDict.size(), 89u);
}

TEST_F(RegistryTest, ChoicesOverAListReturnNoneWhenNobodyQualifies) {
  Character* a = Spawn(ETeam::TeamA, 0.f, 0.f);
  Character* b = Spawn(ETeam::TeamA, 1.f, 0.f);
  // The second argument is left out of the choice, so a list holding nobody else gives null.
  EXPECT_EQ(MatchBase::GetMightCharacter({a}, a), nullptr);
  EXPECT_EQ(MatchBase::GetMightCharacter({a, b}, nullptr), a) << "equal might: the first";
  EXPECT_EQ(MatchBase::GetHealthRateMinCharacter(a, {a, b}), nullptr) << "all at full health";
  // Half health makes b the sole candidate: a character at full health never qualifies, nor does
  // the one who asks.
  b->m_pCurrentData->SetHealth(b->MaxHealth() * 0.5f);
  EXPECT_EQ(MatchBase::GetHealthRateMinCharacter(a, {a, b}), b);
  EXPECT_EQ(MatchBase::GetHealthRateMinCharacter(b, {a, b}), nullptr) << "itself never";
}

TEST_F(RegistryTest, FreeVehiclesAskedForWithTheSameTeamComeTwiceButTheOwnOnce) {
  hw::Vehicle* own = Place<hw::Vehicle>(0.f, 1.f);
  hw::Vehicle* other = Place<hw::Vehicle>(0.f, 2.f);
  hw::Vehicle* driven = Place<hw::Vehicle>(0.f, 3.f);
  // Assigning replaces the whole list, so members and order are exactly those written here.
  match().TeamListOf(match().m_pAllVehicleDict, ETeam::None)->assign({own, other});
  match().TeamListOf(match().m_pAllVehicleDict, ETeam::TeamB)->assign({driven});
  // The first entry comes from a pass that skips the vehicle handed in, the last two from a pass
  // over the free list that does not: other, then own and other.
  EXPECT_EQ(match().RefreshUsableVehicleList(ETeam::None, true, own), (HandleList<hw::Vehicle>{other, own, other}));
  // For the None team the answer stays with the free vehicles; the one listed under TeamB does not
  // appear.
  EXPECT_EQ(match().RefreshUsableVehicleList(ETeam::None, false, nullptr), (HandleList<hw::Vehicle>{own, other}));
  EXPECT_EQ(match().RefreshUsableVehicleList(ETeam::TeamA, false, nullptr),
            (HandleList<hw::Vehicle>{own, other, driven}));
  // The single TeamB vehicle is the one handed in, and free vehicles are not added for a real team
  // asking for its own.
  EXPECT_EQ(match().RefreshUsableVehicleList(ETeam::TeamB, true, driven), HandleList<hw::Vehicle>{});
}

TEST_F(RegistryTest, MagicAndMountedWeaponListsTakeTheOwnTeamOrEveryOther) {
  // The lowest magic key there is; each team has a list ready for it.
  const auto heal = static_cast<hw::EMagicType>(33);
  Unit* none = Place(0.f, 1.f);
  Unit* a = Place(0.f, 2.f);
  Unit* b = Place(0.f, 3.f);
  match().MagicListOf(ETeam::None, heal)->assign({none});
  match().MagicListOf(ETeam::TeamA, heal)->assign({a});
  match().MagicListOf(ETeam::TeamB, heal)->assign({b});
  auto* freeMount = Place<hw::MountedWeapon>(0.f, 4.f);
  auto* ridden = Place<hw::MountedWeapon>(0.f, 5.f);
  match().TeamListOf(match().m_pAllMountedWeaponDict, ETeam::None)->assign({freeMount});
  match().TeamListOf(match().m_pAllMountedWeaponDict, ETeam::TeamA)->assign({ridden});
  struct Case {
    ETeam team;
    bool own;
    HandleList<Unit> magics;
    HandleList<hw::MountedWeapon> mounts;
  };
  // Asked for others, a team gets the remaining lists in key order, the None list first. The None
  // team gets its own list even with the flag off. No mount is listed for TeamB, so TeamA's others
  // hold the free one alone.
  const Case cases[] = {
      {ETeam::TeamA, true, {a}, {ridden}},
      {ETeam::TeamA, false, {none, b}, {freeMount}},
      {ETeam::None, false, {none}, {freeMount}},
      {ETeam::TeamB, false, {none, a}, {freeMount, ridden}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(match().RefreshMagicList(c.team, heal, c.own), c.magics) << static_cast<int>(c.team) << c.own;
    EXPECT_EQ(match().RefreshUsableMountedWeaponList(c.team, c.own), c.mounts) << static_cast<int>(c.team) << c.own;
  }
}

}  // namespace
