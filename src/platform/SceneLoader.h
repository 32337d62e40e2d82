#pragma once
// Asks the program to replace the running scene with another one, by name. The program's loop
// builds the new scene between frames (our scenes are built in code and take well under a
// frame), then drops the old one; the old scene keeps running until then, so a loading page
// can show the progress.
#include <string>
#include <string_view>

namespace engine {

class SceneLoader {
 public:
  // Starts loading; a second request while one is pending replaces it.
  static void LoadAsync(std::string_view sceneName);
  // What the loop takes: the pending name (empty when none), cleared by Take.
  static std::string Take();
  static bool pending();
  // 0 while a request waits, 1 once the loop has taken it (and when nothing was asked).
  static float progress();
  static bool isDone() { return progress() >= 1; }
  // Asks the program to end after this frame (the quit button).
  static void RequestQuit();
  static bool quitRequested();
  static void ClearQuit();
};

}  // namespace engine
