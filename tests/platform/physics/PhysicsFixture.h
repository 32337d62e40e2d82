/*
 * Gives the physics tests a fresh scene for each test, with gravity-driven boxes, fixed ground and
 * a component that records contact, trigger and joint reports. A test places objects, usually adds
 * a Recorder to one of them, calls Steps to let the scene run, and then reads the counters or asks
 * the world directly.
 */
#pragma once
// A scene with one physics step per frame and helpers to drop bodies and listen to reports.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Counts every report it is given and keeps the last one.
class Recorder : public Component {
  SANDBOX_COMPONENT(Recorder)
 public:
  int begins = 0, stays = 0, ends = 0;
  int triggerBegins = 0, triggerStays = 0, triggerEnds = 0;
  int jointsBroken = 0;
  Collision first, last;
  Collider2D* lastTrigger = nullptr;
  std::function<void(const Collision&)> onBegin;
  void OnContactBegin(const Collision& c) {
    // The count is tested before it is raised, so only the very first contact is kept here.
    if (begins++ == 0) first = c;
    last = c;
    // Called after the counters and copies are updated, so the hook already sees this contact in
    // them.
    if (onBegin) onBegin(c);
  }
  void OnContactStay(const Collision& c) {
    ++stays;
    last = c;
  }
  void OnContactEnd(const Collision& c) {
    ++ends;
    last = c;
  }
  void OnTriggerBegin(Collider2D& c) {
    ++triggerBegins;
    lastTrigger = &c;
  }
  void OnTriggerStay(Collider2D&) { ++triggerStays; }
  void OnTriggerEnd(Collider2D&) { ++triggerEnds; }
  void OnJointBroken(Joint2D&) { ++jointsBroken; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component classes are registered before any test adds one of them.
    RegisterPhysicsClasses();
    // Must match the frame length passed in Steps; equal values are what make one frame exactly
    // one physics step.
    scene.time().fixedDeltaTime = 0.02f;
    world = &scene.System<PhysicsWorld>();
  }
  void Steps(int n) { scene.RunFrames(n, 0.02); }

  // Has no Rigidbody2D, so it stays put. The default centre and size put its top at y = 0.
  GameObject* Ground(Vec2 at = {0, -0.5f}, Vec2 size = {20, 1}, int layer = 0) {
    GameObject* g = scene.CreateObject("Ground");
    g->layer = layer;
    g->transform().SetPosition(Vec3(at.x, at.y, 0));
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
  }
  GameObject* Box(Vec2 at, float mass = 1, Vec2 size = {1, 1}, int layer = 0) {
    GameObject* b = scene.CreateObject("Box");
    b->layer = layer;
    b->transform().SetPosition(Vec3(at.x, at.y, 0));
    b->AddComponent<BoxCollider2D>()->SetSize(size);
    b->AddComponent<Rigidbody2D>()->SetMass(mass);
    return b;
  }

  Scene scene;
  PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
