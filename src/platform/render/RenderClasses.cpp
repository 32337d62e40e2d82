/*
 * Calls StaticClass() on the drawing components one after another, with the Renderer base ahead of
 * ParticleSystem, which derives from it.
 */
#include "platform/render/RenderClasses.h"

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderClasses() {
  Renderer::StaticClass();
  SpriteRenderer::StaticClass();
  SpriteMask::StaticClass();
  LineRenderer::StaticClass();
  ParticleSystem::StaticClass();
  Camera::StaticClass();
}

}  // namespace engine
