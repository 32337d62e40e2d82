#pragma once

namespace engine {
class Scene;
}

namespace sandbox {
// The play scene: the default map (floor, walls, backdrop), the world object, the camera rig,
// notifications, dialogs, the status bar and an empty pause menu. The same scene runs in a
// window and headless.
void BuildPlayScene(engine::Scene& scene);
// The view the game opens on, for the screen's size: a person about a sixth of its height, the
// floor clear above the tool bar. Needs the interface's screen size set.
void PlaceDefaultView(engine::Scene& scene);
// Every class the play scene is made of, for the component registry.
void RegisterPlaySceneClasses();
}  // namespace sandbox
