// `harlowin scenario role`: the local player's role, armed as the match arms it or given items,
// driven by stick and buttons over time, dropping items, and computer-controlled roles sent to a
// point, as JSON.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "characters/character_templates.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

// Bounds both numbers of a pair, so it applies to stick values as well as to positions in the
// world.
constexpr double kFarthest = 1e6;

struct Span {
  // The default end lies far beyond the longest run of 3600 s, so a stick given without times
  // applies from start to end.
  double t0 = 0, t1 = 1e9;
  // The end is excluded, so spans 0-1 and 1-2 do not both apply at t = 1.
  bool Holds(double t) const { return t >= t0 && t < t1; }
};
struct Stick {
  float x = 0, y = 0;
  Span span;
};
struct Press {
  std::string letter;
  // With t1 at -1 Holds is false for every time, so the press loop in RunRole looks at t0 alone.
  Span span;  // t1 < 0: a press only
};
struct Ai {
  hw::ECharacterType type{};
  float x = 0, z = 0;
};
struct Give {
  hw::EItemType type{};
  std::int32_t count = -1;  // -1: the item's pick-up count
  std::int32_t slot = -1;   // -1: added where the slot rules put it
};
struct Drop {
  std::int32_t slot = 0;
  std::int32_t count = -1;  // -1: all of it
  double t = 0;
  // Set when the drop is carried out, so that it happens in one frame and not in each later one.
  bool done = false;
};

// The strings are kept as typed and parsed in RunRole, which can then quote the faulty one in its
// message.
struct RoleOptions {
  CommonOptions common;
  std::string type = "Soldier";
  std::vector<std::string> sticks, presses, holds, ais, gives, drops;
  std::string teamPrimary;
  bool loadout = false;
  std::string to = "0,30";
  double seconds = 4, delta = 1.0 / 30.0;
  std::int64_t seed = 1;
};

bool Pair(std::string_view text, double& a, double& b) {
  const std::size_t comma = text.find(',');
  // The missing comma is tested first, because the substr calls rely on a real position. The
  // bounds also turn away a NaN, which fails each comparison. On failure a and b may already have
  // been overwritten.
  return comma != std::string_view::npos && ParseDecimalReal(text.substr(0, comma), a) &&
         ParseDecimalReal(text.substr(comma + 1), b) && std::abs(a) <= kFarthest && std::abs(b) <= kFarthest;
}
// "T0-T1" (or one time T when `single`).
bool ParseSpan(std::string_view text, bool single, Span& out) {
  if (single) {
    if (!ParseDecimalReal(text, out.t0) || out.t0 < 0) return false;
    out.t1 = -1;
    return true;
  }
  // The search starts at the second character so that a leading minus is not taken for the
  // separator: "-1-2" splits into -1 and 2 and is then refused for its negative start. Equal ends
  // such as "2-2" are accepted but cover no time at all.
  const std::size_t dash = text.find('-', 1);
  return dash != std::string_view::npos && ParseDecimalReal(text.substr(0, dash), out.t0) &&
         ParseDecimalReal(text.substr(dash + 1), out.t1) && out.t0 >= 0 && out.t1 >= out.t0;
}

// The final 0.0 removes the sign of a negative zero, so a role a hair below zero is reported at
// 0.0.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

