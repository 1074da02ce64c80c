// Props: the first frame by kind, the counts of chopping and mining, the search's slots, the
// refresh key and the absent test, knocked copies, pushables and their return to the batches,
// and the finished-prop rules.
#include "world/prop.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/items/items_fixture.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/prop_initial.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/lifetime_components.h"

namespace items_testing {
namespace {

using hw::EItemType;
using hw::EPropTag;
using hw::EPropType;
using hw::Prop;
using hw::PropInitial;

// Checks props against containers owned by the fixture: Prop::s_world points at them, so what a
// prop lists or leaves can be read directly. A test first swaps in a record with Record and then
// calls Place, because the prop reads its record on its first frame. From there hits, searches and
// pushes change the prop, the role's backpack and the shared sets. Records live in a dictionary
// shared by the whole program, so the fixture remembers the old ones and puts them back at the
// end.
class PropTest : public ItemsTest {
 protected:
  PropTest() {
    world.allProps = &all;
    world.propsByType = &byType;
    world.pushable = &pushable;
    world.rigidbody = &rigid;
    world.materialGroups = &groups;
    world.typeMeshes = &meshes;
    world.refreshTimes = &refresh;
    // The world is copied by value, so its pointers must be filled in before this line; later
    // changes to the member would not reach the props.
    Prop::s_world = world;
    // Indexing creates an empty list for each kind from 1 to 89, so the map has an entry for a
    // type before any prop of it is placed.
    for (int k = 1; k <= 89; ++k) byType[static_cast<EPropType>(k)];
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  }
  ~PropTest() override {
    // The static world still points into this fixture, whose containers go away right after the
    // destructor body, so it is emptied first.
    Prop::s_world = {};
    for (const auto& [type, old] : saved) {
      auto& dict = hw::StaticInfo::Instance().m_pPropInitialData;
      dict.Remove(type);
      // A null entry means the type had no record before the test; it then stays removed.
      if (old) dict.Add(type, old);
    }
  }

  // A record of the kind for the type for this test.
  std::shared_ptr<PropInitial> Record(EPropType type, EPropTag tag, float health, std::uint16_t count,
                                      std::vector<EItemType> loot = {EItemType::Ammo45}) {
    auto& dict = hw::StaticInfo::Instance().m_pPropInitialData;
    // Saved on the first call for a type only. Tests may set the same type again, and saving then
    // would keep the test's own record as the one to restore.
    if (!saved.count(type)) saved[type] = dict.Find(type) ? *dict.Find(type) : nullptr;
    auto r = std::make_shared<PropInitial>(tag);
    r->m_fMaxHealth = health;
    r->m_ustItemCount = count;
    r->m_pItemTypeList = std::move(loot);
    dict.Remove(type);
    dict.Add(type, r);
    return r;
  }

  // A placed prop named after its type (with a tag object below it when given a radius), started.
  Prop* Place(const std::string& name, const eng::Vector3& at, float tagRadius = -1.f, bool firstFrame = true) {
    // Without a tag the type comes from the object's name, read without the part from # on:
    // Tree0#1 is a Tree0.
    eng::GameObject* o = sandbox->engine().CreateObject(name + "#1");
    // Kept inactive while it is put together, so that the prop does not start before its tag, mesh
    // and material are in place.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* prop = o->AddComponent<Prop>();
    if (tagRadius >= 0.f) {
      eng::GameObject* visual = Child("Visual", *o);
      auto* tag = visual->AddComponent<hw::PropTag>();
      tag->m_sPropType = name;
      tag->m_fSqrRadius = tagRadius;
      visual->AddComponent<eng::MeshFilter>()->SetSharedMesh(mesh);
      visual->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
      prop->m_pPropTag = tag;
    }
    o->SetActive(true);
    // A caller that expects the prop to vanish on its first frame passes false, takes a handle,
    // and steps the frame itself.
    if (firstFrame) sandbox->engine().StepFrames(1);
    return prop;
  }

