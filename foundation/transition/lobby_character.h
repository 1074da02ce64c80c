#pragma once
// One display slot of the lobby: which character stands where, holding what. A type name that
// is not empty overrides the enumeration value beside it (content names types by their names).

#include <memory>
#include <string>

#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "engine/core/handle.h"

namespace eng {
class Asset;
class GameObject;
}  // namespace eng

namespace hw {

struct LobbyCharacter {
  ECharacterType m_eCharacterType{};
  std::string m_sCharacterType;
  EItemType m_eItemType = EItemType::None;
  std::string m_sItemType;
  eng::Handle<eng::GameObject> m_pTransfrom;  // where the character stands
  // An animation set to apply to the character, or none.
  std::shared_ptr<const eng::Asset> m_pRuntimeAnimatorController;
};

}  // namespace hw
