// Towns: the name's town and scene, the saved record made once or kept, the display name, the
// first frame's label, team lists and generator team, and the might of the large map.
#include "world/town.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character_generator.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/scenes.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "platform/sandbox_fixture.h"
#include "world/places.h"

namespace {

using hw::ETeam;
using hw::ETown;
using hw::Town;

// The number that has to stand before '#' in an object's name, as in "3#Street", and the key under
// which the fixture files its static record.
constexpr ETown kTown = static_cast<ETown>(3);

// Fixture that sets up one town record, Harbour of TeamB, and captures the text blip hooks so that
// label and colour can be checked without a real map. Adding a Town component reads its name and
// finds or makes the saved record; the following step does the work on team lists, label and
// generator. Static data, hooks and the scene number are shared beyond the test, so the destructor
// undoes the changes made to them.
class TownTest : public sandbox_testing::SandboxFixture {
 protected:
  TownTest() : savedWorld(hw::Places::s_world) {
    if (!hw::PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>();
    record = std::make_shared<hw::TownInitial>();
    record->m_sName = "Harbour";
    record->m_eTeam = ETeam::TeamB;
    // Without this entry a name starting with "3#" would be refused, as "9#Street" is below.
    hw::StaticInfo::Instance().m_pTownInitialData.Add(kTown, record);
    // The hook captures the fixture, so it must not stay installed once the fixture is gone; the
    // destructor puts the earlier one back.
    hw::Places::s_world.createTextBlip = [this](hw::Unit&, std::string_view text, std::int32_t size) {
      blipText = std::string(text);
      blipSize = size;
      return blip = sandbox->engine().CreateObject("Blip")->AddComponent<eng::Component>();
    };
    // Colours are kept in order of arrival, so back() is the latest one asked for.
    hw::Places::s_world.colourTextBlip = [this](eng::Component&, ETeam team) { colours.push_back(team); };
    // This is the shared static entry and not a copy: setting its might to 10 changes every
    // soldier until the destructor restores it.
    soldier = *hw::StaticInfo::Instance().m_pCharacterInitialData.Find(hw::ECharacterType::Soldier);
    savedMight = soldier->m_fMight;
    soldier->m_fMight = 10.f;
    savedScene = hw::GameManager::Instance()->m_iSceneNumberName;
  }
  ~TownTest() override {
    hw::StaticInfo::Instance().m_pTownInitialData.Remove(kTown);
    soldier->m_fMight = savedMight;
    hw::GameManager::Instance()->m_iSceneNumberName = savedScene;
    hw::Places::s_world.createTextBlip = savedWorld.createTextBlip;
    hw::Places::s_world.colourTextBlip = savedWorld.colourTextBlip;
  }
  // With start false the town has been created but has had no frame yet. That lets a test check
  // what creation alone does, or assign fields the first frame will use.
  Town* Make(const std::string& name, bool start = true) {
    auto* t = sandbox->engine().CreateObject(name)->AddComponent<Town>();
    if (start) sandbox->Step();
    return t;
  }
  hw::TownPersistDict& Saved() { return hw::PersistManager::Instance()->m_pTownPersistDict; }
  // Counts rather than finds, so a town filed twice under one team shows up as 2.
  std::size_t Listed(ETeam team, const Town* t) {
    const auto& list = sandbox->match().m_pAllTownDict[team];
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [t](const auto& h) { return h.Get() == t; }));
  }

  hw::PlacesWorld savedWorld;
  std::shared_ptr<hw::TownInitial> record;
  std::shared_ptr<hw::CharacterInitial> soldier;
  float savedMight = 0.f;
  std::int32_t savedScene = 0;
  std::string blipText;
  std::int32_t blipSize = 0;
  eng::Component* blip = nullptr;
  std::vector<ETeam> colours;
};

TEST_F(TownTest, TheNameGivesTownAndSceneAndANewRecordTakesTheStaticTeam) {
  Town* t = Make("3#MedievalVillage_16", false);
  ASSERT_TRUE(t->Ready());
  EXPECT_EQ(t->m_eTown, kTown);
  EXPECT_EQ(t->m_iId, 3);
  EXPECT_EQ(t->m_sSceneName, "MedievalVillage_16");
  // The scene text is also turned into an enum value on the static record, with None where the
  // enum has no such name; the town itself keeps the plain text.
  EXPECT_EQ(record->m_eSceneName, hw::EnumFromName<hw::ESceneName>("MedievalVillage_16").value_or(hw::ESceneName::None));
  EXPECT_EQ(t->m_sName, "Harbour  0") << "the record's name, two blanks, the garrison size";
  const auto* saved = Saved().Find(3);
  ASSERT_NE(saved, nullptr);
  // The town holds the very object in the dictionary, so a later change of team or garrison on the
  // town reaches the saved data without copying.
  EXPECT_EQ(saved->get(), t->m_pTownPersist.get());
  EXPECT_EQ(t->m_pTownPersist->Tm, ETeam::TeamB);
  Town* again = Make("3#MedievalVillage_16", false);
  EXPECT_EQ(again->m_pTownPersist.get(), t->m_pTownPersist.get()) << "made once";
}