  // Exactly one entry is asked for, so a prop listed twice fails as well as one not listed.
  bool InAll(Prop* p) const { return std::count(all.begin(), all.end(), eng::Handle<Prop>(p)) == 1; }
  // Picks of the loot in the backpack (each pick brings the item's pick-up count).
  int Wood(hw::Role& role) const {
    const hw::ItemInitial* record = hw::FindItemInitial(EItemType::Ammo45);
    // A missing record or a pick-up count of 0 counts as 1, which also keeps the division below
    // valid.
    const int per = record && record->m_ustPickUpCount ? record->m_ustPickUpCount : 1;
    return role.BackPackHaveItemTypeCount(EItemType::Ammo45) / per;
  }

  hw::PropWorld world;
  std::vector<eng::Handle<Prop>> all;
  std::map<EPropType, std::vector<eng::Handle<Prop>>> byType;
  hw::HandleSet<Prop> pushable, rigid;
  std::vector<std::pair<eng::Handle<eng::Material>, std::vector<eng::Handle<eng::GameObject>>>> groups;
  std::map<EPropType, std::shared_ptr<eng::Mesh>> meshes;
  std::vector<std::pair<eng::Handle<hw::Unit>, float>> refresh;
  std::map<EPropType, std::shared_ptr<PropInitial>> saved;
  std::shared_ptr<eng::Mesh> mesh = std::make_shared<eng::Mesh>("PropMesh");
  eng::Material* material = eng::RenderSystem::Of(sandbox->engine())
                                .CreateMaterial("PropMat", eng::RenderSystem::Of(sandbox->engine()).FindShader(eng::kLitShaderName));
};

TEST_F(PropTest, TheFirstFrameFindsTheTypeIdAndListsByKind) {
  Record(EPropType::Tree0, EPropTag::Logging, 100.f, 5);
  Record(EPropType::barrel_01, EPropTag::AddRigidbody, 1.f, 0);
  Record(EPropType::SM_Prop_Barrel_01, EPropTag::Pushable, 1.f, 0);
  Prop* tree = Place("Tree0", {1.7f, 2.2f, -3.9f});
  Prop* barrel = Place("barrel_01", {5, 0, 0}, 0.5f);
  Prop* push = Place("SM_Prop_Barrel_01", {9, 0, 0}, 1.f);
  Prop* unknown = Place("Rock", {0, 0, 0});

  EXPECT_EQ(tree->m_ePropType, EPropType::Tree0);
  // 1.7, 2.2 and -3.9 become 1, 2 and -3, so the id is 0. Rounding down would make the last one -4
  // and the id -1.
  EXPECT_EQ(tree->m_iId, 1 + 2 - 3);  // each coordinate truncated toward zero
  EXPECT_FLOAT_EQ(tree->m_fHealth, 100.f);
  EXPECT_TRUE(InAll(tree));
  EXPECT_EQ(byType[EPropType::Tree0].size(), 1u);
  // Physics kinds never join the prop lists; a pushable waits in its set with a radius of at least 2 m.
  EXPECT_FALSE(InAll(barrel));
  EXPECT_FALSE(InAll(push));
  EXPECT_TRUE(pushable.Contains(eng::Handle<Prop>(push)));
  // The tag's radius of 1 is raised to 2 and then squared, giving 4. The barrel's 0.5 has no such
  // minimum and gives 0.25.
  EXPECT_FLOAT_EQ(push->m_fSqrRadius, 4.f);
  EXPECT_FLOAT_EQ(barrel->m_fSqrRadius, 0.25f);
  EXPECT_EQ(meshes.at(EPropType::barrel_01), mesh);
  EXPECT_EQ(barrel->m_pPropTag.Get(), nullptr);  // the tag component is gone, its object kept
  EXPECT_NE(barrel->m_pPropTagGO.Get(), nullptr);
  EXPECT_EQ(unknown->m_ePropType, EPropType::None);
  EXPECT_FALSE(InAll(unknown));
}

TEST_F(PropTest, LoggingCountsFollowTheHealthBeforeTheHitAndBareHandsChopToo) {
  // A hit yields 5 x health / 605, rounded, with the health from before the hit; the damage does
  // not enter into it. The expected counts below are running totals in one backpack.
  Record(EPropType::Tree1, EPropTag::Logging, 605.f, 5);
  Prop* tree = Place("Tree1", {0, 0, 0});
  hw::Role* role = MakeRole(true);
  tree->BeHit(*role, 300.f);  // at full health: 5
  EXPECT_EQ(Wood(*role), 5);
  tree->BeHit(*role, 100.f);  // at 305: 2.52 -> 3
  EXPECT_EQ(Wood(*role), 8);
  tree->m_fHealth = 302.5f;  // exactly 2.5 -> 2 (halves to even)
  tree->BeHit(*role, 100.f);
  EXPECT_EQ(Wood(*role), 10);
  // The final blow: its hit counts by the health before it (50: 0.41 -> 0), the destruction by
  // a health below 0 taken as 0.
  tree->m_fHealth = 50.f;
  // The blow takes health from 50 to -450. Used as it stands, that would give a negative count, so
  // destruction treats it as 0 and the total stays at 10.
  tree->BeHit(*role, 500.f);
  EXPECT_EQ(Wood(*role), 10);
  EXPECT_TRUE(tree->Finished());
  EXPECT_FALSE(InAll(tree));
}

TEST_F(PropTest, MiningGivesTenfoldOnlyWhenTheBlowOvershoots) {
  // Loot count 3, health 100: the total after one blow of the damage.
  struct Case {
    float damage;
    int total;
  };
  // 150 against 100 health overshoots and gives 3 x 10 = 30. Exactly 100 finishes the quarry
  // without the bonus, and 40 leaves it standing; both give 3.
  for (const Case c : {Case{150.f, 30}, Case{100.f, 3}, Case{40.f, 3}}) {
    SCOPED_TRACE(c.damage);
    Record(EPropType::BronzeQuarry, EPropTag::Mining, 100.f, 3);
    // A new quarry and a new role for each case, so neither lost health nor earlier loot carries
    // over.
    Prop* quarry = Place("BronzeQuarry", {0, 0, 0});
    hw::Role* role = MakeRole(true);
    quarry->BeHit(*role, c.damage);
    EXPECT_EQ(Wood(*role), c.total);
    EXPECT_EQ(quarry->Finished(), c.damage >= 100.f);
  }
}

TEST_F(PropTest, SearchRollsItsSlotsOnceAndAnEmptyListRollsNothing) {
  // For a search the record's count of 4 is the number of slots, not an amount of loot.
  Record(EPropType::crate_01, EPropTag::Search, 1.f, 4, {EItemType::Ammo45, EItemType::Medkit});
  Prop* crate = Place("crate_01", {0, 0, 0});
  hw::Role* role = MakeRole(true);
  crate->InitSearch(*role);
  ASSERT_EQ(crate->m_pStackItemList.size(), 4u);
  EXPECT_NE(crate->m_pStackItemList[0].ItemType(), EItemType::None);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(crate->m_pStackItemList[i].m_iIndex, static_cast<int>(i));
  // A copy, not a reference: a second roll would change the prop's list, and a reference would
  // then compare it with itself.
  const auto first = crate->m_pStackItemList;
  crate->InitSearch(*role);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(crate->m_pStackItemList[i].ItemType(), first[i].ItemType());
  // Taking the last filled slot finishes the prop.
  for (auto& slot : crate->m_pStackItemList) slot.SetItemType(EItemType::None);
  // The slots were emptied directly, so the prop does not know of it until this check, which finds
  // nothing left and finishes it.
  crate->CheckCollect(role);
  EXPECT_TRUE(crate->Finished());

  Record(EPropType::Chest1, EPropTag::Search, 1.f, 0);
  Prop* empty = Place("Chest1", {3, 0, 0});
  empty->InitSearch(*role);
  EXPECT_TRUE(empty->m_pStackItemList.empty());
}

TEST_F(PropTest, AFullBackpackReportsFailureOnTheLastPick) {
  Record(EPropType::Tree2, EPropTag::HitAddBackPack, 1000.f, 3);
  Prop* tree = Place("Tree2", {0, 0, 0});
  hw::Role* role = MakeRole(true);
  // Each slot holds a full stack of another item, so the loot finds neither a free slot nor a
  // stack to join.
  for (auto& slot : role->m_pBackPackDataList) {
    slot.SetItemType(EItemType::Medkit);
    slot.m_iCount = slot.m_pItemInitial ? hw::StackItem::StackLimitOf(slot.m_pItemInitial) : 1;
  }
  // This kind gives its loot on any hit; with 1000 health the prop survives, so the message comes
  // from the pick and not from destruction.
  tree->BeHit(*role, 1.f);
  EXPECT_EQ(Wood(*role), 0);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "Backpack is full. Pickup failed.");
  // The list of gained items is static. Anything left in it after a failed pick would turn up in
  // the next one.
  EXPECT_TRUE(Prop::s_gainedItemList.empty());
}

TEST_F(PropTest, ARefreshedPropWritesItsKeyIsAbsentWithinItsTimeAndComesBackOnce) {
  auto r = Record(EPropType::Tree3, EPropTag::Logging, 10.f, 1);
  r->m_iRefreshInterval = 300;
  Prop* tree = Place("Tree3", {4.9f, 0, 7.2f});
  const std::string key = tree->RefreshKey();
  // The key ends in the id from the truncated coordinates: 4 + 0 + 7 = 11.
  EXPECT_EQ(key.substr(key.rfind('_')), "_11");
  // A due key means no wait is running. If one were, the prop would be removed on its first frame
  // and the rest of the test would have nothing to work on.
  ASSERT_TRUE(hw::GameUtil::IsTimeKeyDue(key));
  hw::Role* role = MakeRole(true);
  tree->BeHit(*role, 20.f);
  EXPECT_FALSE(hw::GameUtil::IsTimeKeyDue(key));
  ASSERT_EQ(refresh.size(), 1u);
  // Switched off rather than destroyed, since Revive must bring the same object back.
  EXPECT_FALSE(tree->gameObject().activeSelf());
  // A finished prop ignores hits and destruction: no second loot, no second entry.
  const int wood = Wood(*role);
  tree->BeHit(*role, 20.f);
  tree->PropDestroy(role);
  EXPECT_EQ(Wood(*role), wood);
  EXPECT_EQ(refresh.size(), 1u);
  tree->Revive();
  // The second call must do nothing; otherwise the prop would stand twice in its type's list.
  tree->Revive();
  EXPECT_TRUE(refresh.empty());
  EXPECT_TRUE(InAll(tree));
  EXPECT_EQ(byType[EPropType::Tree3].size(), 1u);
  EXPECT_TRUE(tree->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(tree->m_fHealth, 10.f);

  // Another prop whose truncated coordinates sum alike shares the key, so it is absent now: its
  // first frame removes it without listing it.
  Prop* twin = Place("Tree3", {11.f, 0, 0}, -1.f, false);
  // Taken before the frame that removes the twin: a handle turns null with its object, while the
  // raw pointer would dangle.
  const eng::Handle<Prop> twinHandle(twin);
  sandbox->engine().StepFrames(1);
  EXPECT_FALSE(twinHandle.Get());
  EXPECT_EQ(std::count(all.begin(), all.end(), twinHandle), 0);
  // Reviving left the key running, which is why the twin was absent. A time of -1 puts the key in
  // the past, so the next prop with the same id stays.
  hw::GameUtil::SetTimeKey(key, -1.0);
  Prop* later = Place("Tree3", {11.f, 0, 0});
  EXPECT_FALSE(later->Finished());
}

TEST_F(PropTest, AKnockedPropLeavesACopyPushedAwayThatGoesAfterEightSeconds) {
  auto r = Record(EPropType::barrel_01, EPropTag::AddRigidbody, 1.f, 0);
  r->m_ustPower = 0;
  // A mass of 7 shows that the copy's body takes its value from the record.
  r->m_byMass = 7;
  Prop* barrel = Place("barrel_01", {5, 0, 0}, 0.5f);
  hw::Role* role = MakeRole(true);
  role->transform().SetPosition({0, 0, 0});
  const std::size_t before = sandbox->engine().objects().size();
  barrel->BeHit(*role, 5.f);
  EXPECT_TRUE(barrel->Finished());
  ASSERT_GT(sandbox->engine().objects().size(), before);
  eng::GameObject* copy = nullptr;
  // The copy keeps the original's name, so it is found as the living object of that name that is
  // not the barrel itself.
  for (const auto& o : sandbox->engine().objects())
    if (o->IsAlive() && o.get() != &barrel->gameObject() && o->name() == "barrel_01#1") copy = o.get();
  ASSERT_NE(copy, nullptr);
  auto* rb = copy->GetComponent<eng::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass(), 7.f);
  // Without a Prop component the copy cannot be hit, searched or listed as scenery again.
  EXPECT_EQ(copy->GetComponent<Prop>(), nullptr);
  EXPECT_EQ(copy->layer(), hw::StaticInfo::ObstacleLayer);
  auto* renderer = copy->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->shadowCastingMode(), eng::ShadowCastingMode::Off);
  EXPECT_TRUE(renderer->sharedMaterial()->enableInstancing());
  EXPECT_EQ(copy->GetComponent<eng::MeshFilter>()->sharedMesh(), mesh);
  auto* timed = copy->GetComponent<hw::TimeDestroy>();
  ASSERT_NE(timed, nullptr);
  EXPECT_FLOAT_EQ(timed->m_fCollectTime, hw::GameManager::m_fTime + Prop::kPhysicsSeconds);
  // The push shows in the velocity once physics has stepped. The role stands at x 0 and the barrel
  // at 5, so away means +x, even with the record's power at 0.
  sandbox->engine().StepFrames(2);
  EXPECT_GT(rb->velocity().x, 0.f);  // pushed away from the role
  eng::Handle<eng::GameObject> handle(copy);
  // Nine seconds turned into frames, plus two for rounding, to pass the copy's eight.
  sandbox->engine().StepFrames(static_cast<int>(9.f / sandbox->engine().time().deltaTime) + 2);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(PropTest, APushableGetsItsBodyAndSettlesIntoOneBatch) {
  Record(EPropType::SM_Prop_Barrel_01, EPropTag::Pushable, 1.f, 0);
  Prop* a = Place("SM_Prop_Barrel_01", {2, 0, 0}, 1.f);
  Prop* b = Place("SM_Prop_Barrel_01", {4, 0, 0}, 1.f);
  hw::Role* role = MakeRole(true);
  a->AddRigidbody(role);
  b->AddRigidbody(role);
  ASSERT_NE(a->m_pRigidbody.Get(), nullptr);
  EXPECT_FLOAT_EQ(a->m_pRigidbody->drag(), 1.f);
  EXPECT_FLOAT_EQ(a->m_pRigidbody->angularDrag(), 1.f);
  // Getting a body moves a prop from the pushable set to the rigid one; it must not be in both.
  EXPECT_EQ(rigid.size(), 2u);
  EXPECT_TRUE(pushable.empty());
  eng::RenderSystem& render = eng::RenderSystem::Of(sandbox->engine());
  // The counter runs on for the whole render system, so the test compares differences and not
  // totals.
  const int rebuilds = render.staticBatchRebuilds();
  // Settling takes the bodies off, marks the objects static and returns them to the pushable set.
  // The two props share a material, so they form one group of two and cost a single rebuild.
  Prop::PropStaticBatch();
  EXPECT_EQ(render.staticBatchRebuilds(), rebuilds + 1);
  EXPECT_EQ(a->m_pRigidbody.Get(), nullptr);
  EXPECT_TRUE(a->gameObject().isStatic());
  EXPECT_EQ(pushable.size(), 2u);
  EXPECT_TRUE(rigid.empty());  // settled props do not rebuild the batches again
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].second.size(), 2u);
  EXPECT_EQ(render.staticBatches().back().objects.size(), 2u);
  EXPECT_EQ(a->m_pMeshRenderer->shadowCastingMode(), eng::ShadowCastingMode::On);
  // With the rigid set empty there is nothing to settle, so the costly rebuild must be skipped.
  Prop::PropStaticBatch();
  EXPECT_EQ(render.staticBatchRebuilds(), rebuilds + 1);
  // A physics kind's return lists it by its kind's rule: back in its set once, never a prop list.
  a->Revive();
  EXPECT_FALSE(InAll(a));
  EXPECT_EQ(pushable.size(), 2u);
}

}  // namespace
}  // namespace items_testing
