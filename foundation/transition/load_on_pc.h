#pragma once
// A desktop scene list's entry: the scene it names. It does nothing by itself.

#include <string>

#include "engine/core/component.h"

namespace eng {
class FieldTable;
}

namespace hw {

class LoadOnPC : public eng::Component {
 public:
  std::string m_sSceneName;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
