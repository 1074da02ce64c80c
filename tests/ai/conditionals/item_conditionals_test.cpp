// What the role and others hold, as tables: own items by type, asset type, root class and weapon
// family, others' items with the empty-hand rule, and the ammunition and mana members per weapon
// class.
#include "ai/conditionals/item_conditionals.h"

#include <map>
#include <string>

#include "data/character_initial.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;
using hw::ERootItemType;
using hw::ETrunkItemType;

// A hand-held item of a chosen kind.
struct HeldItem : characters_testing::FakeItem {
  // The lists are folded into bit masks, so one item can belong to several roots or families. The
  // item type and the asset type are given separately, which lets an item differ in the two.
  HeldItem(hw::EItemType type, hw::EItemType asset, std::initializer_list<ERootItemType> roots,
           std::initializer_list<ETrunkItemType> trunks = {}) {
    record.m_eItemType = type;
    record.m_eAssetItemType = asset;
    record.m_iRootItemType = hw::GameUtil::RootItemTypeMask(roots);
    record.m_iTrunkItemType = hw::GameUtil::TrunkItemTypeMask(trunks);
  }
  // These values are answered through the virtual methods below and are independent of the masks:
  // an item with the Staff bit is still no staff to IsStaff until the flag is set.
  bool bolt = false, staff = false;
  int magazine = 0;
  bool IsBoltWeapon() const override { return bolt; }
  bool IsStaff() const override { return staff; }
  int MagazineAmmo() const override { return magazine; }
};

// The constructor replaces the static hook through which a role's hand is read. The role under
// test holds whatever inHand points to, and everyone else what held lists for them, with a missing
// entry meaning empty hands. The hook captures this fixture, so the fixture must be alive whenever
// a hand is read.
class ItemTest : public SenseTest {
 protected:
  ItemTest() {
    hw::Role::s_itemInHand = [this](hw::Character& c) -> hw::IRoleItem* {
      if (&c == role) return inHand;
      auto it = held.find(&c);
      return it == held.end() ? nullptr : it->second;
    };
  }
  static std::string Node(const std::string& task, const std::string& params = "{}") {
    return R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}";
  }
  S Tick(const std::string& node) { return Run(node); }

  std::map<hw::Character*, hw::IRoleItem*> held;
  HeldItem rifle{hw::EItemType::AK47, hw::EItemType::AK47, {ERootItemType::Primary}, {}};
  HeldItem sniper{hw::EItemType::Sniper0, hw::EItemType::Sniper0, {ERootItemType::Primary}, {ETrunkItemType::Sniper}};
  // Its item type is Bow_Gray but its asset type is Sword, so a test can tell which of the two a
  // task compares. The other items have the same value in both.
  HeldItem sword{hw::EItemType::Bow_Gray, hw::EItemType::Sword, {ERootItemType::Melee}, {ETrunkItemType::Sword}};
  HeldItem medkit{hw::EItemType::Medkit, hw::EItemType::Medkit, {ERootItemType::Medicine}, {ETrunkItemType::Heal}};
};

