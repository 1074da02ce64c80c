/*
 * Rolls a merchant's stock from its offers, keeps it in the preferences as text and shows it in a
 * scrolling panel. Opening goes through ShowShopPanel, which picks either the shop with the
 * backpack or the partner chooser. InitArgs then decides by the shop's time key whether to roll
 * and save a new stock or to parse the saved one. Rows are made and filled through hooks, and the
 * price factor of each town is stored apart from the stock.
 */
#include "combat/items/shop.h"

#include <charconv>
#include <optional>
#include <set>
#include <system_error>

#include "characters/character.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// The stock a shop opens with when its offers start empty or roll nothing: none.
const ShopItemDataList kNoOffers;

// Towns given a factor since the start or the last ResetSeen; held in memory only.
std::set<std::int32_t>& SeenTowns() {
  static std::set<std::int32_t> seen;
  return seen;
}

bool Stocked(const ShopItemData& entry) { return entry.IsUnlimited() || entry.m_iCurrentCount >= 1; }

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number in range: "12" and "-1" pass, while "12x" and an empty text
  // give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsStockableType(std::int32_t value) {
  const auto type = static_cast<EItemType>(value);
  // Saved text can hold any number, so the value has to be a declared type and neither of the two
  // markers None and End.
  return IsDeclared(type) && type != EItemType::None && type != EItemType::End;
}

}  // namespace

// ---- Offers ---------------------------------------------------------------------------------------

ShopItemData::ShopItemData(EItemType itemType, float rate, std::int32_t maxCount, bool randomize)
    : m_eItemType(itemType), m_iMaxCount(maxCount), m_iCurrentCount(maxCount), m_fRate(rate), m_bRandomize(randomize) {
  // An offer of nothing stays empty, whatever it asks.
  if (randomize && maxCount != kUnlimited && maxCount >= 1) m_iCurrentCount = ShopRandom().Range(1, maxCount);
}

ShopItemData& ShopItemData::AddTo(ShopItemDataList& list, EItemType itemType, float rate, std::int32_t maxCount,
                                  bool randomize) {
  // The reference stays valid while the list grows, because the list holds a shared pointer and
  // the entry itself does not move.
  return *list.emplace_back(std::make_shared<ShopItemData>(itemType, rate, maxCount, randomize));
}

eng::Random& ShopRandom() {
  // Seeded once, on the first call, from the application clock; an engine must be current by then.
  static eng::Random random(static_cast<std::uint32_t>(eng::Engine::Current().application().Now().Ticks()));
  return random;
}

// ---- Price factors --------------------------------------------------------------------------------

std::string ShopPriceFactors::Key(std::int32_t town) { return "P" + std::to_string(town); }

void ShopPriceFactors::EnsurePriceFactor(std::int32_t town) {
  eng::Prefs& prefs = eng::Prefs::Current();
  const std::string key = Key(town);
  // A stored factor is never overwritten. The town enters the set only when no factor is stored,
  // and a town already in it is not rolled again until ResetSeen, even if its key has gone.
  if (prefs.HasKey(key) || !SeenTowns().insert(town).second) return;
  prefs.SetFloat(key, ShopRandom().Range(kMin, kMax));
}

void ShopPriceFactors::ResetSeen() { SeenTowns().clear(); }

// ---- The stock ------------------------------------------------------------------------------------

