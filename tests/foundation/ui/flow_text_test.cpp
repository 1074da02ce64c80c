/*
 * Shows flow texts through the UI manager and follows one from its start, over its rise, back into
 * the pool and out again for the next text.
 */
#include "foundation/ui/flow_text.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "panel_fixture.h"

namespace {

using panel_testing::PanelTest;

TEST_F(PanelTest, AFlowTextOfHalfASecondRises40UnitsAndGoesBackToItsPool) {
  Step();
  ui->ShowFlowText("7", 10.f, 20.f, 0.5f);
  eng::GameObject& flow = *ui->m_pFlowTextGo;
  EXPECT_EQ(flow.transform().parent(), &Root().transform());
  EXPECT_EQ(flow.GetComponent<hw::FlowText>()->m_pText->text(), "7");
  EXPECT_EQ(eng::ui::RectTransform::Of(flow).localScale(), eng::Vector3(1.f));
  // One second, twice the text's life. It started at y 20, so a rise of 40 leaves it at 60.
  Step(4);
  EXPECT_FALSE(flow.activeSelf());
  EXPECT_EQ(eng::ui::RectTransform::Of(flow).localPosition(), eng::Vector2(10.f, 60.f));
  EXPECT_EQ(ui->m_pFlowTextPool.freeCount(), 1u);
  ui->ShowFlowText("8", 0.f, 0.f, 0.5f);
  EXPECT_EQ(ui->m_pFlowTextGo.Get(), &flow) << "taken from the pool again";
  EXPECT_TRUE(flow.activeSelf());
}

TEST_F(PanelTest, FlowTextsLetPointersThrough) {
  ui->ShowFlowText("7", 0.f, 0.f, 1.f);
  EXPECT_FALSE(ui->m_pFlowTextGo->GetComponent<hw::FlowText>()->m_pText->raycastTarget());
}

}  // namespace
