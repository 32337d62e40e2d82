/*
 * Draws the main camera into an image and can save it as PNG. A missing camera shows up as an
 * empty image, which WriteScreenshot() turns into a logged error.
 */
#include "platform/render/Screenshot.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace engine {

Image RenderSceneToImage(Scene& scene, int width, int height) {
  RenderSystem& rs = scene.System<RenderSystem>();
  Camera* cam = rs.mainCamera();
  if (!cam) return {};
  // One size of zero or less replaces both, so 800 by 0 gives the full screen size.
  if (width <= 0 || height <= 0) {
    width = rs.screenWidth();
    height = rs.screenHeight();
  }
  return cam->RenderToImage(width, height);
}

bool WriteScreenshot(Scene& scene, const std::filesystem::path& file, std::string* error) {
  Image img = RenderSceneToImage(scene);
  std::string why;
  if (img.empty()) why = "no camera to take a screenshot with";
  else if (img.SavePng(file, &why)) {
    Log::Info("Screenshot written to " + file.string());
    return true;
  }
  Log::Error("Screenshot failed: " + why);
  if (error) *error = why;
  return false;
}

}  // namespace engine
