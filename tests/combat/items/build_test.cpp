// The deployable building: the placement preview, deployment from a stack, hits and refunds,
// the return to the pool and the simple kinds' interactions.
#include "combat/items/build.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "combat/items/build_kinds.h"
#include "data/item_registry.h"
#include "combat/items/item_templates.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_patch.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/dialog.h"
#include "items_fixture.h"

namespace {

using namespace hw;
using eng::Vector3;
using items_testing::ItemsTest;

// ---- The preview's placement, over a scene of anchors and a ground at y = 0 -----------------

struct PreviewCase {
  const char* what;
  std::optional<Vector3> hit;                  // the 6 m ray's hit, if any
  bool ground;                                 // the drop finds the ground at y = 0
  // Each inner vector holds the anchors of one building, so two anchors can belong to one building
  // or to two.
  std::vector<std::vector<Vector3>> others;    // other buildings' anchors
  std::vector<Vector3> own;                    // own anchors, local
  bool grid;
  Vector3 expected;
  bool snapped;
};

// Turns one case into the preview's input and runs it. The lambda holds c by reference, which is
// enough because the placement is worked out before this function returns. The default head and
// aim are the pose for which the table's expected positions are calculated.
BuildPlacement Place(const PreviewCase& c, Vector3 head = {0, 1.5f, 0}, Vector3 aim = {0, 0, 1}, float rotate = 0.f) {
  BuildPreviewInput in;
  in.head = head;
  in.aim = aim;
  in.rotateDegrees = rotate;
  in.ray = [&c](const Vector3& origin, const Vector3& dir, float distance, Vector3& point) {
    // One callback answers two queries, told apart by length: an infinite ray is the drop to the
    // ground, a finite one is the aim ray. The drop needs ground and a downward direction, and it
    // keeps the origin's x and z, which fits a ray going straight down.
    if (std::isinf(distance)) {
      if (!c.ground || dir.y >= 0.f) return false;
      point = {origin.x, 0.f, origin.z};
      return true;
    }
    if (!c.hit) return false;
    point = *c.hit;
    return true;
  };
  in.otherAnchors = c.others;
  in.ownAnchors = c.own;
  in.wholeUnits = c.grid;
  return PlaceBuildPreview(in);
}

// A worked snap: with the hit at (0, 0, 4), the own anchor (1, 0, 0) turns to world (0, 0, 3). The
// other anchors lie 0.3 and 0.5 away, so the preview moves by 0.3 along x to (0.3, 0, 4). At the
// limit, the offset (0.5, 0, 0.5) is about 0.7071 long and is refused, while (0.5, 0, 0.49) is
// about 0.7001 long and snaps.
TEST(BuildPreview, PlacesByRayDropAnchorsSnapAndGrid) {
  // Facing +z from a head at 1.5 m: the 6 m point is (0, 1.5, 6). The preview turns 90 degrees
  // first, so an own anchor at local +x lies at world -z.
  const PreviewCase cases[] = {
      {"a hit within 6 m is taken", Vector3{0, 0.5f, 4}, true, {}, {}, false, {0, 0.5f, 4}, false},
      {"no hit, no anchor: dropped onto the ground", std::nullopt, true, {}, {}, false, {0, 0, 6}, false},
      {"nothing below: stays at the 6 m point", std::nullopt, false, {}, {}, false, {0, 1.5f, 6}, false},
      {"an anchor behind the aim never attracts", std::nullopt, true, {{{0, 1.5f, -4}}}, {}, false, {0, 0, 6}, false},
      {"an anchor in front pulls onto the aim line", std::nullopt, true, {{{0.4f, 1.5f, 5}}}, {}, false, {0, 1.5f, 5}, false},
      {"an anchor close in front is held at 3 m", std::nullopt, true, {{{0.2f, 1.5f, 1}}}, {}, false, {0, 1.5f, 3}, false},
      {"the closer of two pairs within the snap distance wins", Vector3{0, 0, 4}, true,
       {{{0.3f, 0, 3}}, {{0.5f, 0, 3}}}, {{1, 0, 0}}, false, {0.3f, 0, 4}, true},
      {"a pair at exactly the snap distance never snaps", Vector3{0, 0, 4}, true,
       {{{0.5f, 0, 4.5f}}}, {{0, 0, 0}}, false, {0, 0, 4}, false},
      {"just inside it snaps", Vector3{0, 0, 4}, true, {{{0.5f, 0, 4.49f}}}, {{0, 0, 0}}, false, {0.5f, 0, 4.49f}, true},
      {"a block keeps to whole units, toward zero", Vector3{-2.7f, 0.3f, 3.9f}, true, {}, {}, true, {-2, 0.3f, 3}, false},
  };
  // Positions get a tolerance because the quarter turn passes through floating-point rotation. In
  // the whole-unit case x goes from -2.7 to -2, where rounding down would give -3, and the height
  // of 0.3 is left alone.
  for (const PreviewCase& c : cases) {
    const BuildPlacement p = Place(c);
    EXPECT_NEAR(p.position.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.position.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(p.position.z, c.expected.z, 1e-4f) << c.what;
    EXPECT_EQ(p.snapped, c.snapped) << c.what;
  }
}

TEST(BuildPreview, FourTurnsOfButtonCComeBackToTheFirstRotation) {
  // The expected position stays blank because only the rotation is read here.
  const PreviewCase ground{"", Vector3{0, 0, 4}, true, {}, {}, false, {}, false};
  const Vector3 first = Place(ground, {0, 1.5f, 0}, {0, 0, 1}, 0.f).rotation * Vector3(0, 0, 1);
  // The preview adds 90 degrees to the shared rotation.
  EXPECT_NEAR(first.x, 1.f, 1e-5f);
  Vector3 turned{};
  // Each turn in between must point clearly elsewhere. Unit directions a quarter turn apart differ
  // by about 1.41 and opposite ones by 2, both well over the 0.5 asked for.
  for (float r : {90.f, 180.f, 270.f}) {
    turned = Place(ground, {0, 1.5f, 0}, {0, 0, 1}, r).rotation * Vector3(0, 0, 1);
    EXPECT_GT(glm::length(turned - first), 0.5f) << r;
  }
  const Vector3 back = Place(ground, {0, 1.5f, 0}, {0, 0, 1}, 360.f).rotation * Vector3(0, 0, 1);
  EXPECT_NEAR(glm::length(back - first), 0.f, 1e-5f);
}

// ---- Deployment, hits, refunds and the pool --------------------------------------------------

class BuildTest : public ItemsTest {
 protected:
  static constexpr EItemType kWall = EItemType::WoodWallHD1A1;

  // Puts a stack of walls into slot 0 and its building into the role's hand, ready for
  // OnChargeStart. Returns null when the given item is not a Build, so callers check before use.
  Build* Held(Role& role, int count) {
    auto* build = dynamic_cast<Build*>(Give(role, 0, kWall, count));
    if (!build) return nullptr;
    role.m_pAcitveItem = build;
    build->OutSlot();
    return build;
  }
  // Takes a building from the pool and deploys it with no role, stack or stored items involved.
  // The position is set before DoDeploy so that the building is already in its place when it is
  // deployed.
  Build* Deployed(EItemType type, Vector3 at) {
    auto* build = dynamic_cast<Build*>(TakeItemFromPool(type));
    if (!build) return nullptr;
    build->transform().SetPosition(at);
    build->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
    build->BuildInit(nullptr, nullptr, 0.f, EItemType::None);
    build->DoDeploy();
    return build;
  }
  // Compares addresses, so it finds this very building and not another of the same type.
  bool Listed(const Build& b) const {
    const Match& m = sandbox->match();
    for (const auto& h : m.m_pAllBuildList)
      if (h.Get() == &b) return true;
    return false;
  }
  // Both the obstacle and the mesh piece must exist and be active through all their parents; one
  // of them alone does not count as carving.
  static bool Carving(const Build& b) {
    return b.m_pNavMeshObstacle && b.m_pNavMeshObstacle->gameObject().activeInHierarchy() && b.m_pNavMeshPiece &&
           b.m_pNavMeshPiece->gameObject().activeInHierarchy();
  }
  // Adds up every matching slot, so a refund split over several stacks is still counted in full.
  static int Count(const Role& role, EItemType type) {
    int n = 0;
    for (const StackItem& s : role.m_pBackPackDataList)
      if (s.m_eItemType == type) n += s.m_iCount;
    return n;
  }
};

TEST_F(BuildTest, DeployingFromAStackPlacesOneAndKeepsTheRestInTheHand) {
  Role* role = MakeRole();
  Build* held = Held(*role, 3);
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(Carving(*held)) << "a held building carves nothing";
  held->transform().SetPosition({2, 0, 5});
  // With three in the stack a second building is placed, the count falls from 3 to 2, and the held
  // one stays undeployed with its owner.
  held->OnChargeStart();
  // Taken by reference, so the same slot can be set to its last unit below and read again after it
  // is emptied.
  StackItem& slot = role->m_pBackPackDataList[0];
  EXPECT_EQ(slot.m_iCount, 2);
  EXPECT_EQ(held->Owner(), role);
  EXPECT_FALSE(held->m_bIsDeployed);
  const Match& m = sandbox->match();
  ASSERT_EQ(m.m_pAllBuildList.size(), 1u);
  Build* placed = m.m_pAllBuildList.front().Get();
  ASSERT_NE(placed, held);
  EXPECT_TRUE(placed->m_bIsDeployed);
  EXPECT_EQ(placed->Owner(), nullptr);
  EXPECT_NEAR(placed->transform().position().z, 5.f, 1e-5f);
  EXPECT_EQ(placed->gameObject().layer(), StaticInfo::PropLayer);
  EXPECT_TRUE(Carving(*placed));
  EXPECT_FALSE(placed->Enabled());
  EXPECT_FALSE(Ownerless(*placed));
  EXPECT_EQ(m.m_pAllBuildDict.at(kWall).size(), 1u);

  // The last unit deploys the held building itself and empties the slot.
  slot.m_iCount = 1;
  held->OnChargeStart();
  EXPECT_TRUE(held->m_bIsDeployed);
  EXPECT_EQ(held->Owner(), nullptr);
  EXPECT_EQ(slot.m_eItemType, EItemType::None);
  EXPECT_EQ(role->m_pAcitveItem.Get(), nullptr);
  EXPECT_EQ(m.m_pAllBuildList.size(), 2u);
  // Fixed: a kinematic body and no collect timer, so it neither falls nor expires.
  EXPECT_TRUE(held->IsKinematicRigidbody());
  // Thirty steps of half a second make 15 simulated seconds, time enough for a fall or an expiry
  // to show.
  for (int i = 0; i < 30; ++i) sandbox->Step(0.5f);
  EXPECT_TRUE(held->m_bActiveGo);
  EXPECT_NEAR(held->transform().position().y, 0.f, 1e-4f);
}

TEST_F(BuildTest, ARefusedDeploymentChangesNothing) {
  // The override makes the deployment condition answer no. Nothing else is prepared on the object,
  // neither owner, slot nor Init, so a refusal has to end the call without needing them.
  struct Refusing : Build {
    bool DeployConditionCheck() override { return false; }
  };
  eng::GameObject* o = sandbox->engine().CreateObject("Refusing");
  auto* b = o->AddComponent<Refusing>();
  b->OnChargeStart();
  EXPECT_FALSE(b->m_bIsDeployed);
  EXPECT_TRUE(sandbox->match().m_pAllBuildList.empty());
}

TEST_F(BuildTest, DestroyedBuildingsRefundOnlyWithinReachAndReturnToThePool) {
  // The blocks' own ingredient has no item record yet; a record of the test's own refunds a
  // building block (a type the backpack can hold), two of the slot but one pick-up count.
  ItemInitial record = *FindItemInitial(kWall);
  const EItemType ingredient = EItemType::WoodFloorHD1A1;
  record.m_pFormulaItemTypeList = std::vector<StackItem>{StackItem(ingredient, 2)};
  const ItemInitial* ingredientRecord = FindItemInitial(ingredient);
  ASSERT_NE(ingredientRecord, nullptr);
  // The pick-up count must be 1 for the case to tell anything: the formula slot says 2, so a
  // refund of 1 shows which of the two numbers is used.
  ASSERT_EQ(ingredientRecord->m_ustPickUpCount, 1);

  struct Case {
    const char* what;
    Vector3 role;
    int refunded;
  };
  const Case cases[] = {{"standing at it", {0, 0, 0.5f}, ingredientRecord->m_ustPickUpCount},
                        {"far away", {0, 0, 10.f}, 0}};
  for (const Case& c : cases) {
    Build* b = Deployed(kWall, {0, 0, 0});
    ASSERT_NE(b, nullptr);
    // The record is a local of this test, so the building may point to it only while the case
    // runs. It gets the registry's record back at the end of the loop, before the pool can hand it
    // out again.
    b->m_pInitialData = &record;
    // A new role for each case starts with none of the ingredient, so the count is this refund
    // alone.
    Role* role = MakeRole();
    role->transform().SetPosition(c.role);
    // One point more than the current health makes a single hit destroy the building.
    b->BeHit(*role, b->m_pCurrentData->m_fHealth + 1.f);
    EXPECT_EQ(Count(*role, ingredient), c.refunded) << c.what;
    EXPECT_FALSE(b->m_bActiveGo) << c.what;
    EXPECT_FALSE(Listed(*b)) << c.what;
    b->m_pInitialData = FindItemInitial(kWall);
  }
  // Without a role nothing is refunded, and nothing breaks.
  Build* b = Deployed(kWall, {0, 0, 0});
  // After this the building is already back in its pool, and AddBackPack is still called on it
  // without a role.
  b->BuildDestroy(nullptr);
  b->AddBackPack(nullptr);
  EXPECT_FALSE(b->m_bActiveGo);
}

TEST_F(BuildTest, ARefundTakesOnlyWhatTheBackpackPlaces) {
  Role* role = MakeRole(true);
  // One wall in every slot leaves no free slot, and the refunded floor is another type, so it
  // cannot join a stack that is there.
  for (StackItem& s : role->m_pBackPackDataList) {
    s.SetItemType(kWall);
    s.m_iCount = 1;
  }
  ItemInitial record = *FindItemInitial(kWall);
  record.m_pFormulaItemTypeList = std::vector<StackItem>{StackItem(EItemType::WoodFloorHD1A1, 1)};
  Build* b = Deployed(kWall, {0, 0, 0});
  b->m_pInitialData = &record;
  b->AddBackPack(role);
  // The list of gained items is static and shared by all buildings. It must be empty here because
  // the backpack placed nothing.
  EXPECT_TRUE(Build::s_gainedItemList.empty());
  const std::vector<std::string> messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), TextTable::Text_BackpackIsFullPickupFailed());
  b->m_pInitialData = FindItemInitial(kWall);
}

