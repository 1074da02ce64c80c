// The squad operations on a sandbox match: the bits each command sets and clears, who receives
// a command under each taker, the match's records of takers and the per-team taker choice.
#include "ui/squad_commands.h"

#include <memory>
#include <vector>

#include "characters/role_fixture.h"
#include "characters/character_types.h"
#include "data/character_initial.h"
#include "match/match.h"
#include "platform/sandbox.h"

namespace {

using hw::ECommandType;
using hw::ESpecialCharacter;
namespace C = hw::SquadCommand;

// Starting from every bit shows what a command clears; starting from 0 shows what it sets.
constexpr int kAll = C::Assault | C::FollowMe | C::Stand | C::Gather | C::StopAssault | C::Cure | C::CutTree |
                     C::MineOre | C::Square | C::Line | C::VFormation;

TEST(SquadCommandMaskTest, EachCommandSetsItsBitAndClearsOrKeepsTheOthersByItsRow) {
  // Both columns are needed to tell a kept bit from a set one. FollowMe gives FollowMe and
  // StopAssault from all bits but FollowMe alone from none, so it keeps StopAssault without ever
  // setting it. The None row leaves either start unchanged.
  const struct {
    ECommandType command;
    int fromAll, fromNone;
  } rows[] = {
      {ECommandType::Assault, C::Assault, C::Assault},
      {ECommandType::FollowMe, C::FollowMe | C::StopAssault, C::FollowMe},
      {ECommandType::Stand, C::Stand | C::StopAssault, C::Stand},
      {ECommandType::Gather, C::Gather, C::Gather},
      {ECommandType::StopAssault, kAll & ~(C::Assault | C::Cure | C::CutTree | C::MineOre), C::StopAssault},
      {ECommandType::Cure, kAll & ~(C::Gather | C::StopAssault | C::CutTree | C::MineOre), C::Cure},
      {ECommandType::CutTree, C::CutTree, C::CutTree},
      {ECommandType::MineOre, C::MineOre, C::MineOre},
      {ECommandType::Square, C::Square | C::StopAssault, C::Square},
      {ECommandType::Line, C::Line | C::StopAssault, C::Line},
      {ECommandType::VFormation, C::VFormation | C::StopAssault, C::VFormation},
      {ECommandType::None, kAll, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(hw::SquadCommands::CommandMask(kAll, row.command), row.fromAll) << static_cast<int>(row.command);
    EXPECT_EQ(hw::SquadCommands::CommandMask(0, row.command), row.fromNone) << static_cast<int>(row.command);
  }
  // FollowMe first replaces Assault. StopAssault then adds its own bit and clears only Assault,
  // Cure, CutTree and MineOre, so FollowMe stays.
  const int followThenStop =
      hw::SquadCommands::CommandMask(hw::SquadCommands::CommandMask(C::Assault, ECommandType::FollowMe),
                                     ECommandType::StopAssault);
  EXPECT_EQ(followThenStop, C::FollowMe | C::StopAssault) << "the squad follows without attacking";
  EXPECT_EQ(hw::SquadCommands::CommandMask(C::Line, ECommandType::StopAssault), C::Line | C::StopAssault)
      << "a formation survives StopAssault";
}

// The fixture spawns characters of a chosen kind and team and controls what each holds in hand.
// The tests issue commands through SquadCommands, then read the characters' masks, the match's
// taker records and the messages.
class SquadCommandsTest : public characters_testing::RoleTest {
 protected:
  SquadCommandsTest() {
    match = hw::Match::Instance();
    // The hook is static and outlives the fixture. The destructor puts the old one back, because
    // the lambda below captures this fixture and would otherwise be called after it is gone.
    savedItem2 = hw::Role::s_itemInHand;
    // The hero is compared at each call, so a test may assign archerHero later. Until then nobody
    // holds an item.
    hw::Role::s_itemInHand = [this](hw::Character& c) -> hw::IRoleItem* { return &c == archerHero ? &bow : nullptr; };
    bow.record.m_iRootItemType = hw::StaticInfo::PrimaryThrowMask;
  }
  ~SquadCommandsTest() override { hw::Role::s_itemInHand = savedItem2; }

  hw::Character* Spawn(hw::ETeam team, ESpecialCharacter kind, float x) {
    hw::Character* c = sandbox->Spawn(hw::ECharacterType::Soldier, team, {x, 0.f, 0.f});
    EXPECT_TRUE(c);
    // The initial data is copied before the kind is written, so the change reaches this character
    // alone even where others hold the same record.
    auto record = std::make_shared<hw::CharacterInitial>(*c->m_pInitialData);
    record->m_eSpecialCharacter = kind;
    c->m_pInitialData = record;
    return c;
  }
  // Returns the recorded takers of one command as plain pointers, in recorded order, so a test can
  // compare them with a list of spawned characters.
  std::vector<hw::Character*> Takers(hw::ETeam team, ECommandType command) {
    std::vector<hw::Character*> out;
    for (const auto& h : match->m_pCommandTakerDict[team][static_cast<int>(command)]) out.push_back(h.Get());
    return out;
  }

  hw::Match* match = nullptr;
  characters_testing::FakeItem bow;
  hw::Character* archerHero = nullptr;
  std::function<hw::IRoleItem*(hw::Character&)> savedItem2;
};

TEST_F(SquadCommandsTest, ReceiversByTakerFollowTheHeroRules) {
  ASSERT_TRUE(match);
  hw::Character* infantry = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Infantry, 1.f);
  hw::Character* archer = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Archer, 2.f);
  hw::Character* cavalry = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Cavalry, 3.f);
  archerHero = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Hero, 4.f);
  hw::Character* rider = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Hero, 5.f);
  hw::Character* walker = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Hero, 6.f);
  hw::Character* hidden = Spawn(hw::ETeam::TeamB, ESpecialCharacter::None, 7.f);
  Spawn(hw::ETeam::TeamA, ESpecialCharacter::Archer, 8.f);
  // Riding is all that sets this hero apart from the walker. It moves him into the cavalry's
  // receivers and does not take him out of the infantry's.
  rider->m_pDrivable = sandbox->engine().CreateObject("Horse")->AddComponent<hw::Unit>();
  sandbox->Step();
  match->InvisibleAddToOtherTeam(*hidden);  // hidden from team A only
  using V = std::vector<hw::Character*>;
  // The expected lists follow the order of spawning, and the archer of team A must not appear in
  // them.
  EXPECT_EQ(hw::SquadCommands::Receivers(hw::ETeam::TeamB, ESpecialCharacter::Archer), (V{archer, archerHero}))
      << "a hero on foot with a bow; not the rider";
  EXPECT_EQ(hw::SquadCommands::Receivers(hw::ETeam::TeamB, ESpecialCharacter::Cavalry), (V{cavalry, rider}));
  // Infantry also addresses every hero, mounted or not, but neither the archer, the cavalry nor
  // the character of kind None.
  EXPECT_EQ(hw::SquadCommands::Receivers(hw::ETeam::TeamB, ESpecialCharacter::Infantry),
            (V{infantry, archerHero, rider, walker}));
  // None addresses the whole team: three soldiers, three heroes and the hidden one make 7. Being
  // hidden from the other team does not keep a character from hearing its own.
  EXPECT_EQ(hw::SquadCommands::Receivers(hw::ETeam::TeamB, ESpecialCharacter::None).size(), 7u);
  walker->m_pCurrentData->SetHealth(0.f);
  EXPECT_EQ(hw::SquadCommands::Receivers(hw::ETeam::TeamB, ESpecialCharacter::Infantry),
            (V{infantry, archerHero, rider}))
      << "the dead receive nothing";
}

