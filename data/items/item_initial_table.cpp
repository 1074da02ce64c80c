/*
 * Builds the static item records at start-up and hands them to the registry. RegisterItems walks
 * the registration order; for an entry the Builder finds the row by type in the table of its kind
 * and turns it into records. A graded family becomes seven records, each filled, overridden by its
 * per-grade values, given a recipe and only then described, while ammunition, vehicle guns,
 * creatures, blocks and farm items are built without grading. A failure during the walk ends it,
 * with the earlier records still registered and the final pass not run.
 */
#include "data/items/item_initial_table.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/complex_param.h"
#include "data/game_util_builders.h"
#include "data/game_util_grades.h"
#include "data/game_util_item_texts.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/items/item_descriptions.h"
#include "data/items/item_rows.h"
#include "engine/core/log.h"
#include "foundation/text/text_format.h"

namespace hw {
namespace {

using namespace item_rows;
namespace describe = item_descriptions;

constexpr int kGradeLevels = 7;  // 0 Gray ... 6 Yellow; 1 is White, the family's base
constexpr int kWhiteLevel = 1;

// The first match wins, so a second row for the same type is never reached. The pointer leads into
// the table itself, and the build lambdas keep a reference to that row.
template <class Row>
const Row* FindRow(std::span<const Row> rows, EItemType type) {
  for (const Row& row : rows)
    if (row.type == type) return &row;
  return nullptr;
}

// A creature row can cover several types, and the order names it by the first alone. The emptiness
// test has to come before front(), which is undefined on an empty list.
const CreatureRow* FindCreatureRow(EItemType first) {
  for (const CreatureRow& row : CreatureRows())
    if (!row.types.empty() && row.types.front() == first) return &row;
  return nullptr;
}

const RecipeRow* FindRecipeRow(EItemType family) {
  for (const RecipeRow& row : RecipeRows())
    if (row.family == family) return &row;
  return nullptr;
}

bool HasGradeValues(EItemType family, GradeField field) {
  for (const GradeValuesRow& row : GradeValuesRows())
    if (row.family == family && row.field == field) return true;
  return false;
}

// Price and space are whole numbers in the record, so a table value of 12.9 is cut to 12.
void SetGradeValue(ItemInitial& r, GradeField field, float value) {
  switch (field) {
    case GradeField::Health: r.m_fHealth = value; break;
    case GradeField::Armor: r.m_fArmor = value; break;
    case GradeField::BoltFlySpeed: r.m_fBoltFlySpeed = value; break;
    case GradeField::ReloadTime: r.m_fReloadTime = value; break;
    case GradeField::HealOrLossRate: r.m_fHealOrLossRate = value; break;
    case GradeField::SecondOrMaxHealRate: r.m_fSecondOrMaxHealRate = value; break;
    case GradeField::JumpForce: r.m_fJumpForce = value; break;
    case GradeField::Price: r.m_iPrice = static_cast<std::int32_t>(value); break;
    case GradeField::Space: r.m_iSpace = static_cast<std::int32_t>(value); break;
  }
}

// The level is the index into the row's values, so a row needs one for each level from 0 to 6. If
// two rows of a family name the same field, the later one wins.
void ApplyGradeValues(ItemInitial& r, EItemType family, int level) {
  for (const GradeValuesRow& row : GradeValuesRows())
    if (row.family == family) SetGradeValue(r, row.field, row.values[static_cast<std::size_t>(level)]);
}

std::vector<StackItem> Stacks(std::span<const StackRow> rows) {
  std::vector<StackItem> stacks;
  stacks.reserve(rows.size());
  for (const StackRow& row : rows) stacks.emplace_back(row.type, row.count);
  return stacks;
}

// Gray takes the family's tier recipe, every other grade two items of the grade below.
void ApplyRecipe(ItemInitial& r, EItemType family, int level) {
  const RecipeRow* exception = FindRecipeRow(family);
  // The recipe stays unset for all seven grades, which marks the family as not craftable; an empty
  // list would not say that.
  if (exception && exception->none) return;
  // A recipe row with a list changes Gray alone; the higher grades are still made from the grade
  // below.
  if (level != 0) {
    r.m_pFormulaItemTypeList = GameUtil::GradeUpRecipe(r.m_eItemType);
  } else if (exception) {
    r.m_pFormulaItemTypeList = Stacks(exception->gray);
  } else {
    r.m_pFormulaItemTypeList = GameUtil::TierCraftRecipe(r.m_eItemType);
  }
}

// Fields set neither here nor by the caller keep the defaults of ItemInitial, for example a make
// time of 5 and a stamina cost of 1.
std::shared_ptr<ItemInitial> NewRecord(EItemType type, EGrade grade, EItemType asset, std::string name) {
  auto r = std::make_shared<ItemInitial>();
  r->m_eItemType = type;
  r->m_eGrade = grade;
  r->m_eAssetItemType = asset;
  r->m_sName = std::move(name);
  return r;
}

// A row may have no name getter. The text is fetched now and stored as a copy, so a later change
// of language does not reach the record.
std::string NameOf(TextGetter name) { return name ? std::string(name()) : std::string(); }

void SetRootTypes(ItemInitial& r, std::int32_t mask) { r.m_iRootItemType = mask; }
std::int32_t RootBit(ERootItemType type) { return GameUtil::MaskBit(static_cast<std::int32_t>(type)); }

class Builder {
 public:
  explicit Builder(const ItemInitialTable& table) : table_(table) {}

