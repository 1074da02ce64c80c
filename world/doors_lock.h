#pragma once
// A quest's door: its wings stay fixed while the quest object is hidden and swing freely from the
// first frame it is shown.

#include <vector>

#include "engine/core/handle.h"
#include "world/quest_objects.h"

namespace eng {
class FieldTable;
class Rigidbody;
}  // namespace eng

namespace hw {

class DoorsLock : public QuestActiveGo {
 public:
  // The wings kinematic, then the quest object's wake (filed under its quest and hidden).
  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);

  std::vector<eng::Handle<eng::Rigidbody>> m_pRigidbodyArray;

 private:
  void SetKinematic(bool kinematic);
};

}  // namespace hw