namespace ShopStock {

std::string RefreshKey(std::int32_t shopId) { return "ShopRefreshTime" + std::to_string(shopId); }
std::string DataKey(std::int32_t shopId) { return "ShopData" + std::to_string(shopId); }

// Builds new entries and leaves the offers untouched, so they can be rolled again at the next
// refresh. The constructor draws the count of each randomized entry.
ShopItemDataList Roll(const ShopItemDataList& offers) {
  ShopItemDataList stock;
  stock.reserve(offers.size());
  for (const auto& offer : offers) {
    if (!offer) continue;
    auto entry = std::make_shared<ShopItemData>(offer->m_eItemType, offer->m_fRate, offer->m_iMaxCount,
                                                offer->m_bRandomize);
    if (Stocked(*entry)) stock.push_back(std::move(entry));
  }
  eng::Random& random = eng::GetEngine().random();
  // Walks backwards, so an erase shifts only entries that were already judged.
  for (std::size_t i = stock.size(); i-- > 0;) {
    const float a = random.Value(), b = random.Value();
    // The average of two draws gathers around one half, so low rates are rarer than they look.
    // With even draws from 0 to 1, a rate of 0.5 stays half the time, but a rate of 0.2 only about
    // 8 times in 100.
    if (stock[i]->m_fRate < (a + b) * 0.5f) stock.erase(stock.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return stock;
}

// Writes type and count of each entry, so type 12 with 3 left and type 7 with 1 left become
// "12|3_7|1". The rate is not written; Parse puts 1 in its place.
std::string Text(const ShopItemDataList& stock) {
  std::string text;
  for (const auto& entry : stock) {
    if (!entry) continue;
    if (!text.empty()) text += '_';
    text += std::to_string(static_cast<std::int32_t>(entry->m_eItemType));
    text += '|';
    text += std::to_string(entry->m_iCurrentCount);
  }
  return text;
}

// Reads what Text writes. A malformed entry is skipped on its own and the others survive: in
// "12|3_x|2_7|0" the second has no numeric type and the third has no units left.
ShopItemDataList Parse(std::string_view text) {
  ShopItemDataList stock;
  while (!text.empty()) {
    const std::size_t cut = text.find('_');
    const std::string_view entry = text.substr(0, cut);
    // After the last separator the rest becomes empty, which ends the loop.
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    const std::size_t bar = entry.find('|');
    if (bar == std::string_view::npos) continue;
    const std::optional<std::int32_t> type = ParseInt(entry.substr(0, bar));
    const std::optional<std::int32_t> count = ParseInt(entry.substr(bar + 1));
    if (!type || !count || !IsStockableType(*type)) continue;
    if (*count < 1 && *count != ShopItemData::kUnlimited) continue;
    // Randomizing is off so that the saved count is taken as it is and not drawn again on each
    // opening.
    stock.push_back(std::make_shared<ShopItemData>(static_cast<EItemType>(*type), 1.f, *count, false));
  }
  return stock;
}

}  // namespace ShopStock

// ---- The panel ------------------------------------------------------------------------------------

void ShopPanel::ShowShopPanel(const ShopItemDataList* offers, std::int32_t shopId, bool keepChooser) {
  if (!keepChooser && s_hooks.resetPartnerChooser) s_hooks.resetPartnerChooser();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (!offers) offers = &kNoOffers;
  const PersistManager* persist = PersistManager::Instance();
  // Without a partner the shop opens at once beside the backpack; otherwise the chooser receives
  // the same arguments and comes first.
  if (!persist || persist->PlayerNotHaveMate()) {
    ui->ShowSurface(EUIType::ShopPanel, {offers, shopId});
    ui->ShowSurface(EUIType::BackPackPanel, {SlotLists::GetSelectedCharacterBackPack()});
  } else {
    ui->ShowSurface(EUIType::ChoosePartnerPanel, {offers, shopId});
  }
}

void ShopPanel::ShowShopPanel(const Character& merchant, bool keepChooser) {
  const CharacterInitial* record = merchant.m_pInitialData.get();
  const ShopItemDataList* offers =
      record && record->m_pShopItemDataList ? &*record->m_pShopItemDataList : &kNoOffers;
  // The character type serves as the shop id, so merchants of the same type share one stock and
  // one refresh time.
  ShowShopPanel(offers, static_cast<std::int32_t>(merchant.m_eCharacterType), keepChooser);
}

void ShopPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  const GameManager* gm = GameManager::Instance();
  ShopPriceFactors::EnsurePriceFactor(static_cast<std::int32_t>(gm ? gm->m_eTown : ETown::None));
  const ShopItemDataList* offers = UIArg<const ShopItemDataList*>(args, 0);
  // Without an id argument the panel keeps the id it had.
  if (const std::int32_t* id = UIArg<std::int32_t>(args, 1)) m_iShopId = *id;
  const std::string refreshKey = ShopStock::RefreshKey(m_iShopId);
  // When due, the key is set anew and the stock is rolled and saved at once, so reopening the shop
  // before the next refresh shows the same goods.
  if (GameUtil::IsTimeKeyDue(refreshKey)) {
    GameUtil::SetTimeKey(refreshKey, ShopStock::kRefreshSeconds);
    m_pShopItemDataList = ShopStock::Roll(offers ? *offers : kNoOffers);
    SaveData();
  } else {
    // An empty text is an empty stock: the list shown last may be another merchant's.
    m_sSaveData = eng::Prefs::Current().GetString(ShopStock::DataKey(m_iShopId));
    m_pShopItemDataList = ShopStock::Parse(m_sSaveData);
  }
  // The list is handed over only after either branch has filled it.
  SetData(&m_pShopItemDataList, 1);
  // Hides the lobby panel while the shop is open; DisablePanel brings it back.
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(false);
  RefreshUI();
}

void ShopPanel::SaveData() {
  eng::Prefs::Current().SetString(ShopStock::DataKey(m_iShopId), ShopStock::Text(m_pShopItemDataList));
}

void ShopPanel::RefreshUI() {
  if (eng::ui::Text* coins = m_pCoinText.Get()) coins->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
  // Reloads at the current scroll position, so a refresh does not throw the player back to the
  // top.
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_ShopTitle()));
}

void ShopPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(true);
}

eng::ui::ScrollCell* ShopPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  eng::ui::ScrollCell* row = list.GetCellView(*prototype);
  // The row's content comes from the hook; without it the row is returned unfilled.
  if (row && s_hooks.fillRow) s_hooks.fillRow(*row, dataIndex, *this);
  return row;
}

eng::ui::ScrollCell* ShopPanel::CreateCellView(eng::Transform& parent) {
  return s_hooks.createRow ? s_hooks.createRow(parent) : nullptr;
}

void ShopPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform::Of(self).Stretch();
  m_pTitleNameText = &CreateText(self, "Title", std::string(TextTable::Text_ShopTitle()), {0.f, 440.f}, {600.f, 80.f});
  m_pCoinText = &CreateText(self, "Coin", "0", {600.f, 440.f}, {300.f, 80.f});
  m_pListView = &CreateScrollList(self, "List", {-300.f, -20.f}, {900.f, 760.f});
  Button& close = CreateButton(self, kCloseButtonName, {850.f, 440.f}, {90.f, 90.f});
  BindClick(&close, *this, [this] { OnClose(); });
}

void ShopPanel::OnCreate() {
  // Builds the widgets only when no list is bound yet, and before the base class runs, so that it
  // finds them in place.
  if (!m_pListView) Build();
  ScrollViewUIBase::OnCreate();
}

void ShopPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pItemDetailSubPanel", &ShopPanel::m_pItemDetailSubPanel);
  t.Add("m_pTitleNameText", &ShopPanel::m_pTitleNameText);
  t.Add("m_pCoinText", &ShopPanel::m_pCoinText);
}

}  // namespace hw
