// The slot-list rules: the placed amount of an add, swapping, auto-equip, moving a list into
// another, the equip button with its refusals and messages, and the owner look-ups.
#include "combat/items/slot_lists.h"

#include "combat/items/bag_item.h"

#include <optional>
#include <string>

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/component_registry.h"
#include "foundation/persist/persist_records.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "items_fixture.h"

namespace {

using namespace hw;
using items_testing::ItemsTest;

// A slot-list panel as the presentation will make it, recording what the rules do to it.
class FakePanel : public UIBase, public BackPackPanelView {
 public:
  Role* PanelRole() const override { return role; }
  std::vector<StackItem>* PanelSlotList() const override { return slots; }
  // Keeps the latest text only, which is what the button would show.
  void SetEquipText(std::string_view text) override { equipText = text; }
  void RefreshUI() override { ++refreshes; }
  // The address is kept, so a test can tell which slot was marked and not just what it held.
  void ShowWarnningCell(std::vector<StackItem>&, StackItem& slot) override { warned = &slot; }
  Role* role = nullptr;
  std::vector<StackItem>* slots = nullptr;
  std::string equipText;
  int refreshes = 0;
  StackItem* warned = nullptr;
};

// Builds a list whose indices match the positions. For an empty slot the given count is ignored.
std::vector<StackItem> Slots(std::initializer_list<std::pair<EItemType, int>> contents) {
  std::vector<StackItem> slots;
  for (const auto& [type, count] : contents) {
    slots.emplace_back(static_cast<std::int32_t>(slots.size()));
    if (type != EItemType::None) {
      slots.back().SetItemType(type);
      slots.back().m_iCount = count;
    }
  }
  return slots;
}

std::vector<int> Counts(const std::vector<StackItem>& slots) {
  std::vector<int> out;
  for (const StackItem& s : slots) out.push_back(s.m_iCount);
  return out;
}

class SlotListsTest : public ItemsTest {
 protected:
  // After the game's own registration, which names the real panels.
  SlotListsTest() {
    auto& r = eng::ComponentRegistry::Instance();
    for (const char* name : {"BackPackPanel", "PartnerBackPackPanel", "DepositoryPanel"}) r.Register<FakePanel>(name);
  }
  // These hooks are static, and some tests let them capture locals, so each test has to leave them
  // empty.
  ~SlotListsTest() override { BagRules::decreaseSpaceCheck = nullptr, BagRules::decreaseSpace = nullptr,
                              BagRules::increaseSpace = nullptr, SlotListHooks::choosePartnerSelectedId = nullptr; }
  // Shows the surface and gives the fake panel its role and list, through which the owner look-ups
  // answer. The panel can be null after a failure, so callers that use it check.
  FakePanel* Open(EUIType type, Role* role, std::vector<StackItem>* slots) {
    ui->ShowSurface(type);
    auto* panel = ui->GetActiveUIBase<FakePanel>(type);
    EXPECT_NE(panel, nullptr);
    if (panel) panel->role = role, panel->slots = slots;
    return panel;
  }
};

TEST_F(SlotListsTest, AnAddReportsExactlyHowManyItemsItPlaced) {
  const int limit = StackItem::StackLimitOf(FindItemInitial(EItemType::AmmoArrow));
  // The cases count down from the limit by up to 5, so a smaller one would make their numbers
  // meaningless.
  ASSERT_GT(limit, 5);
  const auto A = EItemType::AmmoArrow, N = EItemType::None;
  struct Case {
    const char* name;
    std::vector<StackItem> slots;
    int add, placed;
    bool answered;
    std::vector<int> counts;
  };
  // Slots are served in list order. In the first case the first slot takes 5 and the empty one
  // behind it the remaining limit - 5, so the third is never reached, though it has room. In the
  // second, 5 and 2 fit, which makes 7.
  Case cases[] = {
      {"tops up then the empty slot takes the rest", Slots({{A, limit - 5}, {N, 0}, {A, 5}}), limit, limit, true,
       {limit, limit - 5, 5}},
      {"a full list takes only the tops", Slots({{A, limit - 5}, {A, limit - 2}}), limit, 7, false, {limit, limit}},
      {"nothing fits", Slots({{A, limit}, {EItemType::Sword, 1}}), 3, 0, false, {limit, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no add can report, so that a 0 must really have been written.
    std::int32_t placed = -1;
    StackItem* slot = StackItem::AddToList(c.slots, A, c.add, 0, placed);
    // A slot is answered only when the whole amount was placed; after a partial fit the answer is
    // null and the count alone tells how much went in.
    EXPECT_EQ(slot != nullptr, c.answered);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(Counts(c.slots), c.counts);
  }
}

TEST_F(SlotListsTest, SwappingMovesTheContentAndTheLiveItemsBackReference) {
  Role* role = MakeRole();
  Item* sword = Give(*role, 0, EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  auto& bp = role->m_pBackPackDataList;
  bp[0].m_bOwnerIsBackPack = true;
  SlotLists::SwapSlots(&bp[0], &bp[3]);
  EXPECT_EQ(bp[0].m_eItemType, EItemType::None);
  EXPECT_FALSE(bp[0].m_pItem);
  EXPECT_EQ(bp[3].m_eItemType, EItemType::Sword);
  EXPECT_EQ(bp[3].m_pItem.Get(), sword);
  // The live item points at its slot, so that pointer has to move along with the content.
  EXPECT_EQ(sword->m_pStackItem, &bp[3]);
  // An index tells a slot's position and stays where it is.
  EXPECT_EQ(bp[0].m_iIndex, 0);
  EXPECT_EQ(bp[3].m_iIndex, 3);
  EXPECT_TRUE(bp[0].m_bOwnerIsBackPack) << "owner flags stay with the slots";
  // With a null slot nothing happens; the sword still knows its place.
  SlotLists::SwapSlots(nullptr, &bp[3]);
  EXPECT_EQ(sword->m_pStackItem, &bp[3]);
}

TEST_F(SlotListsTest, AutoEquipWearsASlotOnlyOverAWorseWornOneOfItsFamilyAndNeverOverABag) {
  using E = EItemType;
  struct Case {
    const char* name;
    E worn, filled;
    bool sameFamilyOnly, expected;
  };
  // The grade has to be strictly better, even with the family rule off. That rule only decides
  // whether a worn item of another family may be replaced. A worn bag blocks a better one in any
  // case, and a sword is nothing to wear.
  const Case cases[] = {
      {"better grade of the same family", E::MilitaryHelmet_Gray, E::MilitaryHelmet_Green, true, true},
      {"worse grade", E::MilitaryHelmet_Blue, E::MilitaryHelmet_Green, true, false},
      {"equal grade", E::MilitaryHelmet_Green, E::MilitaryHelmet_Green, false, false},
      {"another family, family rule on", E::WeldHelmet_Gray, E::MilitaryHelmet_Green, true, false},
      {"another family, family rule off", E::WeldHelmet_Gray, E::MilitaryHelmet_Green, false, true},
      {"a worn bag", E::HeavyBag_Gray, E::HeavyBag_Green, false, false},
      {"nothing to wear", E::None, E::Sword, false, false},
      {"nothing worn", E::None, E::MilitaryHelmet, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto slots = Slots({{c.worn, 1}, {c.filled, 1}});
    // An empty slot is not flagged as worn, so the last two cases have nothing to compete with.
    slots[0].m_bEquip = c.worn != E::None;
    EXPECT_EQ(SlotLists::ShouldAutoEquip(slots, slots[1], c.sameFamilyOnly), c.expected);
  }
}

// A role whose equipment work answers and counts.
class WearingRole : public Role {
 public:
  // Answers by the slot's flag, so equipping succeeds only if the caller has set it before the
  // call.
  bool EquipItem(StackItem& slot, bool) override {
    ++equipped;
    return slot.m_bEquip && !refuses;
  }
  bool UnEquipItem(StackItem&) override {
    ++unequipped;
    return true;
  }
  int equipped = 0, unequipped = 0;
  // Lets a test have the role turn an item down although its slot is flagged.
  bool refuses = false;
};

TEST_F(SlotListsTest, MovingAllIntoAListTakesFromTheSourceExactlyWhatWasPlaced) {
  const int limit = StackItem::StackLimitOf(FindItemInitial(EItemType::AmmoArrow));
  const auto A = EItemType::AmmoArrow, N = EItemType::None;
  struct Case {
    const char* name;
    std::vector<StackItem> from, to;
    int placed;
    std::vector<int> fromCounts, toCounts;
  };
  // The placed number counts pieces and not slots: 4 arrows and 1 sword make 5. In the second case
  // only 3 of the 10 arrows fit, so 7 stay behind.
  Case cases[] = {
      {"everything fits", Slots({{A, 4}, {N, 0}, {EItemType::Sword, 1}}), Slots({{N, 0}, {N, 0}}), 5, {0, 0, 0},
       {4, 1}},
      {"a partial fit keeps the rest", Slots({{A, 10}}), Slots({{A, limit - 3}}), 3, {7}, {limit}},
      {"no room leaves the source", Slots({{EItemType::Sword, 1}}), Slots({{A, limit}}), 0, {1}, {limit}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a role nothing is put on, so only the counts change.
    EXPECT_EQ(SlotLists::MoveAllInto(nullptr, c.from, c.to), c.placed);
    EXPECT_EQ(Counts(c.from), c.fromCounts);
    EXPECT_EQ(Counts(c.to), c.toCounts);
  }
}

TEST_F(SlotListsTest, MovingEquipmentIntoTheLocalPlayersBackpackWearsWhatShouldBeWorn) {
  eng::GameObject* o = sandbox->engine().CreateObject("Wearer");
  auto* role = o->AddComponent<WearingRole>();
  // The player's id makes this the local player's role, the one for which moved equipment is put
  // on.
  role->m_iId = StaticInfo::PlayerId;
  // Disabled, so that the engine does not run the updates of a role that was not set up by
  // MakeRole.
  role->SetEnabled(false);
  auto from = Slots({{EItemType::MilitaryHelmet_Green, 1}, {EItemType::Sword, 1}});
  auto to = Slots({{EItemType::None, 0}, {EItemType::None, 0}});
  SlotLists::MoveAllInto(role, from, to);
  EXPECT_TRUE(to[0].m_bEquip);
  // The sword arrives but is nothing to wear, so the role is asked once, for the helmet.
  EXPECT_FALSE(to[1].m_bEquip);
  EXPECT_EQ(role->equipped, 1);
}

TEST_F(SlotListsTest, TheEquipButtonRefusesWhenABagWouldStrandItemsAndChangesNothing) {
  Role* role = MakeRole();
  auto& bp = role->m_pBackPackDataList;
  // The flag leads from a slot to its open panel, which is where the warning has to appear.
  for (StackItem& s : bp) s.m_bOwnerIsBackPack = true;
  bp[0].SetItemType(EItemType::HeavyBag);
  bp[0].m_iCount = 1;
  bp[0].m_bEquip = true;
  bp[1].SetItemType(EItemType::HeavyBag_Green);
  bp[1].m_iCount = 1;
  FakePanel* panel = Open(EUIType::BackPackPanel, role, &bp);
  ASSERT_NE(panel, nullptr);
  // A negative answer refuses. Only the worn bag in slot 0 is said to hold things that would lose
  // their place.
  BagRules::decreaseSpaceCheck = [](std::vector<StackItem>&, StackItem& slot) { return slot.m_iIndex == 0 ? -1 : 0; };
  const std::string supplies(TextTable::Text_SuppliesInBackpackGrid());
  // Taking the worn bag off, and putting a second one on (which would take the first off).
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    // Cleared each time, so the second try has to set the warning itself.
    panel->warned = nullptr;
    SlotLists::ToggleEquip(bp[static_cast<std::size_t>(index)], bp, role);
    // Slot 0 is marked in both tries: even when the button of slot 1 is pressed, it is the old bag
    // that cannot come off.
    EXPECT_EQ(panel->warned, &bp[0]);
    EXPECT_TRUE(bp[0].m_bEquip);
    EXPECT_FALSE(bp[1].m_bEquip);
    // A refused press changes no slot, so there is nothing to draw again.
    EXPECT_EQ(panel->refreshes, 0);
  }
  EXPECT_EQ(Messages(), (std::vector<std::string>{supplies, supplies}));
}

TEST_F(SlotListsTest, TheEquipButtonPutsOnWithItsMessageAndTakesTheOthersOfItsKindOff) {
  auto slots = Slots({{EItemType::MilitaryHelmet_Gray, 1}, {EItemType::MilitaryHelmet_Green, 1}});
  slots[0].m_bEquip = true;
  for (StackItem& s : slots) s.m_bOwnerIsBackPack = true;
  FakePanel* panel = Open(EUIType::BackPackPanel, nullptr, &slots);
  ASSERT_NE(panel, nullptr);
  std::vector<int> increased, decreased;
  // The two hooks note the slot's index, which shows both which slot was handled and how often.
  BagRules::increaseSpace = [&](std::vector<StackItem>&, StackItem& s) { increased.push_back(s.m_iIndex); };
  BagRules::decreaseSpace = [&](std::vector<StackItem>&, StackItem& s) { decreased.push_back(s.m_iIndex); };
  // Outside a match the lists' space rules act directly.
  IMatch* match = IMatch::Instance();
  // The match instance is static, so it is kept aside and put back at the end.
  IMatch::SetInstance(nullptr);
  SlotLists::ToggleEquip(slots[1], slots, nullptr);
  EXPECT_TRUE(slots[1].m_bEquip);
  EXPECT_FALSE(slots[0].m_bEquip);
  EXPECT_EQ(panel->equipText, TextTable::Text_Unequip());
  EXPECT_EQ(increased, std::vector<int>{1});
  // The grey helmet had to come off for the green one, and its slot went through the space rule
  // like any other.
  EXPECT_EQ(decreased, std::vector<int>{0});
  EXPECT_EQ(panel->refreshes, 1);
  const std::string equipped = FormatText(TextTable::Text_EquipSuccessfullyFormat(), slots[1].m_pItemInitial->m_sName);
  EXPECT_EQ(Messages(), std::vector<std::string>{equipped});
  SlotLists::ToggleEquip(slots[1], slots, nullptr);
  EXPECT_FALSE(slots[1].m_bEquip);
  EXPECT_EQ(panel->equipText, TextTable::Text_Equip());
  // The list keeps growing: 0 from the exchange before and 1 from taking the green helmet off now.
  EXPECT_EQ(decreased, (std::vector<int>{0, 1}));
  IMatch::SetInstance(match);
}

TEST_F(SlotListsTest, InAMatchTheRoleWearsAndTakesOffAndTheMessageNeedsItsSuccess) {
  eng::GameObject* o = sandbox->engine().CreateObject("Wearer");
  auto* role = o->AddComponent<WearingRole>();
  role->SetEnabled(false);
  auto slots = Slots({{EItemType::MilitaryHelmet, 1}});
  // With a match running the work goes to the role, whose counters show which call was made.
  SlotLists::ToggleEquip(slots[0], slots, role);
  EXPECT_TRUE(slots[0].m_bEquip);
  EXPECT_EQ(role->equipped, 1);
  // The role accepted, so the success message appears.
  EXPECT_EQ(Messages().size(), 1u);
  SlotLists::ToggleEquip(slots[0], slots, role);
  EXPECT_FALSE(slots[0].m_bEquip);
  EXPECT_EQ(role->unequipped, 1);
  // A role that cannot wear it: flagged, but no success message.
  auto* plain = MakeRole<WearingRole>();
  plain->refuses = true;
  // The queue and the showing flag are both reset, so that a message left from before cannot be
  // taken for a new one.
  ui->m_pPopMessageQueue.clear();
  ui->m_bPopMessageShowing = false;
  SlotLists::ToggleEquip(slots[0], slots, plain);
  // The flag stays set after the refusal; only the message depends on the role's answer.
  EXPECT_TRUE(slots[0].m_bEquip);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SlotListsTest, OwnerLookUpsAnswerThroughTheOpenPanelsAndNoneWhenClosed) {
  Role* owner = MakeRole();
  Role* partner = MakeRole();
  auto depository = Slots({{EItemType::Sword, 1}});
  // These slots belong to no list; the owner flags alone decide where the look-ups go.
  StackItem backpackSlot(0), partnerSlot(0), depositorySlot(0);
  backpackSlot.m_bOwnerIsBackPack = true;
  partnerSlot.m_bOwnerIsPartnerBackPack = true;
  EXPECT_EQ(SlotLists::GetOwnerBackPackPanel(backpackSlot), nullptr);
  EXPECT_EQ(SlotLists::GetOwnerRole(backpackSlot), nullptr);
  // A slot with neither flag belongs to the depository, and that panel is not open yet either.
  EXPECT_EQ(SlotLists::GetOwnerSlotList(depositorySlot), nullptr);

  FakePanel* bp = Open(EUIType::BackPackPanel, owner, &owner->m_pBackPackDataList);
  FakePanel* pp = Open(EUIType::PartnerBackPackPanel, partner, &partner->m_pBackPackDataList);
  Open(EUIType::DepositoryPanel, nullptr, &depository);
  EXPECT_EQ(SlotLists::GetOwnerBackPackPanel(backpackSlot), bp);
  EXPECT_EQ(SlotLists::GetOwnerBackPackPanel(partnerSlot), pp);
  EXPECT_EQ(SlotLists::GetOwnerRole(backpackSlot), owner);
  EXPECT_EQ(SlotLists::GetOwnerRole(partnerSlot), partner);
  // The depository belongs to no role, though its slot list can still be found.
  EXPECT_EQ(SlotLists::GetOwnerRole(depositorySlot), nullptr);
  EXPECT_EQ(SlotLists::GetOwnerSlotList(backpackSlot), &owner->m_pBackPackDataList);
  EXPECT_EQ(SlotLists::GetOwnerSlotList(partnerSlot), &partner->m_pBackPackDataList);
  EXPECT_EQ(SlotLists::GetOwnerSlotList(depositorySlot), &depository);

  // The character: the panel's role first, then the match's player.
  owner->m_pCharacterPersist = std::make_shared<CharacterPersist>();
  Role* player = MakeRole(true);
  player->m_pCharacterPersist = std::make_shared<CharacterPersist>();
  sandbox->match().m_pPlayer = player;
  EXPECT_EQ(SlotLists::GetOwnerCharacterPersist(backpackSlot), owner->m_pCharacterPersist.get());
  // The partner has no persist record of its own, so the look-up falls back to the match's player.
  EXPECT_EQ(SlotLists::GetOwnerCharacterPersist(partnerSlot), player->m_pCharacterPersist.get());
  // Only an open panel answers, so once it is hidden the backpack slot falls back to the player as
  // well.
  ui->HideSurface(EUIType::BackPackPanel);
  EXPECT_EQ(SlotLists::GetOwnerBackPackPanel(backpackSlot), nullptr);
  EXPECT_EQ(SlotLists::GetOwnerCharacterPersist(backpackSlot), player->m_pCharacterPersist.get());
}

TEST_F(SlotListsTest, ItemsAreUsableInTheLobbyAndInAMatchWhileThePlayerLives) {
  EXPECT_FALSE(SlotLists::CanUseItemsNow()) << "a match without a player";
  Role* player = MakeRole(true);
  sandbox->match().m_pPlayer = player;
  player->m_pCurrentData->SetHealth(50.f);
  EXPECT_TRUE(SlotLists::CanUseItemsNow());
  player->m_pCurrentData->SetHealth(0.f);
  // Zero health counts as dead.
  EXPECT_FALSE(SlotLists::CanUseItemsNow());
  IMatch* match = IMatch::Instance();
  IMatch::SetInstance(nullptr);
  // No match at all means the lobby, where a dead player in the old match no longer matters.
  EXPECT_TRUE(SlotLists::CanUseItemsNow());
  IMatch::SetInstance(match);
}

TEST_F(SlotListsTest, ThePartnerChoosersBackpackIsThePickedRolesInAMatch) {
  EXPECT_EQ(SlotLists::GetSelectedCharacterBackPack(), nullptr) << "nobody picked";
  Role* mate = MakeRole();
  mate->m_eTeam = ETeam::TeamA;
  sandbox->match().m_ePlayerTeam = ETeam::TeamA;
  // The role is looked up by its id in the list of the player's team, so the mate has to be
  // entered there.
  sandbox->match().m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamA)].emplace_back(mate);
  std::int32_t picked = mate->m_iId;
  // The hook writes the picked id and returns true when there is a pick; it reads the local, so
  // the test can change the pick later.
  SlotListHooks::choosePartnerSelectedId = [&picked](std::int32_t& id) {
    id = picked;
    return true;
  };
  EXPECT_EQ(SlotLists::GetSelectedCharacterBackPack(), &mate->m_pBackPackDataList);
  // An id that no one in the team has gives no backpack.
  picked = mate->m_iId + 1;
  EXPECT_EQ(SlotLists::GetSelectedCharacterBackPack(), nullptr);
}

TEST_F(SlotListsTest, PuttingOnASecondBagOutsideAMatchSwapsTheRoomAndWearsOnlyTheNewBag) {
  BagRules::decreaseSpaceCheck = [](std::vector<StackItem>& l, StackItem& s) { return BagItem::DecreaseSpaceCheck(l, s); };
  BagRules::decreaseSpace = [](std::vector<StackItem>& l, StackItem& s) { BagItem::DecreaseSpace(l, s); };
  BagRules::increaseSpace = [](std::vector<StackItem>& l, StackItem& s) { BagItem::IncreaseSpace(l, s); };
  std::vector<StackItem> slots;
  // Twelve slots without a bag; the sizes below are this number plus the space of the worn bag.
  for (int i = 0; i < 12; ++i) slots.emplace_back(i);
  slots[0] = StackItem(0, EItemType::LightBag, 1, 0);
  slots[1] = StackItem(1, EItemType::HeavyBag, 1, 0);
  IMatch* match = IMatch::Instance();
  IMatch::SetInstance(nullptr);
  SlotLists::ToggleEquip(slots[0], slots, nullptr);
  ASSERT_EQ(slots.size(), static_cast<std::size_t>(12 + FindItemInitial(EItemType::LightBag)->m_iSpace));
  // The new bag's room is added first (the list may move), then the old bag's comes off.
  SlotLists::ToggleEquip(slots[1], slots, nullptr);
  IMatch::SetInstance(match);
  // Only the heavy bag's space counts in the end. Had the light bag's slots stayed, the list would
  // be longer by its m_iSpace.
  EXPECT_EQ(slots.size(), static_cast<std::size_t>(12 + FindItemInitial(EItemType::HeavyBag)->m_iSpace));
  // The slots are read by index again, because a reference taken before the list grew could point
  // to freed memory.
  EXPECT_TRUE(slots[1].m_bEquip);
  EXPECT_FALSE(slots[0].m_bEquip);
}

}  // namespace
