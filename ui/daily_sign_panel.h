#pragma once
// The daily sign-in: one reward a calendar day over a run of days scheduled at the first opening
// (day 1 today, day 2 tomorrow, ...), seven days to a row. Each day's key holds its date until
// the day's reward is taken, then "Signed"; a day whose date passes unsigned is lost. Closing the
// panel grants today's reward, as many times as the doubling advert's multiplier says.
//
// Dates are stored as ISO dates ("2027-03-01") of the device clock, so a change of the device's
// date format cannot orphan a run. The reward list is a data asset of the panel
// (content/panels/daily_sign.json).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/items/reward_entry.h"
#include "engine/core/handle.h"
#include "ui/loot_panels.h"

namespace eng {
class FieldTable;
class GameObject;
struct DateTime;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class DailySignPanel;

// One day: the loot cell's content, the day number, and the today and signed markers.
class DailySignCell : public LootCell {
 public:
  eng::Handle<eng::ui::Text> m_pDayText;
  eng::Handle<eng::GameObject> m_pSignedTextGo;
  eng::Handle<DailySignPanel> m_pDailySignPanel;

  void SetInfo(std::int32_t index, const RewardEntry* entry, DailySignPanel* panel);

  static void Reflect(eng::FieldTable& t);
};

class DailySignRow : public IndexActiveRowView {
 public:
  std::vector<eng::Handle<DailySignCell>> m_pDailySignCellArray;

  // Cell i shows day first + i, or nothing past the list's end.
  void SetInfo(std::int32_t first, const std::vector<RewardEntry>* list, DailySignPanel* panel);

  static void Reflect(eng::FieldTable& t);
};

class DailySignPanel : public LootGridBase {
 public:
  static constexpr const char* kKeyPrefix = "DailySign";
  static constexpr const char* kSigned = "Signed";
  static constexpr const char* kRewardFile = "panels/daily_sign.json";
  static constexpr const char* kConfirmButtonName = "OnClose";
  static constexpr const char* kDoubleButtonName = "OnDoubleDailySign";
  static constexpr std::int32_t kDoubleMultiplier = 2;

  // The reward multiplier of the next grant (the advert manager's); unbound, every grant is
  // single. The grant reads it and puts it back to 1.
  static inline std::function<std::int32_t*()> s_signMultiplier;
  // Asks for the doubling advert; its reward sets the multiplier and closes this panel.
  static inline std::function<void()> s_requestDoubleDailySign;

  std::vector<RewardEntry> m_pRewardEntries;  // one per day, in day order
  eng::Handle<eng::ui::Text> m_pConfirmText;
  eng::Handle<eng::ui::Text> m_pDoubleDailySignText;

  static std::string DayKey(std::size_t day);  // day from 1
  // The stored form of a date: "YYYY-MM-DD".
  static std::string DateText(const eng::DateTime& date);
  // Today's stored form from the device clock.
  std::string TodayText() const;
  // The reward list of a data asset's text; false with the reason (the list untouched) on a
  // text that is not one.
  static bool ParseRewards(std::string_view text, std::vector<RewardEntry>& into, std::string& error);

  // Schedules the run when its last day is unscheduled; shows the grid when a day is today,
  // else hides the panel.
  void InitArgs(const UIArgs& args) override;
  // Grants each day that is today, then marks it signed and writes the save.
  void OnClose() override;
  void OnDoubleDailySign();

  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;

  // Reads the reward list when none is set, and builds the panel when no template gave it.
  void OnCreate() override;
  // The captions.
  void OnStart() override;

  static void Reflect(eng::FieldTable& t);

 private:
  // False when the reward did not fit (the day then stays open).
  bool Grant(const RewardEntry& entry, std::int32_t times);
};

}  // namespace hw