// An empty hand is treated differently by the members. IsActiveItemRootType with None succeeds on
// it, while IsActiveItemRootTypeIn and IsActiveItemTypeIn fail even when their list contains None.
// IsActiveItemNoHaveDamage succeeds for an empty hand and for the medkit, and fails for the sword
// and the rifle.
TEST_F(ItemTest, TheRolesOwnItemByTypeAssetTypeRootAndFamily) {
  const struct {
    std::string node;
    HeldItem* item;
    S expected;
  } cases[] = {
      {Node("IsActiveItemEmpty"), nullptr, S::Success},
      {Node("IsActiveItemEmpty"), &rifle, S::Failure},
      {Node("IsActiveItemTypeIn", R"({"m_pItemTypesList": ["AK47", "M4A1"]})"), &rifle, S::Success},
      {Node("IsActiveItemTypeIn", R"({"m_pItemTypesList": ["AK47", "M4A1"]})"), &sniper, S::Failure},
      {Node("IsActiveItemTypeIn", R"({"m_pItemTypesList": ["None"]})"), nullptr, S::Failure},
      {Node("IsActiveItemTypeIn", R"({"m_pItemTypesList": ["Bow_Gray"]})"), &sword, S::Success},
      {Node("IsActiveAssetItemTypeIn", R"({"m_pItemTypesList": ["Sword"]})"), &sword, S::Success},
      {Node("IsActiveAssetItemTypeIn", R"({"m_pItemTypesList": ["Bow_Gray"]})"), &sword, S::Failure},
      {Node("IsActiveItemRootType", R"({"m_eRootItemType": "None"})"), nullptr, S::Success},
      {Node("IsActiveItemRootType", R"({"m_eRootItemType": "None"})"), &rifle, S::Failure},
      {Node("IsActiveItemRootType", R"({"m_eRootItemType": "Primary"})"), &rifle, S::Success},
      {Node("IsActiveItemRootType", R"({"m_eRootItemType": "Primary"})"), nullptr, S::Failure},
      {Node("IsActiveItemRootType", R"({"m_eRootItemType": "Melee"})"), &rifle, S::Failure},
      {Node("IsActiveItemRootTypeIn", R"({"m_pRootItemTypeList": ["Melee", "Medicine"]})"), &medkit, S::Success},
      {Node("IsActiveItemRootTypeIn", R"({"m_pRootItemTypeList": ["Melee", "Medicine"]})"), &rifle, S::Failure},
      {Node("IsActiveItemRootTypeIn", R"({"m_pRootItemTypeList": ["None"]})"), nullptr, S::Failure},
      {Node("IsActiveItemTrunkType", R"({"m_eTrunkItemType": "Sword"})"), &sword, S::Success},
      {Node("IsActiveItemTrunkType", R"({"m_eTrunkItemType": "Sword"})"), &rifle, S::Failure},
      {Node("IsActiveItemTrunkTypeIn", R"({"m_pTrunkItemTypeList": ["Sniper", "Heal"]})"), &medkit, S::Success},
      {Node("IsActiveItemTrunkTypeIn", R"({"m_pTrunkItemTypeList": ["Sniper", "Heal"]})"), &sword, S::Failure},
      {Node("IsActiveItemSniper"), &sniper, S::Success},
      {Node("IsActiveItemSniper"), &rifle, S::Failure},
      {Node("IsActiveItemHeal"), &medkit, S::Success},
      {Node("IsActiveItemShotgun"), &sniper, S::Failure},
      {Node("IsActiveItemStaff"), nullptr, S::Failure},
      {Node("IsActiveItemNoHaveDamage"), nullptr, S::Success},
      {Node("IsActiveItemNoHaveDamage"), &medkit, S::Success},
      {Node("IsActiveItemNoHaveDamage"), &sword, S::Failure},
      {Node("IsActiveItemNoHaveDamage"), &rifle, S::Failure},
      {Node("IsActiveItemMountDeployed", R"({"m_eMountedDeployType": 1})"), &rifle, S::Failure},
  };
  for (const auto& c : cases) {
    inHand = c.item;
    EXPECT_EQ(Tick(c.node), c.expected) << c.node << " holding " << (c.item ? int(c.item->record.m_eItemType) : 0);
  }
}

// Each of the five tasks is asked about each of the five families, 25 pairs, and only the 5
// matching ones may succeed. The root stays Primary throughout, so it plays no part. The staff
// flag stays false as well, so IsActiveItemStaff goes by the trunk bit and not by IsStaff.
TEST_F(ItemTest, TheFiveFamiliesAreTheirTrunkBits) {
  const struct {
    const char* task;
    ETrunkItemType family;
  } cases[] = {{"IsActiveItemSniper", ETrunkItemType::Sniper},   {"IsActiveItemShotgun", ETrunkItemType::Shotgun},
               {"IsActiveItemMounted", ETrunkItemType::Mounted}, {"IsActiveItemHeal", ETrunkItemType::Heal},
               {"IsActiveItemStaff", ETrunkItemType::Staff}};
  HeldItem any{hw::EItemType::AK47, hw::EItemType::AK47, {ERootItemType::Primary}};
  inHand = &any;
  for (const auto& c : cases)
    for (const auto& other : cases) {
      // The mask is replaced and not added to, so exactly one family is set for each question.
      any.record.m_iTrunkItemType = hw::GameUtil::TrunkItemTypeMask({other.family});
      EXPECT_EQ(Tick(Node(c.task)), c.family == other.family ? S::Success : S::Failure) << c.task;
    }
}