  // The farm's records, after the order; false when one could not be registered.
  bool BuildFarm() { return Farm(); }

  // False when a record could not be registered; the build stops there.
  bool Build(const OrderRow& entry) {
    // A kind without a case ends at the false below and so stops the whole build.
    switch (entry.kind) {
      case Kind::Ammo: return With(FindRow(AmmoRows(), entry.type), entry, [&](const AmmoRow& row) { return Ammo(row); });
      case Kind::Gun: return With(FindRow(GunRows(), entry.type), entry, [&](const GunRow& row) { return Gun(row); });
      case Kind::VehicleGun:
        return With(FindRow(VehicleGunRows(), entry.type), entry, [&](const GunRow& row) { return VehicleGun(row); });
      case Kind::Melee: return With(FindRow(MeleeRows(), entry.type), entry, [&](const MeleeRow& row) { return Melee(row); });
      case Kind::Shield: return With(FindRow(ShieldRows(), entry.type), entry, [&](const ShieldRow& row) { return Shield(row); });
      case Kind::Throwable:
        return With(FindRow(ThrowableRows(), entry.type), entry, [&](const ThrowableRow& row) { return Throwable(row); });
      case Kind::Medicine:
        return With(FindRow(MedicineRows(), entry.type), entry, [&](const MedicineRow& row) { return Medicine(row); });
      case Kind::Equip: return With(FindRow(EquipRows(), entry.type), entry, [&](const EquipRow& row) { return Equip(row); });
      case Kind::Staff: return With(FindRow(StaffRows(), entry.type), entry, [&](const StaffRow& row) { return Staff(row); });
      case Kind::Creature:
        return With(FindCreatureRow(entry.type), entry, [&](const CreatureRow& row) { return Creature(row); });
      // This entry stands for the whole block table and its type is not looked up, so it may
      // appear in the order once only: a second pass would meet types already registered.
      case Kind::BuildingBlocks: return BuildingBlocks();
    }
    return false;
  }

 private:
  // Runs the builder of the kind on the row found. A missing row is an error that stops the build,
  // since the order and the tables have to agree.
  template <class Row, class Fn>
  static bool With(const Row* row, const OrderRow& entry, Fn fn) {
    if (!row) {
      eng::Log::Error("Item table: no row for ", EnumName(entry.type));
      return false;
    }
    return fn(*row);
  }

  static bool Register(std::shared_ptr<ItemInitial> r) { return RegisterItemInitial(std::move(r)); }

  // The seven grades of a family, Gray first: `fill` sets the kind's values for the level, then
  // the family's own per-grade values and recipe apply, and `describe` writes the description.
  template <class Fill, class Describe>
  bool Family(EItemType base, TextGetter name, EItemType asset, Fill fill, Describe describeRecord) {
    const std::string baseName = NameOf(name);
    for (int level = 0; level < kGradeLevels; ++level) {
      // The grade enum runs one ahead of the level: level 0 gets value 1 and level 6 gets value 7.
      auto r = NewRecord(GameUtil::ItemTypeOfLevel(base, level), static_cast<EGrade>(level + 1), asset,
                         GameUtil::GradeName(baseName, level));
      fill(*r, level);
      ApplyGradeValues(*r, base, level);
      ApplyRecipe(*r, base, level);
      // Described last, because the text copies the numbers: values changed after this would no
      // longer match it.
      r->m_sDescription = describeRecord(*r);
      if (!Register(std::move(r))) return false;
    }
    return true;
  }

