// The player's progress numbers and the advert-unlock records with their stored form.

#include "foundation/persist/player_progress.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "foundation/persist/level_unlocks.h"

namespace {

using namespace hw;

// Gives each test an empty in-memory store, set as the current one, and a PlayerProgress that has
// seen nothing of earlier tests.
class PlayerProgressTest : public ::testing::Test {
 protected:
  PlayerProgressTest() : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    Singleton<PlayerProgress>::ResetForTests();
  }
  // The order matters. The singleton goes while its store is still current, and the current
  // pointer is cleared before the prefs member is destroyed, which happens after this body.
  ~PlayerProgressTest() override {
    Singleton<PlayerProgress>::ResetForTests();
    eng::Prefs::SetCurrent(nullptr);
  }
  // Acts as a restart of the game: the old instance is dropped and a new one reads the store,
  // which is kept. References from an earlier Start() should not be used after the next one.
  PlayerProgress& Start() {
    Singleton<PlayerProgress>::ResetForTests();
    PlayerProgress& p = PlayerProgress::Instance();
    p.Init();
    return p;
  }
  // Lists the names in the dictionary's own order, so comparing the result checks the order as
  // well as the content.
  static std::vector<std::string> Names(const LevelUnlockDict& d) {
    std::vector<std::string> names;
    for (const auto& [name, unlock] : d) names.push_back(name);
    return names;
  }
  static std::vector<std::string> DefaultNames() {
    return {std::begin(PlayerProgress::kDefaultLockedLevels), std::end(PlayerProgress::kDefaultLockedLevels)};
  }
  std::unique_ptr<eng::Prefs> prefs;
};

