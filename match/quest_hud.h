#pragma once
// What the quests show on the HUD: the quest text with its object, and the quest mark with its
// distance text and screen anchor. The HUD implements it and sets the instance when it wakes;
// unset, the scene has no HUD and the quests show nothing.

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hw {

class QuestHud {
 public:
  static QuestHud* Current() { return s_pInstance; }
  static void SetCurrent(QuestHud* hud) { s_pInstance = hud; }

  // Shows or hides the quest text's object (change-only).
  virtual void ActiveQuestTextGo(bool active) = 0;
  // The text the HUD shows now, as cached when it was last written.
  virtual const std::string& QuestText() const = 0;
  // Caches the text and writes it into the widget.
  virtual void SetQuestText(std::string_view text) = 0;
  // Shows or hides the quest mark (change-only).
  virtual void ActiveQuestMark(bool active) = 0;
  virtual void SetQuestMarkText(std::string_view text) = 0;
  // The mark's anchor in viewport units; setting one sets anchor minimum and maximum alike.
  virtual eng::Vector2 QuestMarkAnchor() const = 0;
  virtual void SetQuestMarkAnchor(eng::Vector2 anchor) = 0;

 protected:
  ~QuestHud() = default;

 private:
  static inline QuestHud* s_pInstance = nullptr;
};

}  // namespace hw