  std::shared_ptr<ComplexParam> PresetOf(Preset preset) const {
    switch (preset) {
      case Preset::A: return table_.m_pPresetA;
      case Preset::B: return table_.m_pPresetB;
      case Preset::C: return table_.m_pPresetC;
      case Preset::None: break;
    }
    return nullptr;
  }

  void AttachParams(ItemInitial& r, std::span<const ParamRow> params) const {
    for (const ParamRow& row : params) {
      const auto key = static_cast<EMagicType>(row.key);
      // A row naming a preset takes its values from there; apart from the key, the row's other
      // columns are then ignored.
      if (row.preset != Preset::None) {
        PresetOf(row.preset)->AddToItem(r, key);
        continue;
      }
      auto p = ComplexParam::Create(r, key);
      p->m_fAnimationSpeed = row.animationSpeed;
      p->m_fLoseControlTime = row.loseControlTime;
      p->m_fAttackRate = row.attackRate;
      p->m_fActiveCharacterControllerTime = row.characterControllerTime;
      p->m_eBodyPart = row.bodyPart;
      p->m_vPhysicalSize = eng::Vector3(row.physicalSize, row.physicalSize, row.physicalSize);
      for (const ForceRow& force : row.forces)
        ForceParam::AppendTo(*p, force.delay, eng::Vector3(force.x, force.y, force.z));
    }
  }

  bool Ammo(const AmmoRow& row) {
    auto r = NewRecord(row.type, EGrade::White, row.type, NameOf(row.name));
    SetRootTypes(*r, RootBit(ERootItemType::Ammo));
    r->m_fHealth = 1.f;
    r->m_fReloadTime = 1.f;
    r->m_fAttack = 1.f;
    r->m_fFrequency = 1.f;
    r->m_fFieldOfView = 35.f;
    r->m_iPrice = row.price;
    r->m_iStackLimit = row.stackLimit;
    // The count has to fit 16 bits: 65536 would turn into 0, which the final pass then makes 1.
    r->m_ustPickUpCount = static_cast<std::uint16_t>(row.pickUp);
    r->m_byPreCreateCount = row.preCreate;
    // An empty recipe stays unset rather than becoming an empty list, since a set recipe means
    // craftable.
    if (!row.recipe.empty()) r->m_pFormulaItemTypeList = Stacks(row.recipe);
    r->m_sDescription = NameOf(row.description);
    return Register(std::move(r));
  }

  // Shared by graded and vehicle guns. Only attack and price depend on the level. No range is
  // written, so the final pass gives guns the smallest squared range, 1.5.
  void FillGun(ItemInitial& r, const GunRow& row, int level) const {
    SetRootTypes(r, RootBit(row.rootType));
    r.m_iTrunkItemType = row.families;
    r.m_fHealth = 1.f;
    r.m_iMagAmmo = row.magazine;
    r.m_fBoltFlySpeed = row.speed;
    r.m_fReloadTime = row.reload;
    r.m_iEndure = row.wear;
    r.m_iTotalAmmo = row.totalAmmo;
    r.m_fAttack = GameUtil::ScaleByLevel(row.attack, level);
    r.m_fFrequency = row.frequency;
    r.m_fRecoilY = row.recoilY;
    r.m_fRecoilZ = row.recoilZ;
    r.m_iBulletCount = row.bullets;
    r.m_fBulletScatter = row.scatter;
    r.m_fFieldOfView = row.view;
    r.m_iPrice = GameUtil::ScaleIntByLevel(row.price, level);
    r.m_iStackLimit = 1;
    r.m_ustPickUpCount = 1;
    r.m_eConsumeItemType = row.ammo;
    r.m_fStiff = row.stiff;
    r.m_byPenetrate = row.penetrate;
    r.m_byPreCreateCount = row.preCreate;
    AttachParams(r, row.params);
  }

