#pragma once
// Base of every wire: a joint from the object it sits on to another body (or to a point in the
// world), drawn as a line on a child object "Wire". It keeps the line in step with the joint
// every frame, cuts and breaks, and remembers the joint's settings (anchors, break force,
// material by name) as members, so that a wire whose members were restored from a snapshot
// builds its joint and line again on start, or when told "OnAfterDeserialise".
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/PhysicalBehaviour.h"
#include "platform/ComponentClass.h"
#include "platform/Math.h"

namespace engine {
class EdgeCollider2D;
class GameObject;
class Joint2D;
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

class WireBehaviour : public engine::Component {
  SANDBOX_COMPONENT(WireBehaviour)
 public:
  static constexpr engine::Color DefaultColor{4.0f / 255, 5.0f / 255, 17.0f / 255, 1};

  engine::Handle<engine::LineRenderer> lineRenderer;
  engine::Handle<engine::Joint2D> untypedJoint;
  engine::Handle<engine::GameObject> lineChild;
  engine::Handle<PhysicalBehaviour> physicalBehaviour;
  engine::Handle<PhysicalBehaviour> otherPhysicalBehaviour;
  std::vector<engine::Vec3> vertices;
  std::shared_ptr<engine::Material> WireMaterial;
  float WireWidth = 0.05f;
  engine::Color WireColor = DefaultColor;
  std::string WireMaterialName;
  bool shouldIgnoreUpdate = false;
  bool usedToHaveConnectedBody = false;
  engine::Handle<engine::EdgeCollider2D> collider;
  bool mouseOverlapCached = false;
  engine::Vec2 currentConnectedAnchor{};
  engine::Vec2 currentAnchor{};
  float currentBreakingForce = std::numeric_limits<float>::infinity();
  bool IsMouseInside = false;

  // The joint, whatever its kind; null until the wire is built or once it is gone.
  virtual engine::Joint2D* joint() const = 0;
  virtual int GetVertexCount() const { return 16; }
  virtual void Slice();
  virtual void JointBroken() {}
  virtual void Tick() {}
  virtual void Created() {}
  // The name the kind's material is kept under, and the one a rebuilt wire falls back to when
  // its saved name is not a wire material.
  virtual const char* DefaultMaterialName() const = 0;

  // Builds the wire now if it is not built yet (fresh from a tool, or restored from members).
  // The start-up calls it; so does "OnAfterDeserialise" for a wire restored after its start.
  void Build();
  bool isBuilt() const { return built_; }
  // The drawn points this frame (vertex count + 1 of them).
  const std::vector<engine::Vec3>& points() const { return vertices; }
  // The start object's root and the far end's root; the far end is null for a wire to the world.
  engine::GameObject* FarObject() const;
  // Removes the wire now, joint and line with it (the context menu's delete, undo).
  void Remove();

  // Wire material resources live with the other render materials, under this folder.
  static constexpr const char* MaterialFolder = "Shaders/Wires/";
  static std::shared_ptr<engine::Material> LoadWireMaterial(const std::string& name);
  static bool IsWireMaterialName(const std::string& name);

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override { Tick(); }
  void OnDestroyed() override;
  void OnJointBroken(engine::Joint2D& joint);
  void OnAfterDeserialise();

 protected:
  // The kind's joint: records its settings on a fresh wire, or makes it from them on a rebuild.
  virtual void RecordJoint() = 0;
  virtual bool RebuildJoint() = 0;
  // Fills vertices for this frame.
  virtual void UpdatePoints() = 0;
  engine::Vec2 WorldToRootLocal(engine::Vec2 world) const;
  engine::Vec2 RootLocalToWorld(engine::Vec2 local) const;
  engine::Rigidbody2D* OtherBody() const;
  // The body of otherPhysicalBehaviour, the one a rebuilt joint connects to.
  engine::Rigidbody2D* OtherEndBody() const;
  void RefreshCollider();

 private:
  void Initialise();
  void CheckMouseInput();
  bool built_ = false;
};

}  // namespace game