// The role has been given no shield here, and that has to be an ordinary Failure.
TEST_F(ItemTest, AnActiveShieldIsItsHandle) {
  EXPECT_EQ(Tick(Node("IsHaveActiveShield")), S::Failure);
}

// Here None in a root list does match empty hands, unlike in IsActiveItemRootTypeIn for the role's
// own hand. A list of Melee alone does not. In the last row the rival holds a fitting rifle, but
// m_bMate asks for a mate and there is none, so the answer is Failure.
TEST_F(ItemTest, OthersItemsWithTheEmptyHandRule) {
  hw::Role* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  const std::string noneOrMelee = R"({"m_pRootItemTypeList": ["None", "Melee"]})";
  const std::string melee = R"({"m_pRootItemTypeList": ["Melee"]})";
  const struct {
    std::string node;
    HeldItem* item;
    S expected;
  } cases[] = {
      {Node("IsNearestActiveItemRootTypeIn", noneOrMelee), nullptr, S::Success},
      {Node("IsNearestActiveItemRootTypeIn", noneOrMelee), &sword, S::Success},
      {Node("IsNearestActiveItemRootTypeIn", noneOrMelee), &rifle, S::Failure},
      {Node("IsNearestActiveItemRootTypeIn", melee), nullptr, S::Failure},
      {Node("IsNearestActiveItemRootType", R"({"m_eRootItemType": "None"})"), nullptr, S::Success},
      {Node("IsNearestActiveItemRootType", R"({"m_eRootItemType": "None"})"), &sword, S::Failure},
      {Node("IsNearestActiveItemRootType", R"({"m_eRootItemType": "Primary"})"), &rifle, S::Success},
      {Node("IsNearestActiveItemRootType", R"({"m_eRootItemType": "Primary"})"), nullptr, S::Failure},
      {Node("IsNearestActiveItemRootType", R"({"m_eRootItemType": "Primary", "m_bMate": true})"), &rifle,
       S::Failure},
  };
  for (const auto& c : cases) {
    held[rival] = c.item;
    EXPECT_EQ(Tick(c.node), c.expected) << c.node;
  }
}

TEST_F(ItemTest, TheOneThatLooksAtTheRoleAndAReferencedOne) {
  hw::Role* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  // The look point is set after the step, from the role's position in that frame, and again before
  // each question, so the rival is looking at the role when the task searches.
  const auto look = [&] {
    sandbox->Step();
    rival->m_vLookAtPos = role->LocalPosCache();
  };
  held[rival] = &sword;
  look();
  EXPECT_EQ(Tick(Node("IsOtherLookAtActiveItemRootType", R"({"m_eRootItemType": "Melee"})")), S::Success);
  look();
  EXPECT_EQ(Tick(Node("IsOtherLookAtActiveItemRootTypeIn", R"({"m_pRootItemTypeList": ["Primary"]})")), S::Failure);

  // The argument is the task name and its parameters joined by '|'. The part before it becomes the
  // task and the part after it follows m_pBaseConditional. The separator is required: without it
  // find returns npos, npos + 1 wraps to 0, and the whole text would land in both places.
  const auto ref = [](const std::string& consumer) {
    return R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0}},
      {"task": ")" + consumer.substr(0, consumer.find('|')) + R"(", "id": 2, "params": {"m_pBaseConditional": {"ref": 1}, )" +
           consumer.substr(consumer.find('|') + 1) + "}}]}";
  };
  EXPECT_EQ(Tick(ref(R"(IsRefActiveItemRootTypeIn|"m_pRootItemTypeList": ["Melee"])")), S::Success);
  EXPECT_EQ(Tick(ref(R"(IsRefActiveAssetItemTypeIn|"m_pItemTypeList": ["Sword", "Knife"])")), S::Success);
  // The sword's item type is Bow_Gray, so this Failure shows that the asset type is what the task
  // compares.
  EXPECT_EQ(Tick(ref(R"(IsRefActiveAssetItemTypeIn|"m_pItemTypeList": ["Bow_Gray"])")), S::Failure);
  held[rival] = nullptr;
  EXPECT_EQ(Tick(ref(R"(IsRefActiveItemRootTypeIn|"m_pRootItemTypeList": ["None"])")), S::Success);
  EXPECT_EQ(Tick(ref(R"(IsRefActiveAssetItemTypeIn|"m_pItemTypeList": ["None"])")), S::Failure)
      << "empty hands have no asset type";
}

