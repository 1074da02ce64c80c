#pragma once
// The tree's fingers: tasks that press, hold or release one button of their own role, or cast
// one magic, through the same operations the player's HUD calls. What a button does is the
// role's business; these only decide when, and guard against pressing A or B twice.
//
// Unless said otherwise a task acts in its start step, sets its result there and ends on its
// first tick (the base tick returns the result).

#include <cstdint>

#include "ai/frame/base_action.h"
#include "data/enums/magics.h"

namespace hw {

// Presses A unless the role already holds it, then marks it held; succeeds either way.
class TouchDownA : public BaseAction {
 public:
  void OnStart() override;
};

// Presses B unless the role already holds it, then marks it held; succeeds either way.
class TouchDownB : public BaseAction {
 public:
  void OnStart() override;
};

// Presses one button, unguarded, and succeeds.
class TouchDownButton : public BaseAction {
 public:
  void OnStart() override;

 protected:
  virtual void Press(Role& role) = 0;
};

#define HW_TOUCH_DOWN_BUTTON(Name)        \
  class Name : public TouchDownButton {  \
   protected:                            \
    void Press(Role& role) override;     \
  }
HW_TOUCH_DOWN_BUTTON(TouchDownC);
HW_TOUCH_DOWN_BUTTON(TouchDownD);
HW_TOUCH_DOWN_BUTTON(TouchDownE);
HW_TOUCH_DOWN_BUTTON(TouchDownJ);
HW_TOUCH_DOWN_BUTTON(TouchDownK);
HW_TOUCH_DOWN_BUTTON(TouchDownN);
// Scan, pick up everything and use the nearest prop, as the treasure-box panel's pick-all does.
HW_TOUCH_DOWN_BUTTON(TouchDownPickAll);
// The release of B, unguarded.
HW_TOUCH_DOWN_BUTTON(TouchUpB);
#undef HW_TOUCH_DOWN_BUTTON

// A tap of A: pressed as TouchDownA, then released at once.
class TouchDownUpA : public BaseAction {
 public:
  void OnStart() override;
};

// Releases A when the role holds it; fails, calling nothing, when it does not.
class TouchUpA : public BaseAction {
 public:
  void OnStart() override;
};

// The emotion button. The press draws the emotion itself, so the index range is not used.
class TouchDownM : public TouchDownButton {
 public:
  static void Describe(eng::bt::ParamTable& t);
  std::int32_t m_iMinIndex = 0, m_iMaxIndex = 0;

 protected:
  void Press(Role& role) override;
};

// The emotion button with the index from a shared variable (kept, not used by the press).
class TouchDownMShareValue : public TouchDownButton {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedInt Index{0};
  std::int32_t m_iIndex = -1;

 protected:
  void Press(Role& role) override;
};

// Casts one magic, checking only that no held charge of A is in progress. A role that does not
// hold the magic casts nothing and fails: the cast state would start without a magic behind it.
class TouchDownMagic : public BaseAction {
 public:
  // The tree file names the magic in "m_sSkillGroup"; a name that is no magic fails the load.
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  EMagicType m_eSkillGroup = EMagicType::None;

 protected:
  void Cast();
};

// Casts one magic when the role's full check passes (cool-down, control, silence, mount, unit
// limit, press-A state), silently.
class TouchDownWithCheckMagic : public TouchDownMagic {
 public:
  void OnStart() override;
};

// Holds a button for a random time: pressed at the start, held on every tick, released at the
// end, also when the tree aborts it.
class PressedButtonBase : public RandomDurationAction {
 protected:
  // Draws the hold time and sets its end; answers the role to press, or none.
  Role* BeginHold();
};

// Holds A. While A is held the tree ticks in every frame, so the hold runs once a frame as under
// a player's finger.
class PressedA : public PressedButtonBase {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

// Holds B. The tree keeps its own interval, so the hold runs on its ticks only and may last up
// to one interval beyond the drawn time.
class PressedB : public PressedButtonBase {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

// Registers the button tasks with the tree runtime.
void RegisterButtonTasks();

}  // namespace hw