  bool Gun(const GunRow& row) {
    // Tested on the row's mask, because a bow has its own text, which needs no shown fire rate or
    // recoil.
    const bool bow = (row.families & Bits(ETrunkItemType::Bow)) != 0;
    return Family(
        row.type, row.name, row.type, [&](ItemInitial& r, int level) { FillGun(r, row, level); },
        [&](const ItemInitial& r) { return bow ? describe::Bow(r) : describe::Gun(r, row); });
  }

  // Mounted on a vehicle: one record without grade, recipe or description.
  bool VehicleGun(const GunRow& row) {
    auto r = NewRecord(row.type, EGrade::None, row.type, NameOf(row.name));
    // The record's grade is None, but the scaled values need some level; White is the base, so its
    // level is used. Grade overrides and recipes do not apply, as Family is not involved.
    FillGun(*r, row, kWhiteLevel);
    return Register(std::move(r));
  }

  bool Melee(const MeleeRow& row) {
    return Family(
        row.type, row.name, row.type,
        [&](ItemInitial& r, int level) {
          SetRootTypes(r, RootBit(ERootItemType::Melee));
          r.m_iTrunkItemType = row.families;
          r.m_fHealth = 1.f;
          r.m_iMagAmmo = 1;
          r.m_fBoltFlySpeed = 1.f;
          r.m_fReloadTime = 1.f;
          r.m_iEndure = 99;
          r.m_fAttack = GameUtil::ScaleByLevel(row.attack, level);
          r.m_fFrequency = row.frequency;
          r.m_fFieldOfView = 35.f;
          r.m_iPrice = GameUtil::ScaleIntByLevel(row.price, level);
          r.m_iStackLimit = 1;
          r.m_ustPickUpCount = 1;
          r.m_fStiff = 1.f;
          r.m_byPreCreateCount = 1;
          // Stored plain; the final pass squares it, and the description computes its distance
          // from the plain value.
          r.m_fSqrRange = row.range;
          GameUtil::SetAllowedAttackDirection(r, row.directions.up, row.directions.horizontal, row.directions.thrust);
          AttachParams(r, row.params);
        },
        [&](const ItemInitial& r) { return describe::Melee(r, row.shownDistance, row.skilled); });
  }

  bool Shield(const ShieldRow& row) {
    return Family(
        row.type, row.name, row.type,
        [&](ItemInitial& r, int level) {
          SetRootTypes(r, RootBit(ERootItemType::Shield));
          r.m_iTrunkItemType = Bits(ETrunkItemType::Shield);
          r.m_eEquipType = EEquipType::Shield;
          r.m_fHealth = GameUtil::ScaleHealthByLevel(row.health, level);
          r.m_iMagAmmo = 1;
          // A change of move speed, not a projectile's: shields slow their bearer by the same
          // amount at all grades, and the shield text does not mention it.
          r.m_fBoltFlySpeed = -0.3f;
          r.m_fReloadTime = 1.f;
          r.m_fFrequency = 1.f;
          r.m_fFieldOfView = 35.f;
          r.m_iPrice = GameUtil::ScaleIntByLevel(row.price, level);
          r.m_iStackLimit = 1;
          r.m_ustPickUpCount = 1;
          r.m_byPreCreateCount = 1;
        },
        [&](const ItemInitial& r) { return describe::Shield(r, row); });
  }

  bool Throwable(const ThrowableRow& row) {
    return Family(
        row.type, row.name, row.type,
        [&](ItemInitial& r, int level) {
          // The row already holds a finished mask, which may join several classes, so RootBit is
          // not applied.
          SetRootTypes(r, row.rootTypes);
          r.m_iTrunkItemType = row.families;
          // Has to precede the price: a negative row price means the price comes from the scaled
          // attack, so 37.8 costs 37 and no second scaling follows.
          r.m_fAttack = GameUtil::ScaleByLevel(row.attack, level);
          // The throwing weapons cost the integer part of their attack.
          r.m_iPrice = row.price < 0 ? static_cast<std::int32_t>(r.m_fAttack) : GameUtil::ScaleIntByLevel(row.price, level);
          r.m_fBoltFlySpeed = row.speed;
          r.m_iStackLimit = row.stackLimit;
          r.m_ustPickUpCount = static_cast<std::uint16_t>(row.pickUp);
          r.m_iMagAmmo = row.magazine;
          r.m_fReloadTime = row.reload;
          r.m_fFrequency = row.frequency;
          r.m_fFieldOfView = row.view;
          r.m_fStiff = row.stiff;
        },
        [](const ItemInitial& r) { return describe::Throwable(r); });
  }

