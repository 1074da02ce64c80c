#pragma once
// The component of the start scene that brings the game up: it applies the stored sound mute,
// picks the device language, silences the log, and then either asks for consent to the privacy
// policy or, when consent was given earlier, completes the start-up at once.

#include <functional>

#include "foundation/singleton.h"

namespace hw {

class Loading : public SingletonComponent<Loading> {
 public:
  // The start step.
  void OnStart() override;
  // The ordered initialisation of every table and manager; once per process.
  void LoadingComplete();

  // The consent panel lives with the platform services, above the foundation; the game's wiring
  // binds these to it: showing the panel, and the panel's completion step that a stored consent
  // calls directly.
  static inline std::function<void()> s_showPrivacyPolicy;
  static inline std::function<void()> s_privacyPolicyConfirm;
};

}  // namespace hw
