/*
 * Each test begins with the body classes registered, the stat counters cleared, the scene's random
 * source seeded and a static floor laid, so runs repeat and body counts start afresh. Tests then
 * spawn people from templates, look limbs up by object name and advance the scene in seconds.
 */
#pragma once
// A floor, the world object and people made from the content's templates.
#include <gtest/gtest.h>

#include <string>

#include "bodies/BodiesClasses.h"
#include "bodies/CirculationBehaviour.h"
#include "bodies/LimbBehaviour.h"
#include "bodies/LimbStatusBehaviour.h"
#include "bodies/PersonBehaviour.h"
#include "physics/PhysicsTestWorld.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ContextMenuOptionComponent.h"
#include "world/Messages.h"
#include "world/StatManager.h"

class PersonFixture : public testing::Test {
 protected:
  void SetUp() override {
    game::RegisterBodiesClasses();
    game::StatManager::Reset();
    world.scene.random().Seed(1234);
    world.scene.MakeActive();
    // Forty wide about x = 0, so anyone spawned beyond 20 either way misses it.
    floor = world.Box({.at = {0, -0.5f}, .body = engine::RigidbodyType2D::Static, .size = {40, 1}}, "Floor");
  }

  // A person whose feet rest on the floor (the floor's top is y = 0).
  game::PersonBehaviour* Spawn(const std::string& which = "Human", engine::Vec2 at = {0, 1.05f}) {
    std::string error;
    const engine::Template* t = engine::Resources::LoadTemplate("Prefabs/People/" + which, &error);
    EXPECT_NE(t, nullptr) << error;
    // EXPECT_NE records a failure but carries on, so without this return the null template would
    // be dereferenced below. Callers get null back.
    if (!t) return nullptr;
    engine::GameObject* go = world.scene.Instantiate(*t, engine::Vec3(at.x, at.y, 0), 0);
    return go ? go->GetComponent<game::PersonBehaviour>() : nullptr;
  }

  static game::LimbBehaviour* Limb(game::PersonBehaviour* p, const std::string& name) {
    engine::GameObject* go = p->gameObject().FindChild(name);
    // Null both when no child has that name and when the child is not a limb.
    return go ? go->GetComponent<game::LimbBehaviour>() : nullptr;
  }

  void RunSeconds(double s) { world.scene.RunSeconds(s); }

  testing_support::PhysicsTestWorld world;
  game::PhysicalBehaviour* floor = nullptr;
};