TEST_F(BuildTest, BackInThePoolABuildingIsUnlistedOffTheNavMeshAndEmpty) {
  Build* b = Deployed(kWall, {1, 0, 1});
  ASSERT_NE(b, nullptr);
  // Four stones give the slot some content, so that its clearing on Collect can be seen.
  b->m_pStackItemList = {StackItem(0, EItemType::Stone, 4, 0)};
  ASSERT_TRUE(Listed(*b));
  b->Collect();
  EXPECT_FALSE(Listed(*b));
  EXPECT_FALSE(b->m_bIsDeployed);
  EXPECT_EQ(b->gameObject().layer(), StaticInfo::ItemLayer);
  // The objects' own flags are read here, not activeInHierarchy, which would also be false if just
  // a parent were switched off.
  EXPECT_FALSE(b->m_pNavMeshObstacle->gameObject().activeSelf());
  EXPECT_FALSE(b->m_pNavMeshPiece->gameObject().activeSelf());
  // The slot itself remains in the list and only its content is cleared, which is why front() can
  // be read.
  EXPECT_EQ(b->m_pStackItemList.front().m_eItemType, EItemType::None);

  // Taken again, it holds only the slots it is given, never its last life's.
  auto* again = dynamic_cast<Build*>(TakeItemFromPool(kWall));
  ASSERT_EQ(again, b) << "the pool hands the same building back";
  again->Init(GameUtil::NextUniqueId(), kWall, nullptr, nullptr);
  const std::vector<StackItem> given = {StackItem(0, EItemType::Stone, 2, 0)};
  // One given slot must leave exactly one in each list; a second would be the emptied slot from
  // before.
  again->BuildInit(&given, &given, 0.f, EItemType::None);
  EXPECT_EQ(again->m_pQueueItemList.size(), 1u);
  EXPECT_EQ(again->m_pStackItemList.size(), 1u);
}

