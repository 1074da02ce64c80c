#pragma once
// The formation moves: a taker of a formation command keeps its place behind or beside the
// leader, the first character of the match's record of the command. The place is an offset in
// the leader's frame, worked out once per command (or when the leader died, from the shortened
// record), and the calculator keeps the destination at the leader's position plus the offset
// turned by the leader's rotation: the current one for single file, the one of the moment of
// the command for the other shapes. The leader itself fails the move and may not run for a
// while; so does a taker without a live leader.

#include <cstdint>
#include <vector>

#include "ai/actions/move_actions.h"
#include "data/enums/squad_commands.h"

namespace hw {

class Character;

class FormationMove : public MoveAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  void SetDestination() override;

  // The offset of the character at `index` of the record (−1: not in it); sets the kept
  // rotation where the shape keeps one.
  virtual eng::Vector3 CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) = 0;

  eng::Vector3 m_vPos{0.f};
  float m_fSpace = 0.5f;
  std::int32_t m_iCommandIndex = -1;  // not used
  eng::Handle<Character> m_pLeader;
  eng::Quaternion m_vRotation{1.f, 0.f, 0.f, 0.f};

 protected:
  virtual ECommandType FormationCommand() const = 0;
  // Single file turns with the leader at every calculation.
  virtual bool FollowsLeaderRotation() const { return false; }
  // Whether the shape's offset at `index` is its leader's own spot, where the player's team
  // puts the player's offset instead.
  eng::Vector3 WithPlayerRule(const std::vector<eng::Handle<Character>>& list, int index,
                              eng::Vector3 (*offset)(float space, int count, int index)) const;

 private:
  bool m_bHadLeader = false;
};

class MoveToLeaderOne : public FormationMove {
 public:
  eng::Vector3 CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) override;

 protected:
  ECommandType FormationCommand() const override { return ECommandType::Line; }
  bool FollowsLeaderRotation() const override { return true; }
};

class MoveToLeaderLine : public FormationMove {
 public:
  eng::Vector3 CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) override;

 protected:
  ECommandType FormationCommand() const override { return ECommandType::Line; }
};

class MoveToLeaderSquare : public FormationMove {
 public:
  MoveToLeaderSquare() { m_fSpace = 0.8f; }
  eng::Vector3 CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) override;

 protected:
  ECommandType FormationCommand() const override { return ECommandType::Square; }
};

class MoveToLeaderVFormation : public FormationMove {
 public:
  MoveToLeaderVFormation() { m_fSpace = 1.f; }
  eng::Vector3 CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) override;

 protected:
  ECommandType FormationCommand() const override { return ECommandType::VFormation; }
};

void RegisterFormationMoves();

}  // namespace hw
