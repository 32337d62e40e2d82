/*
 * Records one pending scene name and a quit flag in function-local statics; nothing happens here
 * until a caller polls for the request and collects it with Take.
 */
#include "platform/SceneLoader.h"

namespace engine {

namespace {
std::string& pendingName() {
  static std::string name;
  return name;
}
bool& waiting() {
  static bool w = false;
  return w;
}
bool& quit() {
  static bool q = false;
  return q;
}
}  // namespace

void SceneLoader::RequestQuit() { quit() = true; }
bool SceneLoader::quitRequested() { return quit(); }
void SceneLoader::ClearQuit() { quit() = false; }

void SceneLoader::LoadAsync(std::string_view sceneName) {
  pendingName() = sceneName;
  waiting() = true;
}

std::string SceneLoader::Take() {
  std::string name = std::move(pendingName());
  // The standard leaves a moved-from string's content unspecified, so it is emptied explicitly.
  pendingName().clear();
  waiting() = false;
  return name;
}

bool SceneLoader::pending() { return waiting(); }

float SceneLoader::progress() { return waiting() ? 0.0f : 1.0f; }

}  // namespace engine
