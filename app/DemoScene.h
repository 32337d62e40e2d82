#pragma once

namespace engine {
class Scene;
}

namespace sandbox {
// A small scene to look at until the play scene exists: sky, ground, crates, a ball, a wire
// and a fountain of sparks.
void BuildDemoScene(engine::Scene& scene);
}  // namespace sandbox