TEST_F(PlayerProgressTest, TheFirstStartHasZerosAndTheEightDefaultLocksWhichAreNotStored) {
  PlayerProgress& p = Start();
  EXPECT_EQ(p.GetCoin(), 0);
  EXPECT_EQ(p.m_iMatchCount, 0);
  EXPECT_EQ(p.m_iLadderScore, 0);
  EXPECT_EQ(p.m_iGuideIndex, 0);
  EXPECT_EQ(p.GetArmyExp(), 0);
  EXPECT_EQ(p.m_iPlayerId, 0);
  EXPECT_EQ(Names(p.m_pLevelUnlockDict), DefaultNames());
  for (const auto& [name, unlock] : p.m_pLevelUnlockDict) {
    EXPECT_EQ(unlock.m_iADUnlockCount, 1) << name;
    EXPECT_EQ(unlock.m_iADCurrentCount, 0) << name;
  }
  EXPECT_TRUE(p.m_pWeaponUnlockDict.empty());
  // Init() by itself writes nothing. The default locks reach the store with the first advert that
  // is counted.
  EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(PlayerProgressTest, NumbersAreReadFromTheirKeysAndStoredAtOnce) {
  // The keys have to be set before Start(), since Init() is where they are read.
  prefs->SetInt("Coin", 70);
  prefs->SetInt("ArmyExp", 9);
  prefs->SetInt("MatchCount", 4);
  prefs->SetInt("LadderScore", 31);
  prefs->SetInt("GuideIndex", 2);
  PlayerProgress& p = Start();
  EXPECT_EQ(p.GetCoin(), 70);
  EXPECT_EQ(p.GetArmyExp(), 9);
  EXPECT_EQ(p.m_iMatchCount, 4);
  EXPECT_EQ(p.m_iLadderScore, 31);
  EXPECT_EQ(p.m_iGuideIndex, 2);
  // A negative amount becomes 0 both in memory and in the store. The fallback of -1 in the GetInt
  // call tells a stored 0 from a missing key.
  p.SetCoin(-5);
  EXPECT_EQ(p.GetCoin(), 0);
  EXPECT_EQ(prefs->GetInt("Coin", -1), 0);
  p.SetCoin(1234);
  EXPECT_EQ(prefs->GetInt("Coin"), 1234);
  p.SetArmyExp(17);
  EXPECT_EQ(prefs->GetInt("ArmyExp"), 17);
  p.AddMatchCount();
  EXPECT_EQ(prefs->GetInt("MatchCount"), 5);
}

TEST_F(PlayerProgressTest, LadderProgressIsTheRankOfTheScoreOver810) {
  // The steps are 10, 30, 90, 270, 810 and 2430, each three times the one before, and a score has
  // to be past a step to reach it. So 30 still gives 10/810 and 31 gives 30/810. Scores up to 10
  // give 0, and those past 2430 give 2430/810, which is 3.
  const struct {
    int score;
    float progress;
  } cases[] = {{-4, 0.f},         {0, 0.f},           {10, 0.f},          {11, 10.f / 810.f}, {30, 10.f / 810.f},
               {31, 30.f / 810.f}, {91, 90.f / 810.f}, {271, 270.f / 810.f}, {811, 1.f},       {2430, 1.f},
               {2431, 3.f},       {INT32_MAX, 3.f}};
  PlayerProgress& p = Start();
  for (const auto& c : cases) {
    p.m_iLadderScore = c.score;
    EXPECT_EQ(p.LadderProgress(), c.progress) << c.score;
  }
  p.m_iLadderScore = 15;
  // 15 lies between 10 and 30, so the result is 10/810, which is 1/81. The tolerant comparison
  // allows for the two divisions rounding differently.
  EXPECT_FLOAT_EQ(p.LadderProgress(), 1.f / 81.f);
}

TEST_F(PlayerProgressTest, AnAdvertOnALockedLevelStoresAllRecordsAndTheNextStartReadsThemBack) {
  PlayerProgress& p = Start();
  // Road_16 needs one advert, so this one opens it. The whole dictionary is then stored, including
  // the seven levels that did not change.
  EXPECT_TRUE(p.AddLevelUnlockAdvert("Road_16"));
  ASSERT_TRUE(prefs->HasKey("UnLockLevel"));
  LevelUnlockDict stored;
  std::string error;
  ASSERT_TRUE(level_unlocks::Decode(prefs->GetString("UnLockLevel"), stored, error)) << error;
  EXPECT_EQ(Names(stored), DefaultNames());
  EXPECT_EQ(stored.Find("Road_16")->m_iADCurrentCount, 1);
  EXPECT_FALSE(p.AddLevelUnlockAdvert("Road_16"));  // open now: nothing more is counted
  EXPECT_FALSE(p.AddLevelUnlockAdvert("NoSuchLevel"));

  // A stored dictionary is taken as it is: no defaults are added to it.
  LevelUnlockDict one;
  // Two adverts needed, one seen: a record that differs from the defaults, so that it can be told
  // from them after the restart.
  one.Add("Toybox_17", ADUnLock(2, 1));
  prefs->SetString("UnLockLevel", level_unlocks::Encode(one));
  PlayerProgress& again = Start();
  EXPECT_EQ(Names(again.m_pLevelUnlockDict), std::vector<std::string>{"Toybox_17"});
  EXPECT_EQ(again.m_pLevelUnlockDict.Find("Toybox_17")->m_iADUnlockCount, 2);
  // ... but a stored empty one gives the defaults.
  prefs->SetString("UnLockLevel", level_unlocks::Encode(LevelUnlockDict{}));
  EXPECT_EQ(Names(Start().m_pLevelUnlockDict), DefaultNames());
}

TEST_F(PlayerProgressTest, BytesAreWrittenAsDecimalsJoinedByEquals) {
  const std::vector<std::uint8_t> bytes{1, 0, 255};
  EXPECT_EQ(level_unlocks::BytesToText(bytes), "1=0=255");
  std::vector<std::uint8_t> back;
  std::string error;
  ASSERT_TRUE(level_unlocks::TextToBytes("1=0=255", back, error));
  EXPECT_EQ(back, bytes);
  // No bytes give an empty text, but the way back is closed: the empty text is among the refused
  // ones below.
  EXPECT_EQ(level_unlocks::BytesToText({}), "");
  // A piece has to be one to three plain digits with a value up to 255. Empty pieces, signs,
  // blanks, letters and hexadecimal are all refused.
  for (const char* bad : {"", "1==2", "=1", "1=", "256", "1=a", "-1", "1 =2", "1000", "0x1"}) {
    // The 9 is a marker: a refused text must leave the output as it was.
    back = {9};
    EXPECT_FALSE(level_unlocks::TextToBytes(bad, back, error)) << bad;
    EXPECT_EQ(back, std::vector<std::uint8_t>{9}) << bad;
  }
}

TEST_F(PlayerProgressTest, AnUnreadableUnlockTextFallsBackToTheEightDefaults) {
  LevelUnlockDict one;
  one.Add("Toybox_17", ADUnLock(2, 1));
  std::vector<std::uint8_t> good = level_unlocks::ToBytes(one);
  // Both too few and too many bytes are refused, so a reader that stops after the last entry
  // without checking for leftovers would fail on the longer text.
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  std::vector<std::uint8_t> schema2 = good;
  schema2[1] = 2;  // the version follows the endianness byte
  std::vector<std::uint8_t> hugeCount = good;
  // With one byte of endianness and four of version, the count starts at byte 5. The changed count
  // claims far more entries than the single one that follows.
  hugeCount[5] = 0xFF;  // the entry count follows the version
  // "1=0=255" passes as text and fails as a dictionary, for it gives just three bytes. The last
  // entry is one endless number of 300000 digits.
  for (const std::string& text :
       {std::string("garbage"), std::string("1=0=255"), level_unlocks::BytesToText(cut),
        level_unlocks::BytesToText(longer), level_unlocks::BytesToText(schema2),
        level_unlocks::BytesToText(hugeCount), std::string(300000, '1')}) {
    prefs->SetString("UnLockLevel", text);
    EXPECT_EQ(Names(Start().m_pLevelUnlockDict), DefaultNames()) << text.substr(0, 40);
  }
}

TEST_F(PlayerProgressTest, UnlockBytesRefuseNamesAndCountsPastTheLimits) {
  LevelUnlockDict d;
  d.Add(std::string(level_unlocks::kMaxNameBytes + 1, 'x'), ADUnLock(1, 0));
  LevelUnlockDict back;
  std::string error;
  // The limits are enforced on reading. ToBytes writes the name that is one byte too long, and
  // FromBytes refuses it.
  EXPECT_FALSE(level_unlocks::FromBytes(level_unlocks::ToBytes(d), back, error));
  LevelUnlockDict many;
  // The <= makes this one entry more than the limit.
  for (std::size_t i = 0; i <= level_unlocks::kMaxEntries; ++i) many.Add(std::to_string(i), ADUnLock(1, 0));
  EXPECT_FALSE(level_unlocks::FromBytes(level_unlocks::ToBytes(many), back, error));
  EXPECT_TRUE(back.empty());
}

}  // namespace

