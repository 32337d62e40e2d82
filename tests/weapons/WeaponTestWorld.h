/*
 * Gives the weapon tests their shared world and a component that logs the messages sent to a
 * target. A test builds a WeaponWorld, places boxes with Target and weapons with Spawn or Gun,
 * runs the scene and then queries the recorders with Of.
 */
#pragma once
// A weightless world with the weapon classes, boxes of chosen materials that record what
// reaches them, and the content's guns and explosives.
#include <string>
#include <vector>

#include "physics/PhysicsTestWorld.h"
#include "platform/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapons/FirearmBehaviour.h"
#include "weapons/WeaponClasses.h"
#include "world/Messages.h"

namespace testing_support {

// Everything weapons send to an object, in order of arrival.
class HitRecorder : public engine::Component {
  SANDBOX_COMPONENT(HitRecorder)
 public:
  // Only the fields that belong to the message are filled; the rest stay empty or zero, so a Break
  // entry has a velocity and no force.
  struct Entry {
    std::string message;
    game::Shot shot;
    float force = 0;
    engine::Vec2 velocity{};
    double time = 0;
  };
  std::vector<Entry> entries;
  // Returns copies, so a result stays usable when later messages make the list grow.
  std::vector<Entry> Of(const std::string& message) const {
    std::vector<Entry> out;
    for (auto& e : entries)
      if (e.message == message) out.push_back(e);
    return out;
  }
  void OnShot(const game::Shot& s) { entries.push_back({"Shot", s, 0, {}, scene().time().time}); }
  void OnExitShot(const game::Shot& s) { entries.push_back({"ExitShot", s, 0, {}, scene().time().time}); }
  void OnFragmentHit(float f) { entries.push_back({"OnFragmentHit", {}, f, {}, scene().time().time}); }
  void OnBreak(engine::Vec2 v) { entries.push_back({"Break", {}, 0, v, scene().time().time}); }
  void OnDecal(const game::DecalInstruction& d) {
    // A decal borrows the Shot structure to carry its position and size.
    entries.push_back({"Decal", game::Shot({}, d.globalPosition(), d.size()), 0, {}, scene().time().time});
  }
};

inline game::PhysicalProperties Material(float softness, float brittleness = 0) {
  game::PhysicalProperties p;
  p.Softness = softness;
  p.Brittleness = brittleness;
  return p;
}

struct WeaponWorld : PhysicsTestWorld {
  WeaponWorld() {
    // Must come before any template is spawned, since templates refer to components by class name.
    game::RegisterWeaponClasses();
    physics().SetGravity({0, 0});
  }
  engine::PhysicsWorld& physics() { return scene.System<engine::PhysicsWorld>(); }

  // A box that records what reaches it; static unless given a mass.
  HitRecorder* Target(engine::Vec2 at, engine::Vec2 size, const game::PhysicalProperties* material,
                      float mass = 0, const char* name = "target") {
    BoxShape box;
    box.at = at;
    box.size = size;
    // A mass of 0 selects a static body; the 1 is then only a filler.
    box.mass = mass > 0 ? mass : 1;
    box.body = mass > 0 ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static;
    game::PhysicalBehaviour* p = Box(box, name);
    // The material is passed by address, so it should outlive the world.
    p->Properties = material;
    p->gameObject().layer = engine::Layers::NameToLayer("Objects");
    return p->gameObject().AddComponent<HitRecorder>();
  }

  // Returns null when no template is found, which callers are expected to check.
  engine::GameObject* Spawn(const std::string& path, engine::Vec2 at, float rotation = 0) {
    const engine::Template* t = engine::Resources::LoadTemplate(path);
    if (!t) return nullptr;
    return scene.Instantiate(*t, {at.x, at.y, 0}, rotation);
  }

  game::FirearmBehaviour* Gun(const std::string& path, engine::Vec2 at, float rotation = 0) {
    engine::GameObject* go = Spawn(path, at, rotation);
    return go ? go->GetComponent<game::FirearmBehaviour>() : nullptr;
  }

  // Objects already marked for destruction may still be among the roots, so they are left out.
  int CountRoots(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* r : scene.roots())
      if (r->name == name && !r->IsBeingDestroyed()) ++n;
    return n;
  }
};

}  // namespace testing_support
