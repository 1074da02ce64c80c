// `harlowin scenario build`: the player builds on the flat ground of BuildLevel_12 in a build
// level. It holds a stack of walls and one of floor blocks, previews and deploys from the stacks,
// snaps a second wall to the first's anchors, turns the preview with button C, puts a block on the
// whole-unit grid, removes one through its dialog, destroys a wall standing close (a refund) and
// one from afar (nothing), and measures the nav path across the first wall's place before and
// after it stood there. The deployed buildings are saved under BuildLevel_12.

#include <string>

#include "app/scenario_script.h"
#include "characters/role.h"
#include "combat/items/build.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_world.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_services.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "platform/sandbox.h"

namespace app {
namespace {

constexpr hw::EItemType kWall = hw::EItemType::WoodWallHD1A1;
constexpr hw::EItemType kFloor = hw::EItemType::WoodFloorHD1A1;

nlohmann::ordered_json Vec(const eng::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// The nav path between two points: its status, corners and length; answers the corners.
std::size_t NotePath(ScenarioRun& run, const char* when) {
  eng::NavPath path;
  const eng::NavPathStatus status = eng::NavMeshWorld::Current().CalculatePath({0.f, 0.f, 1.f}, {0.f, 0.f, 8.f}, path);
  float length = 0.f;
  for (std::size_t i = 1; i < path.corners().size(); ++i)
    length += glm::length(path.corners()[i].position - path.corners()[i - 1].position);
  ScenarioEvent& e = run.Note("path");
  e.fields["when"] = when;
  e.fields["complete"] = status == eng::NavPathStatus::Complete;
  e.fields["corners"] = path.corners().size();
  e.fields["length"] = length;
  return path.corners().size();
}

struct Builder {
  hw::Sandbox& sandbox;
  ScenarioRun& run;
  hw::Role& player;

  // The slot's live building drawn into the hand.
  hw::Build* Draw(int index) {
    hw::StackItem& slot = player.m_pBackPackDataList[static_cast<std::size_t>(index)];
    auto* build = dynamic_cast<hw::Build*>(slot.m_pItem.Get());
    if (!build) return nullptr;
    if (hw::Item* old = player.m_pAcitveItem.Get(); old && old != build) old->InSlot();
    player.m_pAcitveItem = build;
    build->OutSlot();
    return build;
  }
  // Aims at a point of the ground and shows the preview there.
  void Aim(hw::Build& build, const eng::Vector3& at) {
    player.m_vLookAtPos = at;
    build.UpdatePreview();
    ScenarioEvent& e = run.Note("preview");
    e.fields["type"] = std::string(hw::EnumName(build.m_eItemType));
    e.fields["position"] = Vec(build.transform().position());
    e.fields["rotation"] = build.transform().eulerAngles().y;
  }
  hw::Build* LastListed() const {
    const auto& list = sandbox.match().m_pAllBuildList;
    return list.empty() ? nullptr : list.back().Get();
  }
  hw::Build* Deploy(hw::Build& held) {
    held.OnChargeStart();
    for (int i = 0; i < 3; ++i) StepScenario(sandbox, run);
    return LastListed();
  }
};

}  // namespace

void BuildScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  eng::GameObject* managers = engine.CreateObject("BuildManagers");
  hw::PersistManager* persist = managers->AddComponent<hw::PersistManager>();
  persist->Init();
  managers->AddComponent<hw::DialogueManager>();
  hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) return run.Fail("no game manager");
  gm->m_sSceneName = "BuildLevel_12";
  gm->m_eBuildLevel = hw::EBuildLevel::Build;
  sandbox.match().m_bBuildRecordLoaded = true;  // the map's saved buildings (none) are in place

  hw::Build::s_world.trace = [&run](hw::Build& b, const char* what) {
    ScenarioEvent& e = run.Note(what);
    e.fields["type"] = std::string(hw::EnumName(b.m_eItemType));
    e.fields["m_iId"] = b.m_iId;
    e.fields["position"] = Vec(b.transform().position());
  };
  struct Untrace {
    ~Untrace() { hw::Build::s_world.trace = {}; }
  } untrace;

