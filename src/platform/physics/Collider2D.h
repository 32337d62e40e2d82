#pragma once
// Base of the colliders. A collider attaches to the nearest Rigidbody2D on its object or its
// parents, with its own placement relative to that body; with none it is static, on a body of
// its own. Scale (mirroring included) is baked into the shapes, so a scale change rebuilds them.
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct ShapeList;

struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

class Collider2D : public Component {
  SANDBOX_COMPONENT(Collider2D)
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& m);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);

  Rigidbody2D* attachedRigidbody() const { return body_; }
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // The point of this collider nearest to a world point (the point itself when inside).
  Vec2 ClosestPoint(Vec2 worldPoint) const;
  // Rebuilds the shapes from the current members and placement.
  void Rebuild();
  // Contacts are filtered again (after a layer change of the object, say).
  void Refilter();
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void OnEnable() override;
  void OnDisable() override;

  // Fills the shapes in the given placement (collider space -> body space, scale included).
  virtual void BuildShapes(ShapeList& out, const Affine2& toBody) const;

 protected:
  // Subclasses call this after changing their geometry members.
  void GeometryChanged() { Rebuild(); }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Attach();      // finds the body and creates the fixtures
  void Release();     // destroys the fixtures (and the own static body)
  void CreateFixtures();
  bool SoundShapesFor(const Affine2& placement, ShapeList& shapes) const;
  void MakeFixtures(const Affine2& placement, const ShapeList& shapes);
  void DestroyFixtures();
  Affine2 PlacementOnBody(b2Body* body) const;
  bool PlacementChanged() const;
  void UpdateFilter();

  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
  Vec2 offset_;

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* body_ = nullptr;   // attached body, null when static
  b2Body* b2body_ = nullptr;      // the body the fixtures are on
  bool ownBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  float placement_[6] = {1, 0, 0, 1, 0, 0};  // the placement the fixtures were built with
  uint32_t syncedVersion_ = 0;
  size_t staticIndex_ = static_cast<size_t>(-1);
  int ignoreCount_ = 0;
  uint32_t ignoreGroup_ = 0;  // 0: none (see PhysicsWorld::IgnoreCollisionsAmong)
};

}  // namespace engine
