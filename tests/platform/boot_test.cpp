// The game's start as a device runs it: consent, the start-up steps in their order, the lobby.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "foundation/settings/game_settings.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/ui/ui_manager.h"
#include "engine/ui/graphic.h"
#include "foundation/text/text_table.h"
#include "log_capture.h"

namespace {

using Boot = boot_testing::BootTest;

TEST_F(Boot, WithStoredConsentEveryStepRunsOnceInOrderAndTheLobbyLoadsOnce) {
  prefs->SetInt("PrivacyPolicy", 1);
  // Start() has already run the first frame when it returns, and with consent stored that is
  // enough to reach the lobby.
  hw::GameHost& h = Start();
  EXPECT_FALSE(h.WaitingForConsent());
  EXPECT_EQ(steps, AllSteps());
  // AllSteps() is built from the step enumeration and would follow any reordering of it. Naming
  // the two ends pins them down independently.
  EXPECT_EQ(steps.front(), "AdRewardManager.Init");
  EXPECT_EQ(steps.back(), "GameManager.Init");
  EXPECT_EQ(h.ActiveSceneName(), "Lobby");
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Lobby"}));
  // A few more frames show that no step runs a second time.
  h.engine().StepFrames(3);
  EXPECT_EQ(steps.size(), static_cast<std::size_t>(hw::kBootStepCount));
}

TEST_F(Boot, WithoutConsentNothingIsInitialisedUntilThePlayerAccepts) {
  hw::GameHost& h = Start();
  ASSERT_TRUE(h.WaitingForConsent());
  // Waiting does not time out into a start: after more frames there is still no step and no lobby.
  h.engine().StepFrames(3);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(h.ActiveSceneName(), "Loading");
  // The answer does all the work within the call. The steps have run and the lobby is loaded
  // before another frame is stepped.
  h.AnswerConsent(true);
  EXPECT_FALSE(h.WaitingForConsent());
  EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
  EXPECT_EQ(steps, AllSteps());
  EXPECT_EQ(h.ActiveSceneName(), "Lobby");
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Lobby"}));
}

TEST_F(Boot, DecliningQuitsAndInitialisesNothing) {
  hw::GameHost& h = Start();
  h.AnswerConsent(false);
  EXPECT_TRUE(h.engine().application().quitRequested);
  EXPECT_TRUE(steps.empty());
  // A refusal is not stored, so the next start asks again.
  EXPECT_FALSE(prefs->HasKey("PrivacyPolicy"));
  EXPECT_EQ(h.ActiveSceneName(), "Loading");
}

TEST_F(Boot, AcceptingAgainFromTheSettingsNeitherReinitialisesNorReloads) {
  prefs->SetInt("PrivacyPolicy", 1);
  hw::GameHost& h = Start();
  // The recorders stay connected after this, so anything run or loaded from here on would show up
  // in the empty lists.
  steps.clear();
  scenes.clear();
  hw::PrivacyPolicyPanel::m_bIgnoreSend = true;  // the lobby's button opens the panel again
  hw::UIManager::Instance()->ShowSurface(hw::EUIType::PrivacyPolicyPanel);
  ASSERT_TRUE(h.WaitingForConsent());
  EXPECT_TRUE(h.AnswerConsent(true));
  h.engine().Step();
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(scenes.empty());
  // Accepting also takes back the flag set above.
  EXPECT_FALSE(hw::PrivacyPolicyPanel::m_bIgnoreSend);
  EXPECT_EQ(h.ActiveSceneName(), "Lobby");
}

TEST_F(Boot, TheStoredMuteFlagIsAppliedAndAnAbsentOneMutesNothing) {
  Start();
  EXPECT_FALSE(hw::SoundManager::m_bMuteSound);
  // The preference store belongs to the fixture and survives the host, so the second boot reads
  // what is written here.
  host.reset();
  prefs->SetInt("MuteSound", 1);
  // No consent is stored in this test, so the flag has to be applied without waiting for the
  // start-up steps.
  Start();
  EXPECT_TRUE(hw::SoundManager::m_bMuteSound);
}

TEST_F(Boot, TheStartUpBuildsTheDataTables) {
  prefs->SetInt("PrivacyPolicy", 1);
  Start();
  const hw::StaticInfo& info = hw::StaticInfo::Instance();
  // The sizes are exact: adding or removing an entry in a table means changing its number here.
  EXPECT_EQ(info.m_pCharacterInitialData.size(), 21u);
  EXPECT_EQ(info.m_pVehicleInitialData.size(), 2u);
  EXPECT_EQ(info.m_pPropInitialData.size(), 77u);
  ASSERT_TRUE(hw::SceneDataManager::Instance());
  EXPECT_EQ(hw::SceneDataManager::Instance()->m_pSceneNameDict.size(), 11u);
  EXPECT_EQ(hw::SceneDataManager::Instance()->m_pSceneDataEntityDict.size(), 10u);
}

// What an earlier run in the process left (a lobby's difficulty, a match's camera, an aiming
// role's level of detail, a typed team limit) is gone when the next host starts.
TEST_F(Boot, AHostStartsFromTheRunValuesOfAFreshProcess) {
  using S = hw::StaticInfo;
  // Each value differs from the fresh one expected below, so a field left out of the reset would
  // be noticed.
  S::PlayerId = 20004;
  S::MaxPlayerCount = 4;
  S::PlayerHPAdjustment = 14.f;
  S::RivalHPAdjustment = 5.f;
  S::FOV = 40.f;
  S::FarLODSqrDistance = 123.f;
  S::StatetInfoImageDistance = 7.5f;
  Start();
  // Without stored consent the host stops before the lobby, so the values below are those of the
  // start itself.
  ASSERT_TRUE(host->WaitingForConsent()) << "no lobby has set anything yet";
  EXPECT_EQ(S::PlayerId, 0);
  EXPECT_EQ(S::MaxPlayerCount, 50);
  EXPECT_FLOAT_EQ(S::PlayerHPAdjustment, 3.f);
  EXPECT_FLOAT_EQ(S::RivalHPAdjustment, 1.f);
  EXPECT_FLOAT_EQ(S::FOV, 0.f);
  EXPECT_FLOAT_EQ(S::FarLODSqrDistance, 7000.f);
  EXPECT_FLOAT_EQ(S::StatetInfoImageDistance, 5.f);
  // These are statics that outlive the test, so they are left at their fresh values for the next
  // one.
  S::ResetRunValues();
}

TEST_F(Boot, TheSoundManagerPlaysOnTheManagersOwnFlatSourceAndTheSettingsAreLoaded) {
  prefs->SetInt("PrivacyPolicy", 1);
  prefs->SetFloat("SensitivityX", 12.f);
  Start();
  hw::SoundManager* sound = hw::SoundManager::Instance();
  ASSERT_TRUE(sound);
  ASSERT_TRUE(sound->m_pAudioSource);
  // A blend of 0 is plain 2D sound, which distance from the listener does not weaken.
  EXPECT_EQ(sound->m_pAudioSource->spatialBlend(), 0.f);
  sound->PlayClick();
  const auto& plays = eng::AudioSystem::Of(host->engine()).plays();
  // The click is the only sound since the boot; starting the game plays none of its own.
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip->path(), "Sound/Click");
  EXPECT_FLOAT_EQ(plays[0].heardVolume, 0.25f);  // the managers' listener hears it
  EXPECT_EQ(hw::GameSettings::SensitivityX, 12.f);
}