TEST_F(SquadCommandsTest, ACommandGivesEveryReceiverTheFirstOnesMaskAndRecordsThem) {
  ASSERT_TRUE(match);
  hw::Character* a = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Archer, 1.f);
  hw::Character* b = Spawn(hw::ETeam::TeamB, ESpecialCharacter::Infantry, 2.f);
  hw::Character* mate = Spawn(hw::ETeam::TeamA, ESpecialCharacter::None, 3.f);
  sandbox->Step();
  // The masks differ so that copying shows. Worked out from its own bits, b would end with
  // StopAssault alone; with the first receiver's mask it gains Line as well.
  a->m_iCommand = C::Line;
  b->m_iCommand = C::Assault | C::Cure;
  const int mateMask = mate->m_iCommand;
  ClearMessages();
  // No taker has been chosen for team B yet, so the command goes to all of its members.
  hw::SquadCommands::OnCommand(ECommandType::StopAssault, hw::ETeam::TeamB, "");
  EXPECT_EQ(a->m_iCommand, C::Line | C::StopAssault);
  EXPECT_EQ(b->m_iCommand, C::Line | C::StopAssault) << "a copy of the first receiver's mask";
  EXPECT_EQ(mate->m_iCommand, mateMask) << "another team is not addressed";
  EXPECT_EQ(Takers(hw::ETeam::TeamB, ECommandType::StopAssault), (std::vector<hw::Character*>{a, b}));
  EXPECT_EQ(match->m_pCommandTakerIdDict[hw::ETeam::TeamB], (std::vector<std::int32_t>{a->m_iId, b->m_iId}));
  EXPECT_EQ(match->m_pCommandTakerDict.size(), 3u) << "made for every team on the first command";
  EXPECT_TRUE(Messages().empty()) << "the AI's commands are silent";

  // A second command to other takers replaces the id set; the first list stays recorded.
  hw::SquadCommands::OnCommandTaker(ESpecialCharacter::Infantry, hw::ETeam::TeamB);
  // With a left out, b is the first receiver, and its own Line and StopAssault are cleared down to
  // Gather.
  hw::SquadCommands::OnCommand(ECommandType::Gather, hw::ETeam::TeamB, "");
  EXPECT_EQ(b->m_iCommand, C::Gather);
  EXPECT_EQ(a->m_iCommand, C::Line | C::StopAssault);
  EXPECT_EQ(match->m_pCommandTakerIdDict[hw::ETeam::TeamB], (std::vector<std::int32_t>{b->m_iId}));
  // The lists are kept per command, while the id set holds only the takers of the team's latest
  // command.
  EXPECT_EQ(Takers(hw::ETeam::TeamB, ECommandType::StopAssault).size(), 2u);

  // Nobody addressed: no mask changes and the record of the command becomes empty.
  hw::SquadCommands::OnCommandTaker(ESpecialCharacter::Cavalry, hw::ETeam::TeamB);
  hw::SquadCommands::OnCommand(ECommandType::Gather, hw::ETeam::TeamB, "");
  // An empty list means that the latest Gather reached nobody. It does not mean that nobody is
  // gathering: b still has the bit from the command before.
  EXPECT_TRUE(Takers(hw::ETeam::TeamB, ECommandType::Gather).empty());
  EXPECT_TRUE(match->m_pCommandTakerIdDict[hw::ETeam::TeamB].empty());
  EXPECT_EQ(b->m_iCommand, C::Gather);
}

