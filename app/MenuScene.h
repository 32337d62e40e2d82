#pragma once

namespace engine {
class Scene;
}

namespace sandbox {
// The title scene: the map list beside the play button, settings, the tutorial and quit, over
// a view of the first map. Choosing a map and pressing play (or a double tap on it) loads the
// game scene.
void BuildMenuScene(engine::Scene& scene);
// The scenes by name, as the loading asks for them: "Menu" or "Game" (the play scene).
// False for a name that is neither.
bool BuildSceneNamed(engine::Scene& scene, const char* name);
}  // namespace sandbox
