// The UI's per-frame work over 1,000 widgets: world rectangles after a move and when nothing
// moved, the end-of-frame layout pass, and the raycast behind "pointer over UI"; beside a
// baseline that computes the same rectangles from flat arrays.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"

namespace {

using eng::Vector2;
using namespace eng::ui;

constexpr int kColumns = 10;
constexpr int kRows = 100;  // 1,000 widgets

// Ten column panels, each a vertical layout group of 100 images, under one root panel.
struct Scene {
  eng::Engine engine;
  RectTransform* root = nullptr;
  std::vector<RectTransform*> widgets;

  Scene() {
    eng::GameObject& canvas = CreateCanvas(engine, "Canvas");
    eng::GameObject& rootObject = CreateUIObject(canvas, "Root", Vector2(0.f), Vector2(1800.f, 1000.f));
    root = rootObject.GetComponent<RectTransform>();
    for (int c = 0; c < kColumns; ++c) {
      eng::GameObject& column =
          CreateUIObject(rootObject, "Column", Vector2(-810.f + 180.f * static_cast<float>(c), 0.f), Vector2(170.f, 1000.f));
      column.AddComponent<LayoutGroup>()->SetSpacing(2.f);
      for (int r = 0; r < kRows; ++r) widgets.push_back(&CreateImage(column, "Cell", Vector2(0.f), Vector2(160.f, 8.f)).rectTransform());
    }
    EventSystem::Of(engine).UpdateLayout();
  }
};

void BM_WorldRectsAfterTheRootMoved(benchmark::State& state) {
  Scene s;
  float x = 0.f;
  for (auto _ : state) {
    x = x == 0.f ? 1.f : 0.f;
    s.root->SetAnchoredPosition({x, 0.f});
    float sum = 0.f;
    for (const RectTransform* w : s.widgets) sum += w->worldRect().min.x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.widgets.size()));
}
BENCHMARK(BM_WorldRectsAfterTheRootMoved);

void BM_WorldRectsUnchanged(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    float sum = 0.f;
    for (const RectTransform* w : s.widgets) sum += w->worldRect().min.x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.widgets.size()));
}
BENCHMARK(BM_WorldRectsUnchanged);

// The same three-level rectangles (root, column, cell) from flat arrays: the floor of the work.
void BM_BaselineFlatRects(benchmark::State& state) {
  struct Node {
    int parent;
    Vector2 anchor, position, size, pivot;
  };
  std::vector<Node> nodes;
  nodes.push_back({-1, {0.5f, 0.5f}, {0.f, 0.f}, {1800.f, 1000.f}, {0.5f, 0.5f}});
  for (int c = 0; c < kColumns; ++c) {
    const int column = static_cast<int>(nodes.size());
    nodes.push_back({0, {0.5f, 0.5f}, {-810.f + 180.f * static_cast<float>(c), 0.f}, {170.f, 1000.f}, {0.5f, 0.5f}});
    for (int r = 0; r < kRows; ++r)
      nodes.push_back({column, {0.f, 1.f}, {0.f, -10.f * static_cast<float>(r)}, {160.f, 8.f}, {0.f, 1.f}});
  }
  std::vector<Vector2> origin(nodes.size());
  float x = 0.f;
  for (auto _ : state) {
    x = x == 0.f ? 1.f : 0.f;
    nodes[0].position.x = x;
    float sum = 0.f;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const Node& n = nodes[i];
      const Vector2 parentOrigin = n.parent < 0 ? Vector2(960.f, 540.f) : origin[static_cast<std::size_t>(n.parent)];
      const Vector2 parentSize = n.parent < 0 ? Vector2(1920.f, 1080.f) : nodes[static_cast<std::size_t>(n.parent)].size;
      const Vector2 parentPivot = n.parent < 0 ? Vector2(0.5f) : nodes[static_cast<std::size_t>(n.parent)].pivot;
      origin[i] = parentOrigin + (-parentPivot * parentSize + n.anchor * parentSize) + n.position;
      sum += origin[i].x - n.pivot.x * n.size.x;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kColumns * kRows));
}
BENCHMARK(BM_BaselineFlatRects);

// What every frame's end costs when nothing changed: ten groups of 100 arranged again.
void BM_EndOfFrameLayoutUnchanged(benchmark::State& state) {
  Scene s;
  EventSystem& events = EventSystem::Of(s.engine);
  for (auto _ : state) events.UpdateLayout();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.widgets.size()));
}
BENCHMARK(BM_EndOfFrameLayoutUnchanged);

// "Pointer over UI" over 1,000 widgets, on a widget and on empty screen.
void BM_RaycastTop(benchmark::State& state) {
  Scene s;
  EventSystem& events = EventSystem::Of(s.engine);
  const Vector2 at = state.range(0) ? s.widgets[350]->worldRect().center() : Vector2(5.f, 5.f);
  for (auto _ : state) benchmark::DoNotOptimize(events.RaycastTop(at).graphic);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.widgets.size()));
}
BENCHMARK(BM_RaycastTop)->Arg(1)->Arg(0);

}  // namespace
