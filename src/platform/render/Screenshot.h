#pragma once
// Pictures of what the main camera sees, for screenshots, thumbnails and scenario checks.
#include <filesystem>
#include <string>

#include "platform/render/Image.h"

namespace engine {

class Scene;

// Draws the scene's main camera into an image of the given size (0: the screen's size).
// Empty when the scene has no camera.
Image RenderSceneToImage(Scene& scene, int width = 0, int height = 0);
// Writes the view as PNG. False (and error filled) when there is no camera or no file.
bool WriteScreenshot(Scene& scene, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