json Position(const eng::Vector3& p) { return json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// The range is checked while the value is still a double, before the cast, so the limits passed in
// have to fit 32 bits. On failure out keeps its value, which lets Give and Drop keep their -1
// defaults.
bool Whole(std::string_view text, std::int64_t lo, std::int64_t hi, std::int32_t& out) {
  double v = 0;
  if (!ParseDecimalReal(text, v) || v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// "ITEM[:N][@SLOT]"
bool ParseGive(std::string_view text, Give& g) {
  // The slot is cut off first, then the count: "ITEM:30@2" gives slot 2 and the head "ITEM:30",
  // which splits into count 30 and the name "ITEM". Without "@" or ":" substr takes the whole text
  // and the -1 defaults stay.
  const std::size_t at = text.find('@');
  std::string_view head = text.substr(0, at);
  if (at != std::string_view::npos && !Whole(text.substr(at + 1), 0, 9999, g.slot)) return false;
  const std::size_t colon = head.find(':');
  if (colon != std::string_view::npos && !Whole(head.substr(colon + 1), 1, 1000000, g.count)) return false;
  const auto type = hw::EnumFromName<hw::EItemType>(head.substr(0, colon));
  // None is a valid enum name but stands for an empty slot, so it cannot be given.
  if (!type || *type == hw::EItemType::None) return false;
  g.type = *type;
  return true;
}

// "SLOT[:N]@T"
bool ParseDrop(std::string_view text, Drop& d) {
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos || !ParseDecimalReal(text.substr(at + 1), d.t) || d.t < 0) return false;
  const std::string_view head = text.substr(0, at);
  const std::size_t colon = head.find(':');
  if (colon != std::string_view::npos && !Whole(head.substr(colon + 1), 1, 1000000, d.count)) return false;
  return Whole(head.substr(0, colon), 0, 9999, d.slot);
}

// Where a live item is: on the back point, in the hidden slot, in a hand; null elsewhere.
json PlaceOf(const hw::Item& item, const hw::Role& r) {
  const eng::Transform* parent = item.transform().parent();
  // Places are told apart by comparing the item's parent with each slot object's transform; a slot
  // whose object is gone matches nothing.
  const auto is = [parent](const eng::Handle<eng::GameObject>& slot) {
    const eng::GameObject* o = slot.Get();
    return o && parent == &o->transform();
  };
  // Ownership is tested before the parent, so an item without an owner has no place whatever it
  // hangs from.
  if (!item.m_pOwner) return nullptr;
  if (is(r.m_pBackPack0)) return "back";
  if (is(r.m_pHiddenSlot)) return "hidden";
  if (is(r.m_pLeftHand)) return "leftHand";
  if (is(r.m_pRightHand)) return "rightHand";
  return nullptr;
}

// Fills a slot (or adds through the slot rules) and gives it its live item.
bool GiveItem(hw::Role& r, const Give& g, std::ostream& err) {
  // The record is used unchecked, so the type must have one; RunRole refuses types without a
  // record before it calls this.
  const hw::ItemInitial* record = hw::FindItemInitial(g.type);
  // Without a count the item's pick-up count is used, but at least 1, so a record with a pick-up
  // count of 0 still gives one item.
  const std::int32_t count = g.count > 0 ? g.count : std::max<std::int32_t>(1, record->m_ustPickUpCount);
  hw::StackItem* slot = nullptr;
  // A named slot bypasses the slot rules: whatever it held is replaced, and any type with an equip
  // type is equipped at once. The branch below leaves the choice of slot and of equipping to those
  // rules.
  if (g.slot >= 0) {
    if (g.slot >= static_cast<std::int32_t>(r.m_pBackPackDataList.size())) {
      err << "--give: the backpack has " << r.m_pBackPackDataList.size() << " slots, no slot " << g.slot << "\n";
      return false;
    }
    slot = &r.m_pBackPackDataList[static_cast<std::size_t>(g.slot)];
    slot->SetItemType(hw::EItemType::None);
    slot->SetItemType(g.type);
    slot->m_iCount = count;
    // Read after the type and count are set, because the maximum is asked of the slot itself.
    slot->m_iEndure = slot->MaxEndure();
    slot->m_bEquip = record->m_eEquipType != hw::EEquipType::None;
  } else {
    slot = hw::StackItem::AddToList(r.m_pBackPackDataList, g.type, count, 0);
    if (!slot) {
      err << "--give: no room for " << hw::EnumName(g.type) << " in the backpack\n";
      return false;
    }
    // An equip flag already set by AddToList is kept; the auto-equip rule is asked only when it is
    // not set, and can only turn it on.
    if (!slot->m_bEquip && hw::SlotLists::ShouldAutoEquip(r.m_pBackPackDataList, *slot, false)) slot->m_bEquip = true;
  }
  // The live item is made before equipping, so that EquipItem finds a slot with an object behind
  // it.
  r.MakeLiveItem(*slot);
  if (slot->m_bEquip) r.EquipItem(*slot, false);
  return true;
}

// Starts from the common character description and adds the role's own keys, replacing any that
// have the same name.
json DescribeRole(hw::Role& r) {
  json j = DescribeScenarioCharacter(r, false);
  const eng::Vector3 p = r.LocalPosCache();
  j["position"] = Position(p);
  j["speed"] = Rounded(r.m_fLastSpeed);
  j["run"] = r.m_bRun;
  j["crouch"] = r.Crouch();
  const hw::Item* active = r.m_pAcitveItem.Get();
  // Both branches are wrapped in json because the conditional operator needs one common type for a
  // name and a null.
  j["activeItem"] = active ? json(hw::EnumName(active->m_eItemType)) : json(nullptr);
  static constexpr const char* kChargeStates[] = {"None", "Start", "Charging", "Damage", "End"};
  const int charge = static_cast<int>(r.m_eChargeState);
  // A value outside the five names is written as its number, which keeps the array index in range
  // and the odd state visible.
  j["chargeState"] = charge >= 0 && charge < 5 ? json(kChargeStates[charge]) : json(charge);
  j["aiLevel"] = Rounded(r.m_fAILevel);
  j["aiTick"] = r.m_iAITick;
  j["aiTickOffset"] = r.m_iAITickOffset;
  j["desireSlot"] = r.m_iDesireSlotIndex == hw::Character::kNoWantedSlot ? json(nullptr) : json(r.m_iDesireSlotIndex);
  // The shield in use is one of the backpack's live items.
  json activeShield = nullptr;
  for (const hw::StackItem& slot : r.m_pBackPackDataList)
    if (slot.m_pItem.Get() && slot.m_pItem.id() == r.m_pAcitveShield.id()) activeShield = hw::EnumName(slot.m_eItemType);
  j["activeShield"] = activeShield;
  j["aim"] = r.m_bAim;
  j["headArmor"] = Rounded(r.m_fHeadArmor);
  j["limbArmor"] = Rounded(r.m_fLimbArmor);
  j["bodyArmor"] = Rounded(r.m_fBodyArmor);
  const auto equipment = [](const eng::Handle<hw::Item>& h) {
    const hw::Item* item = h.Get();
    return item ? json(hw::EnumName(item->m_eItemType)) : json(nullptr);
  };
  j["headEquip"] = equipment(r.m_pHeadEquip);
  j["armEquip"] = equipment(r.m_pArmEquip);
  j["chestEquip"] = equipment(r.m_pChestEquip);
  j["footEquip"] = equipment(r.m_pFootEquip);
  j["bagEquip"] = equipment(r.m_pBagEquip);
  json backpack = json::array();
  for (const hw::StackItem& slot : r.m_pBackPackDataList) {
    json s{{"type", hw::EnumName(slot.m_eItemType)}, {"count", slot.m_iCount}, {"endure", slot.m_iEndure},
           {"equip", slot.m_bEquip}, {"place", nullptr}};
    // A slot without a live item keeps "place" null and has no "magazine" or "reloadTime" keys, so
    // a reader must treat those two as optional.
    if (const hw::Item* item = slot.m_pItem.Get()) {
      s["place"] = PlaceOf(*item, r);
      s["magazine"] = item->m_pCurrentData ? item->m_pCurrentData->m_iMagAmmo : 0;
      const float reload = item->m_pCurrentData ? item->m_pCurrentData->m_fReloadTime : 0.f;
      // The idle value is the lowest float: no reload has run.
      s["reloadTime"] = reload <= -9999.f ? json(nullptr) : json(Rounded(reload));
    }
    backpack.push_back(std::move(s));
  }
  j["backpack"] = std::move(backpack);
  return j;
}

// The options are parsed in full before the sandbox is built, so a typing mistake costs no
// start-up. Checks that need the item tables or the player's backpack follow as soon as those
// exist. After that come the spawns, one settling frame, the timed loop and the report. Each
// refused option returns kBadInput without printing any JSON.
int RunRole(const RoleOptions& o, CommandContext& ctx) {
  const auto type = hw::EnumFromName<hw::ECharacterType>(o.type);
  if (!type) {
    ctx.err << "--type: no character type '" << o.type << "'\n";
    return kBadInput;
  }
  std::vector<Stick> sticks;
  std::vector<Press> presses, holds;
  std::vector<Ai> ais;
  for (const std::string& s : o.sticks) {
    Stick st;
    double x = 0, y = 0;
    const std::size_t at = s.find('@');
    // Without "@" the position is npos, so substr takes the whole text as the pair and the span
    // keeps its default.
    if (!Pair(std::string_view(s).substr(0, at), x, y) ||
        (at != std::string::npos && !ParseSpan(std::string_view(s).substr(at + 1), false, st.span))) {
      ctx.err << "--stick: expected X,Y[@T0-T1], not '" << s << "'\n";
      return kBadInput;
    }
    st.x = static_cast<float>(x);
    st.y = static_cast<float>(y);
    sticks.push_back(st);
  }
  // Shared by --press and --hold: single selects one time instead of a span. Letters are checked
  // against FindButton here, which is why the frame loop can use its result without a null test.
  const auto letters = [&](const std::vector<std::string>& in, bool single, std::vector<Press>& out, const char* name) {
    for (const std::string& s : in) {
      Press p;
      const std::size_t at = s.find('@');
      p.letter = s.substr(0, at);
      if (at == std::string::npos || !hw::Role::FindButton(p.letter) ||
          !ParseSpan(std::string_view(s).substr(at + 1), single, p.span)) {
        ctx.err << name << ": expected LETTER@" << (single ? "T" : "T0-T1") << " with a button letter, not '" << s
                << "'\n";
        return false;
      }
      out.push_back(p);
    }
    return true;
  };
  if (!letters(o.presses, true, presses, "--press") || !letters(o.holds, false, holds, "--hold")) return kBadInput;
  for (const std::string& s : o.ais) {
    const std::size_t at = s.find('@');
    const auto t = hw::EnumFromName<hw::ECharacterType>(s.substr(0, at));
    double x = 0, z = 0;
    if (!t || at == std::string::npos || !Pair(std::string_view(s).substr(at + 1), x, z)) {
      ctx.err << "--ai: expected TYPE@X,Z, not '" << s << "'\n";
      return kBadInput;
    }
    ais.push_back({*t, static_cast<float>(x), static_cast<float>(z)});
  }
  double toX = 0, toZ = 0;
  if (!Pair(o.to, toX, toZ)) {
    ctx.err << "--to: expected X,Z, not '" << o.to << "'\n";
    return kBadInput;
  }
  std::vector<Give> gives;
  for (const std::string& s : o.gives) {
    Give g;
    if (!ParseGive(s, g)) {
      ctx.err << "--give: expected ITEM[:N][@SLOT] with an item type, not '" << s << "'\n";
      return kBadInput;
    }
    gives.push_back(g);
  }
  std::vector<Drop> drops;
  for (const std::string& s : o.drops) {
    Drop d;
    if (!ParseDrop(s, d)) {
      ctx.err << "--drop: expected SLOT[:N]@T, not '" << s << "'\n";
      return kBadInput;
    }
    drops.push_back(d);
  }
  // Empty optional means the option was not given; a name that is not in the enum ends the run
  // instead of being ignored.
  std::optional<hw::EItemType> teamPrimary;
  if (!o.teamPrimary.empty()) {
    teamPrimary = hw::EnumFromName<hw::EItemType>(o.teamPrimary);
    if (!teamPrimary) {
      ctx.err << "--team-primary: no item type '" << o.teamPrimary << "'\n";
      return kBadInput;
    }
  }

  // The sandbox's bodies are roles for this scenario (its templates are made on first use).
  const hw::RoleBodiesScope roleBodies;
  // Built after roleBodies, so it is also destroyed before it, and the scope covers the sandbox's
  // whole life.
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), static_cast<float>(o.delta));
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();
  // Item types the table has no record of are refused once the tables exist.
  for (const Give& g : gives)
    if (!hw::FindItemInitial(g.type)) {
      ctx.err << "--give: item type '" << hw::EnumName(g.type) << "' has no item record\n";
      return kBadInput;
    }
  if (teamPrimary && !hw::FindItemInitial(*teamPrimary)) {
    ctx.err << "--team-primary: item type '" << o.teamPrimary << "' has no item record\n";
    return kBadInput;
  }
  // An existing UI manager is reused and one is made only if none exists; the pop message code
  // below uses it without a null test.
  hw::UIManager* ui = hw::UIManager::Instance();
  if (!ui) ui = sandbox.engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
  // Set before the player is spawned, so the choice is already in place when the role is armed.
  // Without a game manager the option has no effect.
  if (teamPrimary)
    if (hw::GameManager* gm = hw::GameManager::Instance()) gm->m_eLevelSelectPrimaryItemTypeTeamA = *teamPrimary;

  // Without --loadout a role is a saved one with an empty backpack of its type's length.
  const auto emptySlots = [](hw::ECharacterType t) {
    std::vector<hw::StackItem> slots;
    const auto* row = hw::StaticInfo::Instance().m_pCharacterInitialData.Find(t);
    // Find gives a pointer to a pointer, so both are tested; a type without a row gets an empty
    // backpack of length 0.
    const std::int32_t n = row && *row ? (*row)->m_iBackPackCount : 0;
    for (std::int32_t i = 0; i < n; ++i) slots.emplace_back(i);
    return slots;
  };
  // A named variable because Spawn is given its address. With --loadout a null goes in its place
  // and the role gets its type's default items.
  const std::vector<hw::StackItem> playerSlots = emptySlots(*type);
  auto* player = dynamic_cast<hw::Role*>(
      sandbox.Spawn(*type, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true, o.loadout ? nullptr : &playerSlots));
  // Null covers both a failed spawn and a character that is not a role, and both are reported the
  // same way.
  if (!player) {
    ctx.err << "--type: '" << o.type << "' makes no role\n";
    return kBadInput;
  }
  // Gives run in command-line order, so each one finds the slots as the one before left them.
  for (const Give& g : gives)
    if (!GiveItem(*player, g, ctx.err)) return kBadInput;
  for (const Drop& d : drops)
    if (d.slot >= static_cast<std::int32_t>(player->m_pBackPackDataList.size())) {
      ctx.err << "--drop: the backpack has " << player->m_pBackPackDataList.size() << " slots, no slot " << d.slot
              << "\n";
      return kBadInput;
    }
  std::vector<hw::Role*> computer;
  for (const Ai& a : ais) {
    const std::vector<hw::StackItem> slots = emptySlots(a.type);
    if (auto* r = dynamic_cast<hw::Role*>(
            sandbox.Spawn(a.type, hw::ETeam::TeamA, {a.x, 0.f, a.z}, false, o.loadout ? nullptr : &slots))) {
      hw::Sandbox::Scripted(*r);  // sent to --to, not thinking for itself
      computer.push_back(r);
    }
  }

  // Every pop message that comes up, in order.
  json popMessages = json::array();
  std::string lastShown;
  bool wasShowing = false;
  // A message counts once while it stays up, and again if it goes away and returns. Texts are
  // compared too, so one message replacing another without a gap is also caught.
  const auto notePopMessage = [&] {
    const eng::ui::Text* text = ui->m_pPopMessageText.Get();
    const bool showing = ui->m_bPopMessageShowing && text;
    if (showing && (!wasShowing || text->text() != lastShown)) {
      lastShown = text->text();
      popMessages.push_back(lastShown);
    }
    wasShowing = showing;
  };
  sandbox.Step();  // the bodies start where they were put
  notePopMessage();
  const eng::Vector3 to(static_cast<float>(toX), 0.f, static_cast<float>(toZ));
  // Set after the first frame, once the bodies are in place; both the goal and the point looked at
  // are the --to position.
  for (hw::Role* r : computer) {
    r->m_vAIDestination = to;
    r->m_vAIFocusPos = to;
  }

  json events = json::array();
  std::vector<bool> pressed(presses.size(), false), held(holds.size(), false);
  const double end = o.seconds;
  // Stopping half a frame early absorbs rounding in the summed time: if 120 frames of 1/30 s add
  // up to 3.9999 instead of 4, the loop still ends there and does not run one frame more. With
  // --seconds 0 the report shows the state after the first frame.
  while (sandbox.engine().time().time < end - o.delta * 0.5) {
    const double t = sandbox.engine().time().time;
    // Sticks whose spans overlap are each applied in command-line order within the same frame.
    // When none applies, OnLocomotion is not called at all.
    for (const Stick& s : sticks)
      if (s.span.Holds(t)) player->OnLocomotion(s.x, s.y);
    for (std::size_t i = 0; i < presses.size(); ++i)
      if (!pressed[i] && t >= presses[i].span.t0 - o.delta * 0.5) {
        pressed[i] = true;
        (player->*(hw::Role::FindButton(presses[i].letter)->press))();
        events.push_back({{"t", Rounded(static_cast<float>(t))}, {"press", presses[i].letter}});
      }
    for (Drop& d : drops)
      if (!d.done && t >= d.t - o.delta * 0.5) {
        d.done = true;
        hw::StackItem& slot = player->m_pBackPackDataList[static_cast<std::size_t>(d.slot)];
        // The throw is a method of the live item, so one is asked for first. If the slot still has
        // none nothing is thrown, yet the event is recorded.
        player->MakeLiveItem(slot);
        if (hw::Item* item = slot.m_pItem.Get()) item->InViewBeThrow(eng::vec3::zero, d.count);
        events.push_back({{"t", Rounded(static_cast<float>(t))}, {"drop", d.slot}});
      }
    for (std::size_t i = 0; i < holds.size(); ++i) {
      const hw::Role::Button* b = hw::Role::FindButton(holds[i].letter);
      // The first frame inside the span calls press and then hold, later ones hold alone, and the
      // first frame past the end calls release without hold. If the run ends inside the span there
      // is no release, and the role is described with the button still down.
      if (holds[i].span.Holds(t)) {
        if (!held[i]) (player->*(b->press))();
        held[i] = true;
        (player->*(b->hold))();
      } else if (held[i]) {
        held[i] = false;
        (player->*(b->release))();
        events.push_back({{"t", Rounded(static_cast<float>(t))}, {"release", holds[i].letter}});
      }
    }
    // Checked on both sides of the frame: a message raised by the input above could be replaced
    // during Step and would be missed by a single check.
    notePopMessage();
    sandbox.Step();
    notePopMessage();
  }
  // Requests still waiting in the queue were never shown, so they are added last to make the list
  // complete.
  for (const hw::PopMessageRequest& r : ui->m_pPopMessageQueue) popMessages.push_back(r.m_sText);

  // The player is always the first entry; the computer-controlled roles follow in the order of
  // their options.
  json roles = json::array({DescribeRole(*player)});
  for (hw::Role* r : computer) roles.push_back(DescribeRole(*r));
  json ground = json::array();
  for (const eng::Handle<hw::Item>& h : sandbox.match().m_pAllNoOwnerItemHashSet)
    if (const hw::Item* item = h.Get(); item && !item->m_pOwner)
      ground.push_back({{"type", hw::EnumName(item->m_eItemType)}, {"position", Position(item->transform().position())}});
  ctx.out << json{{"roles", roles}, {"ground", ground}, {"events", events}, {"popMessages", popMessages}}.dump(2)
          << "\n";
  return kOk;
}

}  // namespace

