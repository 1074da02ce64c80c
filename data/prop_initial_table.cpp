/*
 * Fills a dictionary from prop type to behaviour record, using three fixed groups of types. Each
 * group gets one PropInitial, whose constructor defaults are overridden only where the group
 * differs, and AddGroup enters that same object under every type of the group.
 * RegisterRigidbodyProps runs this on the static state's dictionary, which Find then reads.
 */
#include "data/prop_initial_table.h"

#include <span>

#include "data/prop_initial.h"
#include "data/static_info.h"
#include "data/table_build.h"

namespace hw {
namespace {

using P = EPropType;

// Loose objects that fall and roll when hit: one-hit health.
constexpr EPropType kLooseProps[] = {
    P::crate_01, P::barrel_01, P::woodpile,
    P::AE_Vending_Machine_01_LOD0, P::AE_Vending_Machine_03_LOD0, P::AE_Vending_Machine_04_LOD0,
    P::AE_Vending_Machine_02_LOD0,
    P::AE_Conditioner_02_LOD0, P::AE_Conditioner_01_LOD0,
    P::AE_Electricity_Meter_03_LOD0, P::AE_Electricity_Meter_04_LOD0, P::AE_Electricity_Meter_01_LOD0,
    P::AE_Electricity_Meter_02_LOD0,
    P::AE_Garbage_\u0421an_02_LOD0, P::AE_Garbage_\u0421an_01_LOD0, P::AE_Garbage_\u0421an_03_LOD0,
    P::AE_Flower_Pot_04, P::AE_Flower_Pot_06, P::AE_Flower_Pot_09, P::AE_Flower_Pot_01, P::AE_Flower_Pot_03,
    P::AE_Flower_Pot_07, P::AE_Flower_Pot_05, P::AE_Flower_Pot_08, P::AE_Flower_Pot_02,
    P::SM_Prop_Target_01, P::SM_Prop_Spotlight_01, P::SM_Prop_Barrel_01, P::SM_Prop_Wirespool_01,
    P::Barrel1, P::Jug1, P::Jug2, P::Basket1, P::Tire, P::Chest1,
    P::Mug_LOD0, P::Catchup_LOD0, P::Tire1_LOD0, P::Barrel3_LOD0, P::Barrel1_LOD0, P::ColaMachine_LOD0,
    P::TrashBunker_LOD0, P::Barrel2_LOD0, P::ElectricPipe3_LOD0, P::BarChair_LOD0,
    P::SM_Env_Tree_Tall_01, P::SM_Prop_SkullPole_01,
    P::Barell_LOD0, P::Sack_Opened, P::Boiler_LOD0, P::Lantern, P::Sack02_LOD0, P::Jar, P::Bottle,
    P::fire_extinguisher_a_01, P::executive_chair_b_01, P::typewriter_b_01, P::retro_lamp_a_01,
    P::molded_chair_c_01, P::cardboard_box_a_01, P::cardboard_box_b_01, P::executive_chair_a_01,
    P::floorlamp_02_top, P::camera_a_01, P::molded_chair_f_01, P::molded_chair_a_01,
    P::old_computer_a_01_housing,
};
// Trees that take a few hits before they fall.
constexpr EPropType kSturdyTrees[] = {P::SM_Env_Tree_Desert_02, P::SM_Env_Tree_Desert_01, P::SM_Env_Birch_02,
                                      P::SM_Env_Birch_03, P::SM_Env_Birch_01};
// Barrels, propane bottles and cans that explode.
constexpr EPropType kExplosives[] = {P::SM_Prop_Barrel_02, P::SM_Prop_Propane_Tall_01, P::SM_Prop_Propane_01,
                                     P::Can2, P::Can1};

// The types share ownership of one record, so changing it through one type changes it for the
// whole group.
void AddGroup(PropDict& into, std::span<const EPropType> types, const std::shared_ptr<PropInitial>& record) {
  for (EPropType t : types) AddRecord(into, t, record, "Prop table");
}

}  // namespace

void PropInitialTable::BuildProps(PropDict& into) {
  // The default health of 1 is what makes these one-hit props. Three names in this list contain
  // U+0421, the Cyrillic letter that looks like a Latin C; typed with a Latin C they would be
  // different identifiers.
  AddGroup(into, kLooseProps, std::make_shared<PropInitial>(EPropTag::AddRigidbody));

  auto trees = std::make_shared<PropInitial>(EPropTag::AddRigidbody);
  trees->m_fMaxHealth = 30.f;
  AddGroup(into, kSturdyTrees, trees);

  auto explosive = std::make_shared<PropInitial>(EPropTag::Explosion);
  explosive->m_fMaxHealth = 30.f;
  // Damage of 200 in place of the 100 that 0 stands for; the radius stays 0, which means 5 metres.
  explosive->m_ustPower = 200;
  AddGroup(into, kExplosives, explosive);
}

bool PropInitialTable::RegisterRigidbodyProps() {
  return BuildOnce(StaticInfo::Instance().m_pPropInitialData, "Prop table", BuildProps);
}

// A type without a record gives a null pointer, so callers must test the result. A found record is
// shared with the dictionary but read-only to the caller.
std::shared_ptr<const PropInitial> PropInitialTable::Find(EPropType type) {
  const auto* found = StaticInfo::Instance().m_pPropInitialData.Find(type);
  return found ? *found : nullptr;
}

}  // namespace hw
