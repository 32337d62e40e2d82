/*
 * Fills a scene with a fixed still life of sprites, a sagging wire and a spark emitter under one
 * camera. Place makes each sprite object, and BuildDemoScene supplies the hand-set positions,
 * which depend on each other. Nothing built here is given a physics body, so the crates and balls
 * stay where they are put.
 */
#include "DemoScene.h"

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"

namespace sandbox {

using namespace engine;

namespace {
// Returns the renderer so that a caller can change what the parameters leave out, such as the flip
// or the colour. Within the "Default" layer the callers use order -1 for earth, 0 for ground, 2
// for crates and 3 for balls.
SpriteRenderer* Place(Scene& scene, const char* name, const char* sprite, Vec2 at, Vec2 scale, float rotation,
                      const char* layer, int order = 0) {
  GameObject* go = scene.CreateObject(name);
  go->transform().SetPosition(at);
  go->transform().SetRotation(rotation);
  go->transform().SetLocalScale({scale.x, scale.y, 1});
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Load(sprite);
  sr->sortingLayer = layer;
  sr->sortingOrder = order;
  return sr;
}
}  // namespace

void BuildDemoScene(Scene& scene) {
  RegisterRenderClasses();
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().SetPosition(Vec3{0, 1.5f, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // The sky's height scale of 9.2 is just over twice this 4.5, and both are centred on y 1.5, so a
  // change here needs the sky changed too.
  cam->orthographicSize = 4.5f;
  cam->backgroundColor = {0.16f, 0.33f, 0.58f, 1};

  // The sky is a 4 x 128 pixel gradient stretched over the whole view.
  Place(scene, "Sky", "Sprites/Demo/Sky", {0, 1.5f}, {800, 9.2f}, 0, "Background");
  // Makes 21 columns one unit apart. The cast is needed because braces refuse an int variable
  // where a float is wanted.
  for (int i = -10; i <= 10; ++i) {
    Place(scene, "Ground", "Sprites/Demo/Ground", {static_cast<float>(i), -2.0f}, {1, 1}, 0, "Default", 0);
    Place(scene, "Earth", "Sprites/Demo/Ground", {static_cast<float>(i), -3.0f}, {1, 1}, 0, "Default", -1)->flipY = true;
  }
  // Things on the ground have their centre half their scale above y -1.5: -1.0 for scale 1, -0.75
  // for 1.5 and -1.1 for 0.8.
  Place(scene, "Crate", "Sprites/Demo/Crate", {-3.5f, -1.0f}, {1, 1}, 0, "Default", 2);
  Place(scene, "Crate", "Sprites/Demo/Crate", {-2.4f, -1.0f}, {1, 1}, 0, "Default", 2);
  // The tilted crate sits midway between the two below: (-3.5 - 2.4) / 2 = -2.95.
  Place(scene, "Crate", "Sprites/Demo/Crate", {-2.95f, 0.0f}, {1, 1}, 8, "Default", 2);
  Place(scene, "Big crate", "Sprites/Demo/Crate", {4.2f, -0.75f}, {1.5f, 1.5f}, 0, "Default", 2);
  Place(scene, "Ball", "Sprites/Demo/Ball", {2.2f, -1.1f}, {0.8f, 0.8f}, 0, "Default", 3);
  // The big crate's top is at -0.75 + 0.75 = 0, so a ball of scale 0.6 rests on it at y 0.3.
  Place(scene, "Ball", "Sprites/Demo/Ball", {4.2f, 0.3f}, {0.6f, 0.6f}, 0, "Default", 3)->color = {1, 0.85f, 0.35f, 1};

  // A wire from the stacked crates to the big one, sagging a little.
  GameObject* wire = scene.CreateObject("Wire");
  auto* line = wire->AddComponent<LineRenderer>();
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.0f;
    // The term t * (1 - t) * 4 is 0 at both ends and 1 in the middle, so the ends stay fixed and
    // the sag peaks at 0.9. At i = 8 the point is (0.325, 0.1 - 0.9 = -0.8).
    line->points.push_back({mathf::LerpUnclamped(-2.95f, 3.6f, t), mathf::LerpUnclamped(0.2f, 0.0f, t) - 0.9f * t * (1 - t) * 4});
  }
  line->SetWidth(0.06f);
  line->startColor = {1, 0.85f, 0.2f, 1};
  line->endColor = {1, 0.5f, 0.1f, 1};
  line->sortingLayer = "Foreground";

  // Sparks from the ground.
  GameObject* fountain = scene.CreateObject("Sparks");
  fountain->transform().SetPosition(Vec2{0.6f, -1.5f});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->simulationSpace = SimulationSpace::World;
  ps->shape = ParticleShape::Cone;
  ps->shapeRadius = 0.1f;
  ps->shapeAngle = 18;
  ps->rateOverTime = 90;
  ps->bursts = {{0, 40, 1, 0}};
  ps->startSpeed = MinMax(3.5f, 6.0f);
  ps->startLifetime = MinMax(0.8f, 1.4f);
  ps->startSize = MinMax(0.1f, 0.25f);
  ps->startColor = MinMaxColor({1, 0.9f, 0.3f, 1}, {1, 0.45f, 0.1f, 1});
  ps->gravityModifier = 0.8f;
  ps->endAlphaFactor = 0;
  ps->endSizeFactor = 0.4f;
  ps->sortingLayer = "Foreground";
  ps->randomSeed = 12345;
}

}  // namespace sandbox