// Opens GiveItem to code outside this file. The default Give leaves count and slot at -1, so the
// item comes with its pick-up count and goes where the slot rules put it. The type must have an
// item record.
bool GiveScenarioItem(hw::Role& role, hw::EItemType type, std::ostream& err) {
  Give g;
  g.type = type;
  return GiveItem(role, g, err);
}

void SetupScenarioRole(CLI::App& scenario, CommandContext& ctx) {
  // Shared with the callbacks because the parser fills the fields later. The callback merely
  // stores the work in ctx.run, so nothing is simulated while the command line is being parsed.
  auto o = std::make_shared<RoleOptions>();
  CLI::App* cmd = scenario.add_subcommand("role", "The player's role driven by stick and buttons, and AI roles sent to a point");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("--type", o->type, "The player's character type (default Soldier)");
  cmd->add_option("--stick", o->sticks, "Stick X,Y each frame, from T0 to T1 seconds (X,Y[@T0-T1])");
  cmd->add_option("--press", o->presses, "A button's press at T seconds (LETTER@T)");
  cmd->add_option("--hold", o->holds, "A button's press, hold each frame and release (LETTER@T0-T1)");
  cmd->add_flag("--loadout", o->loadout, "Roles take their type's default loadout (else an empty backpack)");
  cmd->add_option("--team-primary", o->teamPrimary, "The primary weapon the player's team is given (ITEM)");
  cmd->add_option("--give", o->gives, "Gives the player items after its initialisation (ITEM[:N][@SLOT])");
  cmd->add_option("--drop", o->drops, "Throws N (default all) of a slot's items at T seconds (SLOT[:N]@T)");
  cmd->add_option("--ai", o->ais, "A computer-controlled role at X,Z sent to --to (TYPE@X,Z)");
  cmd->add_option("--to", o->to, "Where the computer-controlled roles go (X,Z, default 0,30)");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time (default 4)");
  // The lower bound keeps each frame above zero length; with a zero delta engine time would stand
  // still and the loop in RunRole would never end.
  AddRealOption(*cmd, "--delta", o->delta, 0.001, 1, "Frame length in seconds (default 1/30)");
  // The upper limit is the largest 32-bit unsigned value, so the cast in RunRole loses nothing.
  AddIntegerOption(*cmd, "--seed", o->seed, 0, 4294967295LL, "The engine random seed (default 1)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunRole(*o, ctx); }; });
}

}  // namespace app
