#pragma once
// An occlusion portal: a doorway that hides what lies behind it while closed. Nothing is drawn
// headless, so the portal only keeps its open flag (the state a renderer would cull by).

#include "engine/core/component.h"

namespace eng {

class FieldTable;

class OcclusionPortal final : public Component {
 public:
  bool open = true;

  // Content field: open.
  static void Reflect(FieldTable& t);
};

}  // namespace eng
