#pragma once
// The selection look of a sprite, baked once per picture: a bright rim just inside its edge (and
// along the picture's own border, so sprites that fill their square get one too) over a faint
// wash. Drawn with a one-tap tint shader, an outline costs what the sprite costs, where working
// the rim out per pixel took thirteen texture reads.
#include <memory>

#include "platform/render/Image.h"

namespace engine {

class Sprite;

// White, with the rim's strength in alpha; same size as the source.
Image BakeOutline(const Image& source);
// The outline of a sprite: the same rect, pivot and scale over its baked picture. Cached while
// the source lives; null for null.
std::shared_ptr<Sprite> OutlineOf(const std::shared_ptr<Sprite>& sprite);

}  // namespace engine