namespace {

using namespace hw;

TEST_F(PlayerProgressTest, WeaponUnlockCreditsAreStoredJoinedByUnderscoresAndSurviveARestart) {
  PlayerProgress& p = Start();
  p.m_pWeaponUnlockDict.Add(EItemType::AK47, ADUnLock(3, 1));
  p.m_pWeaponUnlockDict.Add(EItemType::Bow, ADUnLock(1, 1));
  // True means that the advert was counted, not that the weapon is open: AK47 goes from 1 to 2 of
  // the 3 it needs and stays locked.
  EXPECT_TRUE(p.AddWeaponUnlockAdvert(EItemType::AK47));
  EXPECT_FALSE(p.AddWeaponUnlockAdvert(EItemType::Bow)) << "open already";
  EXPECT_FALSE(p.AddWeaponUnlockAdvert(EItemType::M4A1)) << "no record";
  const std::string stored = prefs->GetString(PlayerProgress::kWeaponUnlockKey);
  ASSERT_FALSE(stored.empty());
  // Weapon texts use the underscore where level texts use the equals sign, so neither kind can be
  // read as the other.
  EXPECT_EQ(stored.find('='), std::string::npos) << stored;
  EXPECT_NE(stored.find('_'), std::string::npos) << stored;

  PlayerProgress& again = Start();
  ASSERT_EQ(again.m_pWeaponUnlockDict.size(), 2u);
  EXPECT_EQ(again.m_pWeaponUnlockDict.Find(EItemType::AK47)->m_iADCurrentCount, 2);
  EXPECT_FALSE(again.m_pWeaponUnlockDict.Find(EItemType::Bow)->IsLocked());
  EXPECT_FALSE(again.m_pWeaponUnlockDict.Contains(EItemType::M4A1));
}

TEST_F(PlayerProgressTest, AnUnreadableWeaponUnlockTextGivesNoRecordsAndIsKept) {
  WeaponUnlockDict named;
  named.Add(EItemType::AK47, ADUnLock(2, 0));
  const std::string good = level_unlocks::EncodeWeapons(named);
  // A level text's separator, a piece past a byte, cut bytes, and a name that is no item type.
  LevelUnlockDict strange;
  strange.Add("NoSuchWeapon", ADUnLock(2, 0));
  // The text is well formed and has the right separator. It fails only because its name matches no
  // item type.
  std::string foreign = level_unlocks::BytesToText(level_unlocks::ToBytes(strange), level_unlocks::kWeaponSeparator);
  const std::string bad[] = {level_unlocks::Encode(LevelUnlockDict{}), "1_2_300", good.substr(0, good.size() / 2),
                             foreign, "x"};
  for (const std::string& text : bad) {
    prefs->SetString(PlayerProgress::kWeaponUnlockKey, text);
    PlayerProgress& p = Start();
    EXPECT_TRUE(p.m_pWeaponUnlockDict.empty()) << text;
    EXPECT_EQ(prefs->GetString(PlayerProgress::kWeaponUnlockKey), text) << "the stored text is left as it was";
  }
  prefs->SetString(PlayerProgress::kWeaponUnlockKey, good);
  // A good text under the same key is read normally again, which shows that the refusals above
  // came from the texts and not from the setup.
  EXPECT_EQ(Start().m_pWeaponUnlockDict.size(), 1u);
}

}  // namespace