TEST_F(SquadCommandsTest, TheTakerIsKeptPerTeamAndOnlyThePlayersTeamSeesMessages) {
  ASSERT_TRUE(match);
  match->m_ePlayerTeam = hw::ETeam::TeamA;
  hw::Character* ours = Spawn(hw::ETeam::TeamA, ESpecialCharacter::None, 1.f);
  Spawn(hw::ETeam::TeamB, ESpecialCharacter::Archer, 2.f);
  sandbox->Step();
  ClearMessages();
  hw::SquadCommands::OnCommandTaker(ESpecialCharacter::Archer, hw::ETeam::TeamB);
  EXPECT_EQ(hw::SquadCommands::Taker(hw::ETeam::TeamA), ESpecialCharacter::None) << "team B's choice is its own";
  EXPECT_TRUE(Messages().empty());
  // The text passed in is shown after the name of the taker, which is "Everyone" while the choice
  // is None.
  hw::SquadCommands::OnCommand(ECommandType::Assault, hw::ETeam::TeamA, "Assault");
  EXPECT_TRUE(ours->IsCommand(C::Assault)) << "the player's command still reaches everyone";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().front(), "Everyone Assault");
  ClearMessages();
  // Choosing a taker is announced by itself, before any command, and even though team A has no
  // cavalry here.
  hw::SquadCommands::OnCommandTaker(ESpecialCharacter::Cavalry, hw::ETeam::TeamA);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Cavalry hearing order"}));
}

}  // namespace
