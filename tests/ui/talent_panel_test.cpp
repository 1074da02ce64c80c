// The talent panel in a match, opened from the backpack and driven by its buttons: the shown
// points, a spend's live effect and save, the refusals, saturation at 255 and the descriptions.
#include "ui/talent_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/ui/ui_manager.h"
#include "language_scope.h"
#include "platform/sandbox_fixture.h"
#include "ui/backpack_panel.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;

// The fixture spawns a role and adds the UI and persist managers where none exist. The tests may
// give the role a saved record, open the talents by way of the backpack, press the panel's buttons
// and then check the record, the live values and the texts.
class TalentPanelTest : public sandbox_testing::SandboxFixture {
 protected:
  TalentPanelTest() {
    if (!UIManager::Instance()) GameManager::Instance()->gameObject().AddComponent<UIManager>();
    if (!PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<PersistManager>();
    role = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true));
    EXPECT_NE(role, nullptr);
  }
  static UIManager& ui() { return *UIManager::Instance(); }

  // A saved record of the role with those free points, known to the persist manager.
  std::shared_ptr<CharacterPersist> GiveRecord(std::uint8_t freePoints) {
    // The role and the persist manager share this one object, so a point spent through the manager
    // shows at once in the role's record. The id ties the two together and is taken from the role
    // at the time of the call.
    auto record = std::make_shared<CharacterPersist>();
    record->m_iId = role->m_iId;
    record->m_eCharacterType = role->m_eCharacterType;
    record->TaSP = freePoints;
    role->m_pCharacterPersist = record;
    PersistManager::Instance()->m_pCharacterPersistList.push_back(record);
    return record;
  }
  // The backpack of the role, then its talent button.
  TalentPanel* Open() {
    // Follows the player's route and returns null when the backpack does not open or its button
    // cannot be clicked, so callers assert on the result before using it.
    ui().ShowSurface(EUIType::BackPackPanel, {&role->m_pBackPackDataList, role});
    auto* pack = ui().GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
    if (!pack) return nullptr;
    EXPECT_TRUE(pack->m_pShowTalentPanelButtonGo->activeSelf()) << "a role in a match shows the button";
    if (eng::ui::UIDriver(pack->gameObject()).Click(BackPackPanel::kTalentButtonName) != DriveResult::Ok) return nullptr;
    EXPECT_FALSE(ui().UIBaseIsActive(EUIType::BackPackPanel)) << "the talents hide the backpack";
    return ui().GetActiveUIBase<TalentPanel>(EUIType::TalentPanel);
  }
  static DriveResult Tap(TalentPanel& panel, const std::string& path) {
    return eng::ui::UIDriver(panel.gameObject()).Click(path);
  }
  static DriveResult Add(TalentPanel& panel, const char* talent) {
    return Tap(panel, std::string(TalentPanel::kAddButtonPrefix) + talent);
  }
  // A missing text gives "?", which fails the comparison with a readable message instead of
  // crashing the test.
  static std::string Points(TalentPanel& panel, const char* talent) {
    const eng::Transform* t = panel.transform().Find(std::string(talent) + "Points");
    return t ? t->gameObject().GetComponent<eng::ui::Text>()->text() : "?";
  }
  // Samples the red of the first add button only: 1 while there are points to spend, 0.5 when
  // greyed.
  static float Grey(TalentPanel& panel) { return panel.m_pAddPointButtonImageList[0]->color().r; }
  // The newest message may still be waiting, so the back of the queue is looked at first. With an
  // empty queue the text on screen counts, but only while it is being shown.
  static std::string LastPop() {
    const UIManager& m = ui();
    if (!m.m_pPopMessageQueue.empty()) return m.m_pPopMessageQueue.back().m_sText;
    const eng::ui::Text* text = m.m_pPopMessageText.Get();
    return m.m_bPopMessageShowing && text ? text->text() : std::string();
  }

  Role* role = nullptr;
  // The texts are compared in English, so the language is held for as long as the fixture lives.
  testing_support::LanguageScope english;
};

