// The windowed loop: world first, then overlays, then the picture is shown; it stops when told.
#include "platform/render/FrameLoop.h"
#include "platform/render/RenderFixture.h"

using namespace engine;

namespace {
// Notes the frame in which the scene drew, so the overlay can check it came after.
class DrawProbe : public Component {
  SANDBOX_COMPONENT(DrawProbe)
 public:
  long drawnFrame = -1;
  void OnBeforeDraw() override { drawnFrame = time().frameCount; }
};
SANDBOX_DEFINE_COMPONENT(DrawProbe)
void DrawProbe::Describe(ClassBuilder<DrawProbe>&) {}
}  // namespace

class FrameLoop : public enginetest::RenderFixture {};

TEST_F(FrameLoop, RunsTheSceneThenTheOverlaysEachFrameUntilTold) {
  auto* probe = scene->CreateObject("Probe")->AddComponent<DrawProbe>();
  std::vector<long> overlaySaw;
  Window::ListenerId id = window->AddOverlay([&] { overlaySaw.push_back(probe->drawnFrame); });
  LoopOptions o;
  o.maxFrames = 3;
  EXPECT_EQ(RunWindowed(*scene, *window, o), 3);
  EXPECT_EQ(scene->time().frameCount, 3);
  EXPECT_EQ(overlaySaw, (std::vector<long>{0, 1, 2}));

  window->RemoveOverlay(id);
  int seen = 0;
  o.maxFrames = 0;
  o.afterFrame = [&](int frame) {
    seen = frame;
    return frame < 2;
  };
  EXPECT_EQ(RunWindowed(*scene, *window, o), 2);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(overlaySaw.size(), 3u);

  window->RequestQuit();
  EXPECT_EQ(RunWindowed(*scene, *window, {}), 0);
}