  bool Medicine(const MedicineRow& row) {
    return Family(
        row.type, row.name, row.type,
        [&](ItemInitial& r, int level) {
          SetRootTypes(r, RootBit(ERootItemType::Medicine));
          // Only the price depends on the level here. A healing value that differs by grade has to
          // come from the grade table, which Family applies next.
          r.m_fHealth = row.health;
          r.m_iPrice = GameUtil::ScaleIntByLevel(row.price, level);
          r.m_fSecondOrMaxHealRate = row.secondOrMaxHealRate;
          r.m_iHealOrInjuryCout = row.ticks;
          r.m_fHealOrLossRate = row.healOrLossRate;
          r.m_iStackLimit = row.stackLimit;
          r.m_ustPickUpCount = static_cast<std::uint16_t>(row.pickUp);
          r.m_fReloadTime = row.reload;
          r.m_fFrequency = row.frequency;
          r.m_fFieldOfView = row.view;
        },
        [&](const ItemInitial& r) { return describe::Medicine(r, row.text); });
  }

  bool Equip(const EquipRow& row) {
    // The health bonus grows with the grade like a shield's durability, unless the family lists
    // its values by grade.
    const bool healthScales = row.health != 0.f && !HasGradeValues(row.type, GradeField::Health);
    // A family can borrow the template and images of another type; None means it shows its own.
    return Family(
        row.type, row.name, row.asset == EItemType::None ? row.type : row.asset,
        [&](ItemInitial& r, int level) {
          SetRootTypes(r, RootBit(ERootItemType::Equip));
          r.m_eEquipType = row.slot;
          // A negative value, a penalty, goes through the scaling too. For a family with health
          // listed by grade, the plain value written here is replaced right afterwards.
          r.m_fHealth = healthScales ? GameUtil::ScaleEquipHealthByLevel(row.health, level) : row.health;
          r.m_fArmor = row.armor;
          r.m_fBoltFlySpeed = row.speed;
          r.m_fAttack = row.attackScales ? GameUtil::ScaleByLevel(row.attack, level) : row.attack;
          r.m_iEndure = row.wear;
          r.m_iPrice = GameUtil::ScaleIntByLevel(row.price, level);
          r.m_fFrequency = 1.f;
          r.m_iStackLimit = 1;
          r.m_ustPickUpCount = 1;
          r.m_byPreCreateCount = 1;
          r.m_fHealOrLossRate = row.healOrLossRate;
          r.m_fReloadTime = row.reload;
          r.m_fJumpForce = row.jumpForce;
          r.m_iSpace = row.space;
        },
        [&](const ItemInitial& r) { return describe::Equip(r, row.text); });
  }

  bool Staff(const StaffRow& row) {
    return Family(
        row.type, row.name, row.type,
        [&](ItemInitial& r, int level) {
          SetRootTypes(r, RootBit(ERootItemType::Primary));
          r.m_iTrunkItemType = row.families;
          // The price below starts from this scaled value, so the grade counts twice: an attack of
          // 12.5 gives 500, and ScaleTenthByLevel then applies the level again.
          r.m_fAttack = GameUtil::ScaleByLevel(row.attack, level);
          // Priced from the attack: a tenth of forty times the grade's attack, grown by grade.
          r.m_iPrice = GameUtil::ScaleTenthByLevel(static_cast<float>(static_cast<std::int32_t>(r.m_fAttack * 40.f)), level);
          r.m_fSqrRange = row.range;
          r.m_fFrequency = 0.1f;
          r.m_fKnockdown = 0.2f;
          r.m_fStiff = 1.f;
          r.m_iEndure = 15;
          r.m_fBoltFlySpeed = row.speed;
          r.m_fReloadTime = 1.f;
          r.m_fFieldOfView = 35.f;
          r.m_iStaminaSP = row.abilities[0];
          r.m_iManaSP = row.abilities[1];
          r.m_iIntellectSP = row.abilities[2];
          r.m_iGlamourSP = row.abilities[3];
          r.m_iFortuneSP = row.abilities[4];
          // A use costs mana instead of stamina; the stamina cost has to be cleared because its
          // default is 1.
          r.m_fMana = 8.f;
          r.m_fStamina = 0.f;
          AttachParams(r, row.params);
        },
        [](const ItemInitial& r) { return describe::Staff(r); });
  }

