/*
 * Checks the object templates from which characters are built, loaded by the path that belongs to
 * a character's asset type. One test walks the character table and expects a template for each
 * asset type in it. Others spawn a humanoid and an animal and look at the components, layers and
 * slots that the rig gave them. The last shows where a template comes from when no content file
 * exists for its path.
 */
#include "characters/character_templates.h"

#include <gtest/gtest.h>

#include "data/asset_path_tool.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "characters/event_receiver.h"
#include "engine/audio/audio_source.h"
#include "engine/bt/behavior_tree.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "engine/rig/secondary_motion.h"
#include "foundation/pool/resource_cache.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::ECharacterType;

class CharacterTemplatesTest : public SandboxTest {};

TEST_F(CharacterTemplatesTest, EveryAssetTypeOfTheTableHasATemplateAndNoOtherTypeHasOne) {
  // A set, because several character types can share one asset type. Empty records and records
  // with asset type None ask for no template and are left out.
  std::set<ECharacterType> assets;
  for (const auto& [type, record] : hw::StaticInfo::Instance().m_pCharacterInitialData)
    if (record && record->m_eAssetCharacterType != ECharacterType::None) assets.insert(record->m_eAssetCharacterType);
  ASSERT_FALSE(assets.empty());
  for (ECharacterType asset : assets) {
    const auto path = hw::AssetPathTool::GetCharacterTypePath(asset);
    ASSERT_TRUE(path);
    const auto tmpl = sandbox->resources().Load<eng::ObjectTemplate>(*path);
    ASSERT_TRUE(tmpl) << *path;
    // The template carries the enum name of its asset type, so a path that led to another type's
    // rig would show here.
    EXPECT_EQ(tmpl->name(), hw::EnumName(asset));
  }
  // SwordmanB uses KnightTeamA's rig: its own path names nothing.
  const auto own = hw::AssetPathTool::GetCharacterTypePath(ECharacterType::SwordmanB);
  // A path is answered even for a type that has no template. Only the load tells the difference,
  // by returning null.
  ASSERT_TRUE(own);
  EXPECT_FALSE(assets.contains(ECharacterType::SwordmanB));
  EXPECT_FALSE(sandbox->resources().Load<eng::ObjectTemplate>(*own));
  EXPECT_FALSE(sandbox->resources().Load<eng::ObjectTemplate>("Character/NoSuchType"));
}

TEST_F(CharacterTemplatesTest, AHumanoidRigCarriesItsBodyPartsOnTheTeamLayers) {
  hw::Character* c = Spawn(ECharacterType::KnightTeamA, {0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_pTransform, &c->transform()) << "the model is the root";
  EXPECT_FALSE(c->m_bAnimal);
  EXPECT_FLOAT_EQ(c->m_fFocusOffset, c->m_pInitialData->m_fHeight);
  EXPECT_EQ(c->gameObject().layer(), hw::StaticInfo::WholeBodyALayer);
  EXPECT_EQ(c->m_pHead->layer(), hw::StaticInfo::HeadTeamALayer);
  EXPECT_EQ(c->m_pHip->layer(), hw::StaticInfo::SpineTeamALayer);
  EXPECT_NE(c->m_pHead->GetComponent<eng::Collider>(), nullptr);
  const eng::FullBodyIK& full = *c->m_pFullBodyBipedIK;
  // Both ends of the limbs are sampled, since the foot and the hand must sit on the limb layer as
  // well as the upper bones.
  for (const auto* bone : {&full.leftThigh, &full.rightFoot, &full.leftUpperArm, &full.rightHand}) {
    ASSERT_TRUE(*bone);
    EXPECT_EQ((*bone)->layer(), hw::StaticInfo::LimbTeamALayer);
  }
  // One collider per limb, on its upper bone, reaches down the whole limb.
  for (const auto* bone : {&full.leftThigh, &full.rightThigh, &full.leftUpperArm, &full.rightUpperArm})
    EXPECT_NE((*bone)->GetComponent<eng::Collider>(), nullptr);
  EXPECT_NE(full.spine->GetComponent<eng::Collider>(), nullptr);
  EXPECT_TRUE(c->m_pRightHand && c->m_pLeftHand && c->m_pBackPack0 && c->m_pHeadAim);
  EXPECT_TRUE(c->m_pHiddenSlot) << "the slot that holds the backpack's hidden items";
  EXPECT_TRUE(c->m_pNavMeshAgent && c->m_pCharacterController && c->m_pCapsuleCollider);
  EXPECT_TRUE(c->m_pBehaviourTree && c->m_pEventReceiver && c->m_pSkinnedMeshRenderer && c->m_pModelLod);
  EXPECT_TRUE(c->m_pAudioSource && c->m_pFootstepAudioSource);
  // Two separate sources are needed here: one shared component would still pass the check above.
  EXPECT_NE(c->m_pAudioSource.Get(), c->m_pFootstepAudioSource.Get());
  EXPECT_TRUE(c->m_pGrounderIK && c->m_pAimIK && c->m_pInertia && c->m_pSpringBone);
  EXPECT_EQ(c->m_iClothCount, 1);
  ASSERT_TRUE(c->m_pPuppet);
  // The ragdoll puppet and the LOD model are part of the rig from the start, but both stay
  // switched off after a spawn.
  EXPECT_FALSE(c->m_pPuppet->gameObject().activeSelf());
  EXPECT_FALSE(c->m_pModelLod->activeSelf());
}

TEST_F(CharacterTemplatesTest, AnAnimalRigHasNoBipedSolvers) {
  hw::Character* horse = Spawn(ECharacterType::Horse, {0.f, 0.f, 8.f}, hw::ETeam::None);
  ASSERT_NE(horse, nullptr);
  EXPECT_TRUE(horse->m_bAnimal);
  // These handles stay empty on an animal, so code that uses a solver has to allow for a missing
  // one.
  EXPECT_FALSE(horse->m_pFullBodyBipedIK || horse->m_pGrounderIK || horse->m_pAimIK || horse->m_pSpringBone);
  EXPECT_TRUE(horse->m_pMouthSlot && horse->m_pTailSlot);
  sandbox->StepSeconds(0.5f);  // solver handles skip what is absent
  EXPECT_FALSE(horse->IsDie());
}

TEST_F(CharacterTemplatesTest, AContentFileAtTheSamePathWins) {
  // The factory answers only after templates and data files: a template there would be used.
  const auto path = hw::AssetPathTool::GetCharacterTypePath(ECharacterType::Zombie);
  ASSERT_TRUE(path);
  // Without this check the load below would prove nothing about the factory, because a content
  // file at the path would answer first.
  EXPECT_FALSE(std::filesystem::exists(sandbox->resources().contentDir() / "templates" / (*path + ".json")));
  EXPECT_TRUE(sandbox->resources().Load<eng::ObjectTemplate>(*path));
}

}  // namespace