// The ammunition type is taken from the real AK47 data and not written down here, so the tests
// follow the data. If the data has no such entry, the EXPECT reports it and the type falls back to
// None. The full supply is fixed at 60 and the backpack starts empty, so each test controls the
// counts itself.
class AmmoTest : public ItemTest {
 protected:
  AmmoTest() {
    const hw::ItemInitial* real = hw::FindItemInitial(hw::EItemType::AK47);
    EXPECT_TRUE(real && real->m_eConsumeItemType != hw::EItemType::None);
    ammo = real ? real->m_eConsumeItemType : hw::EItemType::None;
    rifle.record.m_eConsumeItemType = ammo;
    rifle.record.m_iTotalAmmo = 60;
    role->m_pBackPackDataList.clear();
  }
  // Appends a new slot on each call and does not merge, so the carried amount is spread over
  // several entries that the tasks have to add up.
  void Carry(std::int32_t count) { role->m_pBackPackDataList.emplace_back(0, ammo, count, 0); }
  hw::EItemType ammo{};
};

// IsTotalAmmoUseUp needs both the magazine and the backpack to be empty, while IsBackPackAmmoUseUp
// looks at the backpack alone. With 30 in the magazine and none carried, the first fails and the
// second succeeds. A bow has no magazine to count, so its arrows decide both. A staff fails both
// even with nothing carried.
TEST_F(AmmoTest, MagazineAndBackpackPerWeaponClass) {
  const struct {
    bool bolt, staff;
    int magazine, carried;
    S total, backpack;
  } cases[] = {
      {false, false, 0, 30, S::Failure, S::Failure},   // an empty magazine, ammunition carried
      {false, false, 30, 0, S::Failure, S::Success},   // a full magazine, nothing carried
      {false, false, 0, 0, S::Success, S::Success},
      {true, false, 0, 0, S::Success, S::Success},     // a bow without arrows
      {true, false, 0, 10, S::Failure, S::Failure},
      {false, true, 0, 0, S::Failure, S::Failure},     // a staff never counts
  };
  inHand = &rifle;
  for (const auto& c : cases) {
    rifle.bolt = c.bolt, rifle.staff = c.staff, rifle.magazine = c.magazine;
    role->m_pBackPackDataList.clear();
    // Nothing carried is tested as a backpack without slots, not as a slot with a count of 0.
    if (c.carried) Carry(c.carried);
    EXPECT_EQ(Tick(Node("IsTotalAmmoUseUp")), c.total) << c.magazine << "/" << c.carried;
    EXPECT_EQ(Tick(Node("IsBackPackAmmoUseUp")), c.backpack) << c.magazine << "/" << c.carried;
  }
  // Without a weapon there is no ammunition type to count, and all three members fail. Used up and
  // full are therefore not opposites: neither holds for an empty hand.
  inHand = nullptr;
  EXPECT_EQ(Tick(Node("IsTotalAmmoUseUp")), S::Failure);
  EXPECT_EQ(Tick(Node("IsBackPackAmmoUseUp")), S::Failure);
  EXPECT_EQ(Tick(Node("IsBackPackAmmoFull")), S::Failure);
}