TEST_F(TalentPanelTest, ShownPointsFollowTheInitialRecordAndTheSpentCounters) {
  // The role gets its own copy of the initial data, which leaves the record it came with
  // unchanged.
  auto initial = std::make_shared<CharacterInitial>(*role->m_pInitialData);
  initial->m_fHealth = 100.f;
  initial->m_fMana = 45.f;
  initial->m_fStamina = 8.f;
  initial->m_fAttack = 12.f;
  initial->m_fAgility = 1.f;
  initial->m_iIntellect = 5;
  initial->m_iGlamour = 6;
  initial->m_iFortune = 7;
  role->m_pInitialData = initial;
  auto record = GiveRecord(0);
  record->HlSP = 3, record->MaSP = 1, record->SmSP = 2, record->SgSP = 0;
  record->AgSP = 2, record->ItSP = 4, record->GgSP = 0, record->FtSP = 9;
  TalentPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Each number is the initial value in points plus the counter. Health is 100 / 5 + 3 = 23. Mana
  // 45 counts as 3 and becomes 4 with one point, while Agility 1 counts as 0 and shows just its 2
  // spent points.
  const std::pair<const char*, const char*> shown[] = {
      {"Health", "23"},   {"Mana", "4"},      {"Stamina", "10"}, {"Strength", "12"},
      {"Agility", "2"},   {"Intellect", "9"}, {"Glamour", "6"},  {"Fortune", "16"},
  };
  for (const auto& [talent, points] : shown) EXPECT_EQ(Points(*panel, talent), points) << talent;
  sandbox->Step();  // the first frame writes the captions
  EXPECT_EQ(panel->m_pTitleNameText->text(), "Talent");
  EXPECT_EQ(panel->m_pAddText_Glamour->text(), "Glamour");
  const std::string status = panel->m_pStatusText->text();
  EXPECT_NE(status.find("Attack power "), std::string::npos) << status;
  EXPECT_NE(status.find("\nSkill\n"), std::string::npos) << status;
}

TEST_F(TalentPanelTest, ASpentPointRaisesTheRoleIsSavedAndTheLastOneGreysTheButtons) {
  // With two points the buttons must stay bright after the first spend and turn grey after the
  // second.
  auto record = GiveRecord(2);
  TalentPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Grey(*panel), 1.f);
  const float health = role->m_fAdditionalHealth;
  const float agility = role->m_pCurrentData->m_fAgility;
  const std::string shownAgility = Points(*panel, "Agility");

  ASSERT_EQ(Add(*panel, "Health"), DriveResult::Ok);
  EXPECT_EQ(record->HlSP, 1);
  EXPECT_EQ(record->TaSP, 1);
  EXPECT_FLOAT_EQ(role->m_fAdditionalHealth, health + 5.f);
  // Without a save the default parses to an empty object, so the search finds nothing and the
  // check fails cleanly instead of on a parse error.
  const auto save = nlohmann::json::parse(eng::Prefs::Current().GetString(PersistManager::kSaveKey, "{}"));
  bool saved = false;
  // A counter missing from an entry reads as 0, so it cannot pass for the saved point.
  for (const auto& c : save.value("m_pCharacterPersistList", nlohmann::json::array()))
    if (c.value("m_iId", 1) == role->m_iId) saved = c.value("HlSP", 0) == 1;
  EXPECT_TRUE(saved) << "each point is written at once";
  EXPECT_EQ(Grey(*panel), 1.f);

  ASSERT_EQ(Add(*panel, "Agility"), DriveResult::Ok);
  // The live value grows by 0.035 while the panel counts a whole point more: the text shows points
  // and not the attribute itself.
  EXPECT_FLOAT_EQ(role->m_pCurrentData->m_fAgility, agility + 0.035f);
  EXPECT_EQ(Points(*panel, "Agility"), std::to_string(std::stoi(shownAgility) + 1));
  EXPECT_EQ(record->TaSP, 0);
  EXPECT_EQ(Grey(*panel), 0.5f) << "no points left";

  // The tap itself still succeeds on a greyed button. The refusal shows only in the message and
  // the unchanged counter.
  ASSERT_EQ(Add(*panel, "Health"), DriveResult::Ok);
  EXPECT_EQ(LastPop(), "no talent points to assign");
  EXPECT_EQ(record->HlSP, 1);
}

