#pragma once
// A scene with a world object, and boxes that carry a physical object of a plain material.
#include "physics/PhysicalBehaviour.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Global.h"

namespace testing_support {

inline const game::PhysicalProperties& PlainMaterial() {
  static game::PhysicalProperties p;
  return p;
}

// Every class the content's templates name, and the layer names they use.
inline void RegisterEverything() {
  static bool done = [] {
    engine::RegisterPhysicsClasses();
    engine::RegisterRenderClasses();
    engine::RegisterAudioClasses();
    game::RegisterWorldClasses();
    game::RegisterPhysicsGameClasses();
    return engine::CollisionMatrix::Load();
  }();
  (void)done;
}

struct PhysicsTestWorld {
  PhysicsTestWorld() { RegisterEverything(); }
  engine::Scene scene;
  game::Global* global = scene.CreateObject("World")->AddComponent<game::Global>();

  struct BoxShape {
    engine::Vec2 at{};
    float mass = 1;
    engine::RigidbodyType2D body = engine::RigidbodyType2D::Dynamic;
    engine::Vec3 scale{1, 1, 1};
    bool withBody = true;
    engine::Vec2 size{1, 1};
  };

  // Not yet set up: members may be changed before the next frame.
  game::PhysicalBehaviour* Box(const BoxShape& box, const char* name = "box") {
    engine::GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(box.at);
    go->transform().SetLocalScale(box.scale);
    go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::WhiteSquare();
    if (box.withBody) {
      auto* rb = go->AddComponent<engine::Rigidbody2D>();
      rb->SetBodyType(box.body);
      rb->SetMass(box.mass);
    }
    go->AddComponent<engine::BoxCollider2D>()->SetSize(box.size);
    auto* p = go->AddComponent<game::PhysicalBehaviour>();
    p->Properties = &PlainMaterial();
    p->SpawnSpawnParticles = false;
    return p;
  }
  game::PhysicalBehaviour* Box() { return Box(BoxShape{}); }
};

}  // namespace testing_support
