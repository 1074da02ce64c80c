#pragma once
// The consent panel shown at the first start (and again from the lobby). Accepting stores the
// consent and completes the start-up; declining quits.

#include "engine/core/component.h"

namespace hw {

class PrivacyPolicyPanel : public eng::Component {
 public:
  // Set when the panel is opened again from the lobby, so that accepting does not reload it.
  static inline bool m_bIgnoreSend = false;

  // Completes the start-up when the loading component still exists, then loads the lobby
  // (or, with m_bIgnoreSend, clears the flag and loads nothing).
  static void PrivacyPolicyConfirm();
  // The panel's answers.
  static void OnYes();
  static void OnNo();

  // Whether the panel is showing (the headless runner asks on the terminal meanwhile).
  static bool IsShown() { return s_shown; }
  static void Show() { s_shown = true; }
  static void Hide() { s_shown = false; }

 private:
  static inline bool s_shown = false;
};

}  // namespace hw
