// Focus and move work handed from tasks to the role: registered once on awake, installed on
// each start, called by the role on its own slots, kept after the task ends.
#include "ai/frame/position_calculators.h"

#include "ai/frame/base_action.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "frame_fixture.h"

namespace frame_testing {
namespace {

// A move task in the frame's way: it succeeds at once and leaves its calculator behind.
class ProbeMove : public hw::BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t) { t.Add("target", &ProbeMove::target); }
  void OnAwake() override {
    BaseAction::OnAwake();
    m_iNodeId = hw::AddCalculateAction(*role(), [this] {
      ++calls;
      role()->m_vAIDestination = target;
    });
  }
  void OnStart() override {
    BaseAction::OnStart();
    hw::InstallMoveCalculator(*role(), m_iNodeId);
    m_eResult = TaskStatus::Success;
  }
  eng::Vector3 target{0.f};
  int calls = 0;
  std::int32_t m_iNodeId = -1;
};

class ProbeFocus : public ProbeMove {
 public:
  void OnStart() override {
    BaseAction::OnStart();
    hw::InstallFocusCalculator(*role(), m_iNodeId);
  }
};

class CalculatorTest : public FrameTest {
 protected:
  CalculatorTest() {
    eng::bt::TaskRegistry::Instance().Register<ProbeMove>("ProbeMove");
    eng::bt::TaskRegistry::Instance().Register<ProbeFocus>("ProbeFocus");
    role->m_pCalculateActionList.clear();
  }
  // Frames until the role's frame with this count modulo `period` equal to `slot` is next.
  void StepToSlot(int period, int slot) {
    while ((hw::GameManager::m_iTimeframeCount + 1) % period != slot) sandbox->Step();
  }
};

TEST_F(CalculatorTest, AMoveCalculatorRunsOnTheRolesMoveSlotsUntilAnotherMoveTaskStarts) {
  auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [
      {"task": "ProbeMove", "id": 2, "params": {"target": [4, 0, 9]}},
      {"task": "ProbeFocus", "id": 3, "params": {"target": [1, 2, 3]}}]})");
  ASSERT_TRUE(tree);
  auto* first = TaskOf<ProbeMove>(*tree, 2);
  tree->Awake();
  EXPECT_EQ(role->m_pCalculateActionList.size(), 2u);
  EXPECT_EQ(first->m_iNodeId, 0);
  tree->Tick();
  EXPECT_EQ(first->calls, 0) << "installing does not call";
  EXPECT_FALSE(tree->running()) << "both tasks have finished";

  // Over three periods of ten frames it runs once in each, on the role's slot.
  int lastFrame = -1;
  for (int frame = 0; frame < 30; ++frame) {
    const int before = first->calls;
    sandbox->Step();
    if (first->calls != before) {
      EXPECT_EQ(hw::GameManager::m_iTimeframeCount % 10, role->m_iMovePosSlot);
      lastFrame = hw::GameManager::m_iTimeframeCount;
    }
  }
  EXPECT_EQ(first->calls, 3);
  EXPECT_NE(lastFrame, -1);
  EXPECT_EQ(role->m_vAIDestination, eng::Vector3(4.f, 0.f, 9.f));

  // The focus task's entry is the focus calculator, on its own slots of nineteen.
  auto* focus = TaskOf<ProbeFocus>(*tree, 3);
  StepToSlot(19, role->m_iFocusPosSlot);
  const int focusCalls = focus->calls;
  sandbox->Step();
  EXPECT_EQ(focus->calls, focusCalls + 1);

  // Another tree's move task replaces the first; entries are only ever appended.
  auto other = Tree(R"({"task": "ProbeMove", "id": 7, "params": {"target": [-5, 0, 2]}})");
  ASSERT_TRUE(other);
  other->Tick();
  EXPECT_EQ(TaskOf<ProbeMove>(*other, 7)->m_iNodeId, 2);
  const int firstCalls = first->calls;
  StepToSlot(10, role->m_iMovePosSlot);
  sandbox->Step();
  EXPECT_EQ(first->calls, firstCalls) << "the first calculator is no longer installed";
  EXPECT_EQ(role->m_vAIDestination, eng::Vector3(-5.f, 0.f, 2.f));
}

TEST_F(CalculatorTest, AnIndexOutsideTheListInstallsNothing) {
  role->m_pCalculateMovePos = nullptr;
  role->m_pCalculateFocusPos = nullptr;
  hw::InstallMoveCalculator(*role, 0);
  hw::InstallFocusCalculator(*role, -1);
  EXPECT_FALSE(role->m_pCalculateMovePos || role->m_pCalculateFocusPos);
}

}  // namespace
}  // namespace frame_testing
