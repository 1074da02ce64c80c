#pragma once
// The gameplay tip on a loading text.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

namespace eng {
class FieldTable;
}
namespace eng::ui {
class Text;
}

namespace hw {

// A random tip on the object's text at its first frame, replaced once by another after m_fTime
// seconds of game time. A player with fewer matches than m_iMatchCount gets the guide tips. Tips
// draw from a generator of their own (seeded by the frame they start in), so that a loading screen
// never changes what the engine's seed makes of the match that follows.
class Tips : public eng::Component {
 public:
  std::vector<std::string> m_sTipList, m_sTipGuideList;
  std::vector<std::string> m_sTipListEn, m_sTipGuideListEn;  // kept empty
  eng::Handle<eng::ui::Text> m_pText;
  float m_fTime = 4.f;
  std::int32_t m_iMatchCount = -1;

  void OnStart() override;
  eng::Routine TipsChange();
  eng::Routine TipsGuideChange();

  static void Reflect(eng::FieldTable& t);

 private:
  void ShowRandom(const std::vector<std::string>& list);
  eng::Random random_;
};

}  // namespace hw