TEST_F(BuildTest, SimpleKindsInteractAfterBecomingTheInteractionBuilding) {
  Role* role = MakeRole(true);
  // Static, so the callback below can reach it without a capture.
  static Build* interacted = nullptr;
  Build::s_interactBuild = [](Build& b, Role&) { interacted = &b; };
  std::string talk;
  Build::s_world.showTalk = [&talk](const std::string& graph) { talk = graph; };
  std::vector<StackItem>* shown = nullptr;
  // Keeps the address of the list it is handed, so the crate's check can prove that the opener
  // works on the crate's own slots and not on a copy.
  DepositoryOpener::s_show = [&shown](std::vector<StackItem>& slots, bool keep) {
    shown = &slots;
    EXPECT_FALSE(keep);
  };

  auto* bed = sandbox->engine().CreateObject("Bed")->AddComponent<Bed>();
  bed->DoInteract(*role);
  EXPECT_EQ(interacted, bed);
  EXPECT_EQ(talk, "BedSleep");

  auto* crate = sandbox->engine().CreateObject("Crate")->AddComponent<Crate>();
  crate->DoInteract(*role);
  EXPECT_EQ(interacted, crate);
  EXPECT_EQ(shown, &crate->m_pStackItemList);

  auto* lantern = sandbox->engine().CreateObject("Lantern")->AddComponent<Lantern>();
  lantern->DoInteract(*role);
  EXPECT_EQ(interacted, lantern);
  ASSERT_TRUE(ui->m_pDialog);
  EXPECT_EQ(ui->m_pDialog->m_pContentText->text(), TextTable::Text_ConfirmRemove());
  // The lantern and the block ask with the same text, so the lantern's question is answered before
  // the block's is looked at.
  ui->m_pDialog->No();

  // A block asks first; no keeps it, yes takes it back into its pool.
  Build* block = Deployed(kWall, {0, 0, 0});
  ASSERT_NE(dynamic_cast<BuildingBlock*>(block), nullptr);
  block->DoBuildInteract(*role);
  EXPECT_EQ(interacted, block);
  ASSERT_TRUE(ui->m_pDialog);
  EXPECT_EQ(ui->m_pDialog->m_pContentText->text(), TextTable::Text_ConfirmRemove());
  ui->m_pDialog->No();
  EXPECT_TRUE(block->m_bActiveGo);
  // Having been told no, the block must ask again on the next interaction; only then does yes
  // unlist it.
  block->DoBuildInteract(*role);
  ui->m_pDialog->Yes();
  EXPECT_FALSE(block->m_bActiveGo);
  EXPECT_FALSE(Listed(*block));

  Build::s_interactBuild = nullptr;
  // The hook is static but refers to the local `shown`, so it is cleared before the test returns.
  DepositoryOpener::s_show = nullptr;
}

}  // namespace
