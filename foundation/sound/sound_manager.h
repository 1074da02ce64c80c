#pragma once
// Interface and world sounds. Only the mute flag exists so far; the start-up sets it from the
// stored "MuteSound".

#include "foundation/singleton.h"

namespace hw {

class SoundManager : public SingletonComponent<SoundManager> {
 public:
  static inline bool m_bMuteSound = false;
};

}  // namespace hw
