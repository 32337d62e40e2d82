#pragma once
// The clocks of a scene. deltaTime reads the fixed step length while physics steps run, the
// scaled frame time otherwise.

namespace engine {

struct Time {
  float timeScale = 1.0f;
  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;    // scaled, smoothed over recent frames
  float fixedDeltaTime = 0.02f; // scaled seconds per physics step
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;              // scaled seconds since start
  double fixedTime = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;
  long frameCount = 0;
  bool inPhysicsStep = false;
  // How far drawing is between the last physics step and the next (0..1), for interpolation.
  float interpolation = 0;
};

}  // namespace engine