TEST_F(Boot, TheStartStepSwitchesTheLogOff) {
  prefs->SetInt("PrivacyPolicy", 1);
  Start();
  // The setting is global, which is why the fixture switches the log on again when it is
  // destroyed.
  EXPECT_FALSE(eng::Log::enabled());
}

TEST_F(Boot, TheFirstBootStoresANewSaveAndAnUnreadableOneIsKeptAsideWithAMessage) {
  prefs->SetInt("PrivacyPolicy", 1);
  Start();
  ASSERT_TRUE(prefs->HasKey("SaveDataHarlowin"));
  const std::string first = prefs->GetString("SaveDataHarlowin");
  // Searching backwards from position 0 can only match at the very start, so this tests the prefix
  // of the save.
  EXPECT_EQ(first.rfind("{\"m_pCharacterPersistList\":[{\"m_iId\":0,", 0), 0u);
  host.reset();

  // Half of the text is JSON cut off in the middle, which cannot be parsed.
  prefs->SetString("SaveDataHarlowin", first.substr(0, first.size() / 2));
  testing_support::LogCapture log;
  // The start switches the log off, as the test above shows, so it is forced on for the message to
  // be captured.
  eng::Log::Force(true);
  Start();
  host->engine().StepFrames(2);
  eng::Log::Force(false);
  // The damaged text is kept exactly as it was found.
  EXPECT_EQ(prefs->GetString("SaveDataHarlowin.corrupt-1"), first.substr(0, first.size() / 2));
  // The replacement equals the first save character for character, so a new save must hold nothing
  // that varies between runs, such as a time.
  EXPECT_EQ(prefs->GetString("SaveDataHarlowin"), first);
  EXPECT_TRUE(log.Contains("kept under SaveDataHarlowin.corrupt-1"));
  const hw::UIManager* ui = hw::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  const eng::ui::Text* pop = ui->m_pPopMessageText.Get();
  // Both are needed: the label keeps its text after a message has gone, so the text alone would
  // not prove that the player sees it.
  ASSERT_TRUE(ui->m_bPopMessageShowing && pop);
  EXPECT_EQ(pop->text(), hw::TextTable::Text_SaveUnreadableNewSaveStarted());
}

}  // namespace
