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
// Interface text is never drawn smaller than this many pixels per point of the display (the
// smallest text is 13 units: item labels).
inline constexpr float kSmallestTextPixels = 11;
inline constexpr float kSmallestFontSize = 13;
// Scales the interface's smallest size by the display's density (pixels per point).
void SetInterfaceDensity(engine::Scene& scene, float pixelsPerPoint);
// Whether the scenes built from now on write their log into the data folder's Logs when they
// end (the game's own window does; tests and scripts do not).
void SetDiskLogEnabled(bool on);
bool DiskLogEnabled();
// Every class the play scene is made of, for the component registry.
void RegisterPlaySceneClasses();
}  // namespace sandbox