  auto* player = dynamic_cast<hw::Role*>(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  if (!player) return run.Fail("no player role");
  // Stacks of three walls and two floor blocks in the first two slots, with their live items.
  const std::pair<hw::EItemType, int> stacks[] = {{kWall, 3}, {kFloor, 2}};
  for (int i = 0; i < 2; ++i) {
    hw::StackItem& slot = player->m_pBackPackDataList[static_cast<std::size_t>(i)];
    if (slot.m_pItem) slot.m_pItem->CollectInBackPack();
    slot.SetItemType(stacks[i].first);
    slot.m_pItemInitial = hw::FindItemInitial(stacks[i].first);
    slot.m_iCount = stacks[i].second;
    hw::Item* item = hw::TakeItemFromPool(stacks[i].first);
    if (!item) return run.Fail("no building of " + std::string(hw::EnumName(stacks[i].first)) + " in the pools");
    item->Init(hw::GameUtil::NextUniqueId(), stacks[i].first, player, &slot);
  }
  StepScenario(sandbox, run);
  Builder b{sandbox, run, *player};
  const std::size_t straight = NotePath(run, "before");

  hw::Build* held = b.Draw(0);
  if (!held) return run.Fail("the wall could not be drawn");
  hw::Build::m_fRotate = 0.f;
  // Button C turns the preview: the wall comes to stand across the path.
  const hw::Role::Button* c = hw::Role::FindButton("C");
  if (!c) return run.Fail("no button C");
  (player->*(c->press))();
  run.Note("turn").fields["m_fRotate"] = hw::Build::m_fRotate;
  b.Aim(*held, {0.5f, 0.f, 4.5f});
  hw::Build* wall1 = b.Deploy(*held);
  if (!wall1 || wall1 == held) return run.Fail("the first wall was not deployed from the stack");
  run.Note("left").fields["count"] = player->m_pBackPackDataList[0].m_iCount;
  if (player->m_pBackPackDataList[0].m_iCount != 2) run.Fail("the stack did not lose one wall");
  for (int i = 0; i < 10; ++i) StepScenario(sandbox, run);
  if (NotePath(run, "after") <= straight) run.Fail("the path did not go round the deployed wall");

  b.Aim(*held, {2.3f, 0.f, 4.3f});
  hw::Build* wall2 = b.Deploy(*held);
  const eng::Vector3 snapped = wall2 ? wall2->transform().position() : eng::Vector3(0.f);
  run.Note("snapped").fields["position"] = Vec(snapped);
  if (!wall2 || glm::length(snapped - eng::Vector3(2.f, 0.f, 4.f)) > 1e-3f) run.Fail("the second wall did not snap");

  // The last wall leaves the hand and its slot empty.
  b.Aim(*held, {-4.4f, 0.f, 1.2f});
  b.Deploy(*held);
  run.Note("left").fields["slot"] = std::string(hw::EnumName(player->m_pBackPackDataList[0].m_eItemType));
  if (!held->m_bIsDeployed || player->m_pBackPackDataList[0].m_eItemType != hw::EItemType::None)
    run.Fail("the last wall did not empty its slot");

  hw::Build* floorHeld = b.Draw(1);
  if (!floorHeld) return run.Fail("the floor block could not be drawn");
  for (int i = 0; i < 3; ++i) (player->*(c->press))();  // four turns in all: back to the first rotation
  run.Note("turn").fields["m_fRotate"] = hw::Build::m_fRotate;
  b.Aim(*floorHeld, {-3.7f, 0.f, 2.9f});
  hw::Build* floor = b.Deploy(*floorHeld);
  const eng::Vector3 onGrid = floor ? floor->transform().position() : eng::Vector3(0.f);
  run.Note("grid").fields["position"] = Vec(onGrid);
  if (!floor || onGrid.x != -3.f || onGrid.z != 2.f) run.Fail("the block was not put on the whole-unit grid");

  // The block's own dialog removes it.
  if (floor) {
    floor->DoBuildInteract(*player);
    hw::UIManager* ui = hw::UIManager::Instance();
    hw::Dialog* dialog = ui ? ui->m_pDialog.Get() : nullptr;
    if (!dialog) return run.Fail("no removal dialog");
    run.Note("dialog").fields["text"] = dialog->m_pContentText ? dialog->m_pContentText->text() : std::string();
    dialog->Yes();
    run.Note("removed").fields["listed"] = sandbox.match().m_pAllBuildList.size();
    if (floor->m_bActiveGo) run.Fail("the dialog's yes did not remove the block");
  }

  // A wall destroyed standing at it gives its ingredients back; one destroyed from afar nothing.
  // (The blocks' ingredient has no item record yet, so what a refund places is counted as it is.)
  const auto refunds = [&run] {
    int n = 0;
    for (const ScenarioEvent& e : run.events) n += e.event == "AddBackPack";
    return n;
  };
  player->transform().SetPosition({0.f, 0.f, 3.5f});
  if (wall1) wall1->BeHit(*player, wall1->m_pCurrentData->m_fHealth + 1.f);
  run.Note("destroyed").fields["refund"] = refunds();
  if (refunds() != 1) run.Fail("the wall destroyed close gave nothing back");
  player->transform().SetPosition({0.f, 0.f, -6.f});
  if (wall2) wall2->BeHit(*player, wall2->m_pCurrentData->m_fHealth + 1.f);
  run.Note("destroyed").fields["refund"] = refunds() - 1;
  if (refunds() != 1) run.Fail("the wall destroyed from afar gave something back");
  StepScenario(sandbox, run);

  // The last floor block deploys from the hand, which saves the build level.
  player->transform().SetPosition({0.f, 0.f, 0.f});
  b.Aim(*floorHeld, {3.5f, 0.f, -4.5f});
  b.Deploy(*floorHeld);
  persist->SaveAll(false);
  const auto key = hw::PersistServices::SceneNameValue("BuildLevel_12");
  const hw::BuildPersist* saved = key ? persist->m_pBuildPersistDict.Find(*key) : nullptr;
  const std::size_t count = saved ? saved->m_pDeployPersistList.size() : 0;
  run.Note("saved").fields["buildings"] = count;
  if (count != sandbox.match().m_pAllBuildList.size() || count == 0) run.Fail("the saved buildings are not those standing");
  run.state["m_pAllBuildList"] = sandbox.match().m_pAllBuildList.size();
}

}  // namespace app
