// The interface's own cost per frame for a catalog-sized tree (a scroll view of 600 item buttons
// in a grid, plus a toolbar): layout, a pointer move with its ray cast, and painting into a
// painter that only counts, so the figure is the tree's work without the GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

using namespace engine;

namespace {

class CountingPainter : public UiPainter {
 public:
  long calls = 0;
  void FillRect(const UiRect&, Color, float) override { ++calls; }
  void StrokeRect(const UiRect&, Color, float, float) override { ++calls; }
  void FillCircle(Vec2, float, Color) override { ++calls; }
  void Line(Vec2, Vec2, Color, float) override { ++calls; }
  void Image(const UiTexture&, const UiRect&, Color, float) override { ++calls; }
  void Text(Vec2, std::string_view, const TextStyle&, Color) override { ++calls; }
  // Clip changes stay out of the count, so the reported figure covers drawing calls only.
  void PushClip(const UiRect&) override {}
  void PopClip() override {}
};

void BuildCatalog(UiCanvas& canvas, int items) {
  canvas.SetScreenSize({2400, 1080});
  auto* side = canvas.Add<UiPanel>();
  side->anchorMin = {0, 0};
  side->anchorMax = {0, 1};
  side->size = {420, 0};
  auto* view = side->Add<UiScrollView>();
  view->Stretch(8, 8, 8, 8);
  auto& grid = view->content().SetLayout<UiGridLayout>();
  grid.cellSize = {120, 120};
  grid.fitContent = true;
  for (int i = 0; i < items; ++i) view->content().Add<UiButton>("<b>Item</b> " + std::to_string(i));
  auto* bar = canvas.Add<UiPanel>();
  bar->SetAnchored({0.5f, 1}, {0, -10}, {900, 64});
  bar->SetLayout<UiHorizontalLayout>().expandChildren = true;
  for (int i = 0; i < 8; ++i) bar->Add<UiButton>("Tool");
  auto* status = canvas.Add<UiText>("<b>Paused</b> <color=#ffcc00>slow motion</color>");
  status->SetAnchored({1, 0}, {-10, 10}, {300, 40});
}

void BM_UiFrame(benchmark::State& state) {
  UiCanvas canvas;
  BuildCatalog(canvas, static_cast<int>(state.range(0)));
  CountingPainter painter;
  float x = 0;
  for (auto _ : state) {
    canvas.Update(1 / 60.0f);
    // Steps 3 a frame and returns to 0 once past 400, so x runs 0, 3, ... 402. Scaled by 1.5
    // below, the pointer moves 4.5 at a time up to 603, beyond the side panel's width of 420, so
    // the ray cast doesn't meet the same spot each frame.
    x = x > 400 ? 0 : x + 3;
    canvas.Pointer({-1, PointerPhase::Move, {x * 1.5f, 500}, 0, false});
    canvas.Paint(painter);
  }
  // The painter is never reset, so its count spans the whole run and is divided by the iterations
  // to give an average frame.
  state.counters["paint_calls_per_frame"] =
      benchmark::Counter(static_cast<double>(painter.calls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiFrame)->Arg(100)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  UiCanvas canvas;
  BuildCatalog(canvas, 600);
  // No Update runs in this benchmark, so the tree is laid out once here, before timing; the loop
  // then measures ray casts against a layout that stays put.
  canvas.Layout();
  float y = 0;
  for (auto _ : state) {
    // Walks down the screen in steps of 7 and restarts after 1001, staying within its height of
    // 1080. The fixed x of 200 is less than the side panel's width of 420.
    y = y > 1000 ? 0 : y + 7;
    benchmark::DoNotOptimize(canvas.Raycast({200, y}));
  }
}
BENCHMARK(BM_UiRaycast);

}  // namespace

BENCHMARK_MAIN();
