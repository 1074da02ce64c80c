#pragma once
// An object shown only from a quality level upward. It joins the settings' list when it is
// created and leaves it when it is destroyed; the settings switch it when a level is applied.

#include <cstdint>

#include "engine/core/component.h"

namespace eng {
class FieldTable;
}

namespace hw {

class QualityLevelActive : public eng::Component {
 public:
  std::int32_t m_iQualityLevel = 0;  // the lowest level at which the object is shown

  void OnCreate() override;
  void OnDestroy() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
