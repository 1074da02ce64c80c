// The command tasks run by computer leaders: each reaches the squad operations for its role's
// team on start and succeeds on its first tick.
#include "ai/tasks/command_tasks.h"

#include <memory>
#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "characters/character_types.h"
#include "data/character_initial.h"
#include "platform/sandbox.h"
#include "ui/squad_commands.h"

namespace frame_testing {
namespace {

namespace C = hw::SquadCommand;

// Runs command tasks on the fixture's role and checks which units of which team end up with the
// order. The constructor binds the AI hooks first, because the tasks reach the squad operations
// through them. Spawn then adds units of a chosen team and kind, and Run ticks a one-task tree
// once. The result is read from the units' m_iCommand and from the taker, which SquadCommands
// keeps per team and which outlasts the tree that set it.
class CommandTaskTest : public FrameTest {
 protected:
  CommandTaskTest() { hw::SquadCommands::BindAIHooks(); }

  hw::Character* Spawn(hw::ETeam team, hw::ESpecialCharacter kind, float x) {
    hw::Character* c = sandbox->Spawn(hw::ECharacterType::Soldier, team, {x, 0.f, 0.f});
    EXPECT_TRUE(c);
    // The unit gets its own copy of the initial record before the kind is changed. Writing through
    // the existing pointer could change the kind of other units that share the record.
    auto record = std::make_shared<hw::CharacterInitial>(*c->m_pInitialData);
    record->m_eSpecialCharacter = kind;
    c->m_pInitialData = record;
    return c;
  }
  TaskStatus Run(const std::string& task, const std::string& params = "{}") {
    auto tree = Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}");
    if (!tree) return TaskStatus::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
};

TEST_F(CommandTaskTest, ALeaderOfTeamBCommandsTeamBOnlyAndSilently) {
  role->m_eTeam = hw::ETeam::TeamB;
  hw::Character* b = Spawn(hw::ETeam::TeamB, hw::ESpecialCharacter::None, 2.f);
  hw::Character* a = Spawn(hw::ETeam::TeamA, hw::ESpecialCharacter::None, 3.f);
  sandbox->Step();
  // Two flags are set at first so that the later comparison with Assault alone shows that a new
  // command replaces the old bits and is not added to them.
  b->m_iCommand = C::Line | C::FollowMe;
  a->m_iCommand = C::Stand;
  // Drops whatever the setup has shown, so that the check for silence covers the command alone.
  ClearMessages();
  EXPECT_EQ(Run("CommandAssault"), TaskStatus::Success);
  EXPECT_EQ(b->m_iCommand, C::Assault);
  EXPECT_EQ(a->m_iCommand, C::Stand);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Run("Command", R"({"m_eCommand": "VFormation"})"), TaskStatus::Success);
  EXPECT_EQ(b->m_iCommand, C::VFormation);
  EXPECT_FALSE(LoadsAlone("Command", R"({"m_eCommand": "Dance"})"))
      << "a name that is no command refuses the file";
}

TEST_F(CommandTaskTest, AfterTheArcherTakerTheNextCommandAddressesOnlyTheArchers) {
  role->m_eTeam = hw::ETeam::TeamB;
  hw::Character* archer = Spawn(hw::ETeam::TeamB, hw::ESpecialCharacter::Archer, 2.f);
  hw::Character* soldier = Spawn(hw::ETeam::TeamB, hw::ESpecialCharacter::Infantry, 3.f);
  sandbox->Step();
  EXPECT_EQ(Run("CommandTakerArcher"), TaskStatus::Success);
  EXPECT_EQ(hw::SquadCommands::Taker(hw::ETeam::TeamB), hw::ESpecialCharacter::Archer);
  EXPECT_EQ(hw::SquadCommands::Taker(hw::ETeam::TeamA), hw::ESpecialCharacter::None);
  Run("CommandGather");
  EXPECT_EQ(archer->m_iCommand, C::Gather);
  EXPECT_FALSE(soldier->IsCommand(C::Gather));
  Run("CommandTaker", R"({"m_eSpecialCharacter": "Infantry"})");
  // The taker is now Infantry, so Stand reaches the soldier while the archer keeps its earlier
  // Gather.
  Run("CommandStand");
  EXPECT_EQ(soldier->m_iCommand, C::Stand);
  EXPECT_EQ(archer->m_iCommand, C::Gather);
}

TEST_F(CommandTaskTest, WithoutBoundOperationsTheTasksStillSucceed) {
  // The hooks are shared state that outlives this test, so they are saved here and put back at the
  // end. The loop uses EXPECT, which does not return on failure, so the restoring line is still
  // reached.
  const hw::CommandHooks saved = hw::SquadCommandHooks();
  hw::SquadCommandHooks() = {};
  for (const char* task : {"CommandLine", "CommandSquare", "CommandStopAssault", "CommandTakerCavalry",
                           "CommandTakerInfantry"})
    EXPECT_EQ(Run(task), TaskStatus::Success) << task;
  hw::SquadCommandHooks() = saved;
}

}  // namespace
}  // namespace frame_testing
