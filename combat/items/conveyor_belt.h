#pragma once
// A conveyor belt: a deployed building that takes goods one at a time out of the building at
// its input end (skipping what that building needs for its own product), carries them 2 m in
// 8 s, two seconds apart, and hands them into the building or belt at its output end.

#include <cstddef>
#include <vector>

#include "combat/items/build.h"

namespace hw {

class ConveyorBelt : public Build {
 public:
  static constexpr float kSpeed = 0.25f;
  static constexpr float kTravelSeconds = 8.f;
  static constexpr float kSpacingSeconds = 2.f;
  static constexpr float kLinkSqrReach = 4.f;
  static constexpr std::size_t kRoomCount = 4;
  static constexpr float kRoomTime = 6.f;

  // Fewer than four carried, or the fourth has travelled more than two seconds.
  static bool HasRoom(const std::vector<float>& times);

  void DoDeploy() override;
  void OnPush() override;
  void OnUpdate() override;
  // Both lists lose the entry.
  void RemoveItem(std::size_t index);
  void RemoveItem(Item& item);
  // The belt's frame: move, hand over at the end, and on its interval take in one good and
  // look for the buildings at its ends.
  void Step(float deltaTime);

  eng::Vector3 m_vInputPos{0.f};
  eng::Vector3 m_vOutputPos{0.f};
  std::vector<eng::Handle<Item>> m_pConveyItemList;
  std::vector<float> m_pConveyTimeList;
  eng::Vector3 m_vConveyVelocity{0.f};
  eng::Handle<Build> m_pInputBuild;
  eng::Handle<Build> m_pOutputBuild;

 private:
  void Carry(Item& item);
  void HandOver(Build& output);
  // The deployed building nearest to `at` within reach; belts count as outputs whatever their
  // slots, inputs need goods.
  Build* FindLink(const eng::Vector3& at, const Build* other, bool forOutput) const;
  bool TakeIn(Build& input);
};

class ConveyorBeltStraight : public ConveyorBelt {};
class ConveyorBeltTurn : public ConveyorBelt {};

}  // namespace hw
