/*
 * Plays named clips on a panel and checks when they end, what values they leave and which endings
 * are reported. Play sets the start value and engine frames advance the clip; onFinished is logged
 * with the frame it ran in. Reaching the length or calling Finish reports an end, while replacing
 * or hiding does not.
 */
#include "engine/ui/ui_tween.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using ui_testing::UITest;

class UITweenTest : public UITest {
 protected:
  eng::GameObject& panel = CreateUIObject(canvas, "Panel");
  UITween* anim = panel.AddComponent<UITween>();
  std::vector<std::string> finished;
  std::vector<int> finishedFrames;

  void SetUp() override {
    anim->AddClip({"Enable", 0.3f, UITween::Channel::Scale, 0.5f, 1.f});
    anim->AddClip({"Disable", 0.2f, UITween::Channel::Alpha, 1.f, 0.f});
    anim->AddClip({"Blink", 0.f});
    anim->onFinished.AddListener([this](const std::string& clip) {
      finished.push_back(clip);
      finishedFrames.push_back(engine.time().frameCount);
    });
    // The test engine runs frames of 0.1 s.
  }
};

TEST_F(UITweenTest, AClipEndsByItselfInTheFrameThatReachesItsLength) {
  engine.Step();
  ASSERT_TRUE(anim->Play("Enable"));  // between frames 1 and 2
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.5f);
  engine.StepFrames(2);
  EXPECT_TRUE(anim->isPlaying());
  // Two frames are 0.2 of 0.3 s, so the scale is 0.5 + 0.5 * 2/3, about 0.833.
  EXPECT_NEAR(panel.transform().localScale().x, 0.5f + 0.5f * (0.2f / 0.3f), 1e-5f);
  engine.Step();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(finished, std::vector<std::string>{"Enable"});
  // Played after frame 1, the clip gets 0.1 s in each of frames 2, 3 and 4.
  EXPECT_EQ(finishedFrames, std::vector<int>{4});
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.f);
}

TEST_F(UITweenTest, AClipOfLengthZeroEndsInTheNextFrame) {
  anim->Play("Blink");
  EXPECT_TRUE(finished.empty());
  engine.Step();
  EXPECT_EQ(finished, std::vector<std::string>{"Blink"});
}

TEST_F(UITweenTest, FinishingEndsAClipAtOnceWithItsEndValues) {
  anim->Play("Disable");
  anim->Finish();
  EXPECT_EQ(finished, std::vector<std::string>{"Disable"});
  EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 0.f);
  engine.StepFrames(5);
  EXPECT_EQ(finished.size(), 1u) << "a finished clip does not end twice";
  anim->Finish();
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(UITweenTest, ClipsRunWhileGameTimeIsStopped) {
  engine.time().timeScale = 0.f;
  anim->Play("Disable");
  // Two frames of 0.1 s fill the 0.2 s clip although the time scale is 0.
  engine.StepFrames(2);
  EXPECT_EQ(finished, std::vector<std::string>{"Disable"});
}

TEST_F(UITweenTest, ANewClipAbandonsThePlayingOneAndHidingStopsWithoutAFinish) {
  anim->Play("Enable");
  anim->Play("Disable");
  engine.Step();
  // Disable is halfway, 0.1 of 0.2 s, when the panel is hidden. Hiding jumps its alpha to 0, and
  // showing the panel again does not resume it.
  panel.SetActive(false);
  panel.SetActive(true);
  engine.StepFrames(5);
  EXPECT_TRUE(finished.empty());
  EXPECT_FLOAT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 0.f) << "stopped at its end values";
  EXPECT_FALSE(anim->Play("Missing"));
}

}  // namespace
