#pragma once
// A town: the scene point that stands for a settlement. Its object's name ("<town>#<scene>")
// names the town; it binds the town's static and saved records, shows its name on the minimap,
// files itself under its owning team, hands that team to the generator that peoples it and, on
// the large map, sums its garrison's might. The town table has no rows in this version, so maps
// place no towns; a town whose record is missing stays unset.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "characters/world_objects.h"
#include "data/enums/armies_towns.h"
#include "engine/core/handle.h"
#include "foundation/action/action_clock.h"
#include "foundation/team.h"

namespace hw {

class CharacterGenerator;
class TownInitial;
class TownPersist;
enum class ECharacterType : std::int32_t;
enum class EStatetInfo : std::uint8_t;

// A town by its number ("3") or its declared name; with `ignoreCase` the name may differ in case.
std::optional<ETown> ParseTown(std::string_view text, bool ignoreCase);

class Town : public Point {
 public:
  static constexpr std::int32_t kLargeMapScene = 3;
  static constexpr std::int32_t kBlipFontSize = 8;

  // Point wake, then the name, the records and the display name.
  void OnCreate() override;
  // The minimap label, the team and might, the siege clock and the generator's team; then off.
  void OnStart() override;

  // Moves the town from its saved team's list to the new team's, colouring its label.
  void SetTeam(ETeam team);
  // On the large map only: the garrison's might, doubled for team A.
  void SetMight();
  // The display name again from the record and the garrison size.
  void LargeMapName();
  bool Ready() const { return m_pTownPersist && m_pTownInitial; }

  std::shared_ptr<TownPersist> m_pTownPersist;
  std::shared_ptr<TownInitial> m_pTownInitial;
  std::string m_sSceneName;
  ETown m_eTown = ETown::None;
  eng::Handle<eng::Component> m_pTextBlip;
  std::unique_ptr<ActionClock> m_pSiegeActionClock;
  eng::Handle<CharacterGenerator> m_pCharacterGenerator;
  EStatetInfo m_eStatetInfo{};  // none until a siege sets it; its clock clears it
  std::string m_sName;
  ETeam m_eTeam = ETeam::None;
  eng::Handle<eng::Component> m_pInfoUITown;  // a world-space label slot; not filled here

  static void Reflect(eng::FieldTable& t);
};

// One offer of a tavern: a character type, how many and at what rate.
struct TavernData {
  ECharacterType m_eCharacterType{};
  std::int32_t m_iCount = 0;
  float m_fRate = 0.f;
};

void RegisterTownComponents();

}  // namespace hw