TEST_F(TownTest, NamesThatDoNotNameARecordedTownLeaveItUnset) {
  // Three ways to fail: no '#', a prefix that is not a number, and a number with no static record.
  // In all three the town also disables itself.
  for (const char* name : {"Market", "abc#Street", "9#Street"}) {
    Town* t = Make(name);
    EXPECT_FALSE(t->Ready()) << name;
    EXPECT_FALSE(t->enabled()) << name;
  }
  EXPECT_EQ(Make("Market")->m_eTown, ETown::None);
}

TEST_F(TownTest, ASavedRecordKeepsItsTeamAndGarrisonAndTheFirstFrameFilesItThere) {
  auto saved = std::make_shared<hw::TownPersist>();
  saved->Tm = ETeam::TeamA;
  saved->FlLi = {hw::ECharacterType::Soldier, hw::ECharacterType::Soldier};
  // Filed before the town is created, because that is when the town looks for a saved record and
  // would otherwise make its own.
  Saved().Add(3, saved);
  auto* generator = sandbox->engine().CreateObject("Gen")->AddComponent<hw::CharacterGenerator>();
  Town* t = Make("3#Street", false);
  // Assigned before the first step, which passes the town's team on to the generator.
  t->m_pCharacterGenerator = generator;
  sandbox->Step();
  // The saved record says TeamA and the static one TeamB; the saved one wins, and the team, list
  // and generator checks below all follow from it.
  EXPECT_EQ(t->m_pTownPersist.get(), saved.get());
  EXPECT_EQ(t->m_sName, "Harbour  2");
  // The label carries the plain name, without the garrison size that m_sName adds.
  EXPECT_EQ(blipText, "Harbour");
  EXPECT_EQ(blipSize, 8);
  EXPECT_EQ(t->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(Listed(ETeam::TeamA, t), 1u);
  EXPECT_EQ(generator->m_eTeam, ETeam::TeamA);
  EXPECT_FALSE(t->enabled()) << "no per-frame work";
  ASSERT_NE(t->m_pSiegeActionClock, nullptr);
  t->m_eStatetInfo = static_cast<hw::EStatetInfo>(3);  // a siege's mark
  // Runs the clock's action directly instead of waiting for it to expire.
  t->m_pSiegeActionClock->actionParam.Invoke();
  EXPECT_EQ(static_cast<int>(t->m_eStatetInfo), 0) << "the siege clock clears the mark";

  // A change of team has to reach four places together: the old list, the new list, the saved
  // record and the label's colour.
  t->SetTeam(ETeam::TeamB);
  EXPECT_EQ(Listed(ETeam::TeamA, t), 0u);
  EXPECT_EQ(Listed(ETeam::TeamB, t), 1u);
  EXPECT_EQ(saved->Tm, ETeam::TeamB);
  EXPECT_EQ(colours.back(), ETeam::TeamB);
}

TEST_F(TownTest, MightCountsOnlyOnTheLargeMapAndDoublesForTeamA) {
  struct Case {
    std::int32_t scene;
    ETeam team;
    std::size_t garrison;
    float might;
  };
  Town* t = Make("3#Street");
  // With a soldier's might at 10, two soldiers give 20 for TeamB and 40 for TeamA. An empty
  // garrison in scene 3 writes 0, while in scene 5 nothing is written and the earlier 7 remains.
  for (const Case& c : {Case{3, ETeam::TeamA, 2, 40.f}, Case{3, ETeam::TeamB, 2, 20.f}, Case{3, ETeam::TeamA, 0, 0.f},
                        Case{5, ETeam::TeamA, 2, 7.f}}) {
    hw::GameManager::Instance()->m_iSceneNumberName = c.scene;
    t->m_pTownPersist->Tm = c.team;
    t->m_pTownPersist->FlLi.assign(c.garrison, hw::ECharacterType::Soldier);
    // A starting value that no computed case produces, so an untouched might can be told from a
    // written one.
    t->m_pTownPersist->m_fMight = 7.f;
    t->SetMight();
    EXPECT_FLOAT_EQ(t->m_pTownPersist->m_fMight, c.might) << "scene " << c.scene << " team " << static_cast<int>(c.team);
  }
}

}  // namespace