// The limit is the weapon's m_iTotalAmmo of 60, compared with the sum over the slots. 30 + 29 = 59
// is not full, and raising the last slot to 30 makes 60.
TEST_F(AmmoTest, TheBackpackIsFullAtTheWeaponsFullSupply) {
  inHand = &rifle;
  Carry(30);
  Carry(29);
  EXPECT_EQ(Tick(Node("IsBackPackAmmoFull")), S::Failure) << "59 of 60";
  role->m_pBackPackDataList.back().m_iCount = 30;
  EXPECT_EQ(Tick(Node("IsBackPackAmmoFull")), S::Success) << "two slots of 30";
}

// Empty hands count as used up for a rival, the reverse of the role's own members. A rifle goes by
// its magazine alone: 0 loaded with 30 carried succeeds. A bow goes by the carried arrows, and a
// staff by whether the mana covers one use, so with a cost of 10, mana of 9 succeeds and 10 fails.
TEST_F(AmmoTest, TheRivalsOwnWeaponDecidesItsAmmunition) {
  hw::Role* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  EXPECT_EQ(Tick(Node("IsRivalAmmoUseUp", R"({"m_bMate": true})")), S::Failure) << "no mate";
  EXPECT_EQ(Tick(Node("IsRivalAmmoUseUp")), S::Success) << "empty hands";
  HeldItem bow{hw::EItemType::Bow, hw::EItemType::Bow, {ERootItemType::Primary}};
  bow.bolt = true;
  bow.record.m_eConsumeItemType = ammo;
  HeldItem staff{hw::EItemType::Bow, hw::EItemType::Bow, {ERootItemType::Primary}, {ETrunkItemType::Staff}};
  // Set in addition to the Staff trunk bit, because HeldItem keeps the two apart and IsStaff
  // answers from the flag.
  staff.staff = true;
  staff.record.m_fMana = 10.f;
  // The initial data is copied, changed and put in place of the old record, so the full mana of
  // 100 applies to this rival alone. It makes 50 a partly drained pool that still covers a use.
  auto record = std::make_shared<hw::CharacterInitial>(*rival->m_pInitialData);
  record->m_fMana = 100.f;
  rival->m_pInitialData = record;
  // The role's own weapon is a bow without arrows: it must not decide for the rival.
  HeldItem ownBow = bow;
  inHand = &ownBow;
  const struct {
    HeldItem* item;
    int magazine, carried;
    float mana;
    S expected;
  } cases[] = {
      {&rifle, 0, 30, 0.f, S::Success},   {&rifle, 5, 0, 0.f, S::Failure},   {&bow, 0, 0, 0.f, S::Success},
      {&bow, 0, 10, 0.f, S::Failure},     {&staff, 0, 0, 9.f, S::Success},   {&staff, 0, 0, 10.f, S::Failure},
      {&staff, 0, 0, 50.f, S::Failure},  // below full mana but enough for a use
  };
  for (const auto& c : cases) {
    c.item->magazine = c.magazine;
    held[rival] = c.item;
    rival->m_pBackPackDataList.clear();
    if (c.carried) rival->m_pBackPackDataList.emplace_back(0, ammo, c.carried, 0);
    // The rifle and bow rows leave the mana at 0. Their expected Failures show that mana does not
    // matter for weapons that use ammunition.
    rival->m_pCurrentData->m_fMana = c.mana;
    EXPECT_EQ(Tick(Node("IsRivalAmmoUseUp")), c.expected)
        << (c.item == &bow ? "bow" : c.item == &staff ? "staff" : "rifle") << " " << c.magazine << "/" << c.carried
        << " mana " << c.mana;
  }
}

}  // namespace
}  // namespace frame_testing
