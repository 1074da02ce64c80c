#pragma once
// The prop table: the behaviour records of the prop types, in the static state's prop dictionary
// (StaticInfo::m_pPropInitialData), built once at start-up after the item table. The types of
// one group share one record object. Types without a record (the quarries, the trees) have no
// behaviour: a prop of such a type is inert.

#include <memory>

#include "data/enums/props.h"
#include "foundation/ordered_dict.h"
#include "foundation/singleton.h"

namespace hw {

class PropInitial;

using PropDict = OrderedDict<EPropType, std::shared_ptr<PropInitial>>;

class PropInitialTable : public Singleton<PropInitialTable> {
 public:
  // Built once: a second call adds nothing (logged) and answers false.
  bool RegisterRigidbodyProps();
  // The same records into the given dictionary (the runner).
  static void BuildProps(PropDict& into);
  // The record of a type; none when the type has none.
  static std::shared_ptr<const PropInitial> Find(EPropType type);

 private:
  friend class Singleton<PropInitialTable>;
  PropInitialTable() = default;
};

}  // namespace hw