  // Each type of the row gets its own record with the same values. There is no scaling, recipe or
  // description, and the grade is fixed at Gray.
  bool Creature(const CreatureRow& row) {
    for (EItemType type : row.types) {
      auto r = NewRecord(type, EGrade::Gray, type, NameOf(row.name));
      SetRootTypes(*r, RootBit(ERootItemType::Melee));
      r->m_fAttack = row.attack;
      r->m_iPrice = row.price;
      r->m_fFrequency = row.frequency;
      r->m_fKnockdown = row.knockdown;
      r->m_fStiff = row.stiff;
      r->m_iEndure = row.wear;
      r->m_fSqrRange = row.range;
      r->m_fStamina = row.stamina;
      r->m_iMagAmmo = row.magazine;
      r->m_fBoltFlySpeed = row.speed;
      r->m_fReloadTime = row.reload;
      r->m_fFieldOfView = row.view;
      AttachParams(*r, row.params);
      if (!Register(std::move(r))) return false;
    }
    return true;
  }

  static bool BuildingBlocks() {
    const auto blocks = BlockRows();
    for (std::size_t index = 0; index < blocks.size(); ++index) {
      const BlockRow& row = blocks[index];
      // The running index, from 0, goes into the name, so moving a row within the table changes
      // the numbers in the block names.
      auto r = NewRecord(row.type, EGrade::White, row.type, FormatText(row.name(), static_cast<std::int32_t>(index)));
      SetRootTypes(*r, RootBit(ERootItemType::Deploy));
      r->m_iPrice = 50;
      r->m_iStackLimit = 999;
      r->m_ustPickUpCount = 1;
      // Compares enum values, so the stone blocks have to stay together in the enum: a type
      // inserted between these two gets 5000 as well.
      const bool stone = row.type >= EItemType::BrickFloorHD1A1 && row.type <= EItemType::BrickWedgeHD1A1;
      r->m_fHealth = stone ? 5000.f : 1000.f;
      r->m_pFormulaItemTypeList = std::vector<StackItem>{StackItem(EItemType::IronBullion, 1)};
      r->m_sDescription = describe::BuildingBlock(*r);
      if (!Register(std::move(r))) return false;
    }
    return true;
  }

  // The farm's seedlings, plants and harvests: the buildings among them are deployable.
  static bool Farm() {
    for (const FarmRow& row : FarmRows()) {
      auto r = NewRecord(row.type, EGrade::White, row.type, NameOf(row.name));
      if (row.kind != FarmKind::Harvest) SetRootTypes(*r, RootBit(ERootItemType::Deploy));
      r->m_eSubTypeOrProduct = row.product;
      r->m_fMakeTime = row.makeTime;
      r->m_fHealth = row.health;
      r->m_iPrice = row.price;
      r->m_iStackLimit = row.stackLimit;
      r->m_iSpace = row.space;
      r->m_ustPickUpCount = 1;
      if (!Register(std::move(r))) return false;
    }
    return true;
  }

  const ItemInitialTable& table_;
};

}  // namespace

// The presets start without values from here and get them in RegisterItems. The empty record is
// made here but not registered.
ItemInitialTable::ItemInitialTable()
    : m_pPresetA(ComplexParam::Create()),
      m_pPresetB(ComplexParam::Create()),
      m_pPresetC(ComplexParam::Create()),
      m_pEmptyItemInitial(std::make_shared<const ItemInitial>()) {}

void ItemInitialTable::RegisterItems() {
  // Set before the walk, because building a row already attaches the preset it names.
  m_pPresetA->m_fAnimationSpeed = 0.47f;
  m_pPresetB->m_fAnimationSpeed = 0.7f;
  m_pPresetC->m_fAnimationSpeed = 0.3f;
  Builder builder(*this);
  for (const OrderRow& entry : RegistrationOrder()) {
    if (!builder.Build(entry)) {
      eng::Log::Error("Item table: the build stopped at ", EnumName(entry.type));
      // Returning here also skips the farm and the final pass, so ranges stay plain and pick-up
      // counts of 0 stay 0.
      return;
    }
  }
  // A farm failure is only logged, and the final pass still runs over what was registered.
  if (!builder.BuildFarm()) eng::Log::Error("Item table: the farm's records could not be registered");
  FinishItemRegistry();
}

}  // namespace hw