TEST_F(TalentPanelTest, RefusalsForADeadRoleAndARoleWithoutARecord) {
  TalentPanel* panel = Open();  // no record: the initial values, nothing to spend
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Points(*panel, "Strength"), std::to_string(static_cast<int>(role->m_pInitialData->m_fAttack)));
  EXPECT_EQ(Grey(*panel), 0.5f);
  ASSERT_EQ(Add(*panel, "Strength"), DriveResult::Ok);
  EXPECT_EQ(LastPop(), "no talent points to assign");

  // A record the persist manager does not know spends nothing.
  auto stray = std::make_shared<CharacterPersist>();
  stray->TaSP = 1;
  role->m_pCharacterPersist = stray;
  // With this id no record in the manager's list matches the role, so the free point in stray
  // cannot be spent.
  role->m_iId = -77;
  ASSERT_EQ(Add(*panel, "Strength"), DriveResult::Ok);
  EXPECT_EQ(stray->TaSP, 1);
  EXPECT_EQ(stray->SgSP, 0);

  // The new record takes the changed id and is therefore known to the manager, which leaves death
  // as the only reason to refuse.
  auto record = GiveRecord(3);
  role->m_pCurrentData->SetHealth(0.f);
  ui().m_pPopMessageQueue.clear();
  panel->RefreshUI();
  EXPECT_EQ(LastPop(), "the character is dead");
  ASSERT_EQ(Add(*panel, "Health"), DriveResult::Ok);
  EXPECT_EQ(record->TaSP, 3);
}

TEST_F(TalentPanelTest, ACounterOrByteAttributeAt255RefusesThePointAndKeepsIt) {
  auto record = GiveRecord(1);
  // 255 is the most a byte holds; one more would wrap to 0 and lose every point spent on health.
  record->HlSP = 255;
  TalentPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Add(*panel, "Health"), DriveResult::Ok);
  EXPECT_EQ(record->HlSP, 255) << "not wrapped to 0";
  EXPECT_EQ(record->TaSP, 1);
  // The second limit: the spent counter is still 0 here, but the live attribute is a full byte, so
  // the point is refused before anything is written.
  role->m_pCurrentData->m_iFortune = 255;
  ASSERT_EQ(Add(*panel, "Fortune"), DriveResult::Ok);
  EXPECT_EQ(role->m_pCurrentData->m_iFortune, 255);
  EXPECT_EQ(record->FtSP, 0);
  EXPECT_EQ(record->TaSP, 1);
  // The same point is still there and can go to another talent, so a refusal blocks neither the
  // point nor the panel.
  ASSERT_EQ(Add(*panel, "Glamour"), DriveResult::Ok);
  EXPECT_EQ(record->GgSP, 1);
  EXPECT_EQ(record->TaSP, 0);
}

TEST_F(TalentPanelTest, DescriptionButtonsAndTheCloseRestoreTheBackpack) {
  TalentPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // On opening, the box holds the descriptions of the talents in a row, starting with Health; a
  // description button replaces them with a single one.
  const std::string all = panel->m_pTalentPointDescriptionText->text();
  EXPECT_EQ(all.find("Health: Increase HP     Mana: "), 0u) << all;
  ASSERT_EQ(Tap(*panel, std::string(TalentPanel::kDescriptionButtonPrefix) + "Mana"), DriveResult::Ok);
  EXPECT_EQ(panel->m_pTalentPointDescriptionText->text(), "Mana: Increase magic points and damage");
  // A name needs both a known prefix and a known talent: Luck is no talent, and Health alone has
  // no prefix.
  EXPECT_FALSE(TalentPanel::TalentOfButton("TalentDescription_Luck"));
  EXPECT_FALSE(TalentPanel::TalentOfButton("Health"));
  ASSERT_EQ(Tap(*panel, "OnClose"), DriveResult::Ok);
  // A second passes before the checks, so the test does not require the panels to change in the
  // frame of the tap.
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::TalentPanel));
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::BackPackPanel)) << "the backpack comes back";
}

}  // namespace
