/*
 * Builds attack parameter records and attaches them to items, refusing a second record under a key
 * already held.
 */
#include "data/complex_param.h"

#include "data/item_initial.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"

namespace hw {

ForceParam& ForceParam::AppendTo(ComplexParam& owner, float delay, const eng::Vector3& forceDir,
                                 EComplexMotionType type) {
  if (!owner.m_pForceParamList) owner.m_pForceParamList.emplace();
  return owner.m_pForceParamList->emplace_back(ForceParam{delay, forceDir, type});
}

std::shared_ptr<ComplexParam> ComplexParam::Create() { return std::make_shared<ComplexParam>(); }

std::shared_ptr<ComplexParam> ComplexParam::Create(ItemInitial& item, EMagicType key) {
  auto p = Create();
  // The result is dropped: on a key the item already holds, the caller still gets a record, one
  // that the item does not list.
  p->AddToItem(item, key);
  return p;
}

bool ComplexParam::AddToItem(ItemInitial& item, EMagicType key) {
  // Locking fails for a record no shared pointer owns, such as one on the stack.
  std::shared_ptr<ComplexParam> self = weak_from_this().lock();
  if (!self) {
    eng::Log::Error("ComplexParam: a record not made by Create cannot be attached to ",
                    EnumName(item.m_eItemType));
    return false;
  }
  if (!item.m_pComplexParamDict) item.m_pComplexParamDict.emplace();
  if (!item.m_pComplexParamDict->Add(key, std::move(self))) {
    eng::Log::Error("ComplexParam: ", EnumName(item.m_eItemType), " already holds a parameter under key ",
                    static_cast<std::int32_t>(key));
    return false;
  }
  // The unsigned cast turns negative keys into huge numbers, so -1 is not counted.
  if (static_cast<std::uint32_t>(key) < 8u) ++item.m_iDirectionCount;
  return true;
}

}  // namespace hw
