#pragma once
// The three tutorial quests, built once at start-up: `Guide` starts the tutorial for a player at
// its first step, `GuideA` asks for an enemy flag and `GuideB` for all flags. The tutorial's
// progress is the saved guide index of the player's progress record.

#include <cstdint>
#include <memory>

#include "data/enums/quests.h"
#include "foundation/singleton.h"

namespace hw {

class Quest;
enum class EQuestState : std::int32_t;

class GuideQuests : public Singleton<GuideQuests> {
 public:
  static constexpr float kWaitSeconds = 15.f;     // at an own flag before the hint
  static constexpr float kFlagSqrDistance = 9.f;  // a flag within 3 m counts

  // Builds the quests into the living quest manager; again only when that manager no longer
  // files them (a new manager), so a second call changes nothing.
  static void Init();
  static void OnGuideAStart();
  static void OnGuideBStart();
  // GuideA's state check: complete beside a flag that is not the player's team's; the hint
  // "GuideC" once when the first match's player waits at an own flag.
  static EQuestState FlagCheck(Quest& quest);

  std::unique_ptr<Quest> m_pGuide, m_pGuideA, m_pGuideB;

 private:
  friend class Singleton<GuideQuests>;
  GuideQuests();
  ~GuideQuests();
};

// The guide index: the stored step of the tutorial.
struct GuideProgress {
  static bool IsCurrentStep(std::int32_t step);
  static void NextStep();
  static void SetStep(std::int32_t step);
  static EQuestState AlwaysComplete();
};

}  // namespace hw
