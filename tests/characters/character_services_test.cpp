/*
 * Checks three services that characters share: the tick offsets handed out in turn per interval,
 * the match's sets of characters hidden from a team, and the camera position read through a UI
 * callback. The offset counters are static, so that test clears them before and after itself. The
 * other two tests run on the sandbox's match and frames.
 */
#include "characters/character_services.h"

#include <gtest/gtest.h>

#include "foundation/game_manager.h"
#include "sandbox_fixture.h"

namespace {

TEST(AITickOffsets, CharactersOfOneIntervalTakeOffsetsInTurn) {
  hw::GameManager::m_pAITickOffsetCounterDict.clear();
  std::vector<std::int32_t> offsets;
  // The offset wraps at the interval: with 3, the fourth call gives 3 mod 3 = 0 and the fifth 4
  // mod 3 = 1.
  for (int i = 0; i < 5; ++i) offsets.push_back(hw::IMatch::AddAITickOffset(3));
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(hw::IMatch::AddAITickOffset(0), 0);
  EXPECT_EQ(hw::IMatch::AddAITickOffset(0), 1) << "interval 0 gives the counter itself";
  EXPECT_EQ(hw::IMatch::AddAITickOffset(-1), 0);
  EXPECT_EQ(hw::IMatch::AddAITickOffset(-1), 0);
  hw::GameManager::m_pAITickOffsetCounterDict.clear();
}

class InvisibleSetsTest : public characters_testing::SandboxTest {};

TEST_F(InvisibleSetsTest, ACharacterIsHiddenFromTheTeamsOtherThanItsOwnOnce) {
  hw::Character* none = Spawn(hw::ECharacterType::Zombie, {0.f, 0.f, 8.f}, hw::ETeam::None);
  hw::Character* b = Spawn(hw::ECharacterType::Zombie, {2.f, 0.f, 8.f}, hw::ETeam::TeamB);
  ASSERT_TRUE(none && b);
  hw::IMatch& match = sandbox->match();
  match.InvisibleAddToOtherTeam(*none);
  match.InvisibleAddToOtherTeam(*none);
  match.InvisibleAddToOtherTeam(*b);
  EXPECT_TRUE(match.IsInvisibleTo(hw::ETeam::TeamA, *none) && match.IsInvisibleTo(hw::ETeam::TeamB, *none));
  EXPECT_TRUE(match.IsInvisibleTo(hw::ETeam::TeamA, *b));
  EXPECT_FALSE(match.IsInvisibleTo(hw::ETeam::TeamB, *b));
  // One character was added twice, so a size of 2 shows that a repeated add leaves a single entry.
  EXPECT_EQ(match.m_pInvisibleCharacterDict[1].size(), 2u);
  match.InvisibleRemoveFromOtherTeam(*none);
  EXPECT_FALSE(match.IsInvisibleTo(hw::ETeam::TeamA, *none) || match.IsInvisibleTo(hw::ETeam::TeamB, *none));
}

TEST_F(InvisibleSetsTest, TheCameraIsReadOncePerFrame) {
  int reads = 0;
  hw::CharacterServices::s_ui.cameraPosition = [&] {
    ++reads;
    return eng::Vector3(1.f, 2.f, 3.f);
  };
  // Drops any position kept from before, so that the first read goes through the new callback.
  hw::CameraView::Invalidate();
  sandbox->Step();
  EXPECT_EQ(hw::CameraView::Position(), eng::Vector3(1.f, 2.f, 3.f));
  hw::CameraView::Position();
  EXPECT_EQ(reads, 1);
  sandbox->Step();
  hw::CameraView::Position();
  EXPECT_EQ(reads, 2);
}

}  // namespace
