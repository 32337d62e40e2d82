#pragma once
// Placement of an object: local position (3-vector), rotation about z in degrees and signed
// local scale, composed down the hierarchy as a 2D affine matrix.
#include <cstdint>

#include "platform/Math.h"

namespace engine {

class GameObject;

// Row-major 2x3 affine matrix: [a c tx; b d ty].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 Vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform;

// A parent's placement as seen from below (the inverse of its world matrix, its world rotation
// and depth), kept by a caller that writes world poses under the same parent over and over: the
// physics write-back of a body on a moving object's child. It stands as long as the parent and
// its version do.
struct ParentFrame {
  const Transform* parent = nullptr;
  uint32_t version = 0;
  Affine2 inverse;
  float rotation = 0, z = 0;
  void Forget() { parent = nullptr; }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  Transform& root();
  int childCount() const;
  Transform& GetChild(int i) const;
  // Keeps the world placement by default, as re-parenting in the editor does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  float rotation() const;  // world z rotation in degrees, not wrapped
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p) { SetPosition(Vec3(p.x, p.y, position().z)); }
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vec3 p, float degrees);
  // The same, with the parent's placement taken from `frame` while it stands (and kept there
  // when it did not). Returns the transform's new version.
  uint32_t SetPositionAndRotation(Vec3 p, float degrees, ParentFrame& frame);

  Vec2 right() const { return Vec2(1, 0).Rotated(rotation()); }
  Vec2 up() const { return Vec2(0, 1).Rotated(rotation()); }

  // Points use the whole matrix (scale included); directions only the rotation; vectors
  // rotation and scale but not translation.
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Point(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Point(world); }
  Vec2 TransformDirection(Vec2 local) const { return local.Rotated(rotation()); }
  Vec2 InverseTransformDirection(Vec2 world) const { return world.Rotated(-rotation()); }
  Vec2 TransformVector(Vec2 local) const { return WorldMatrix().Vector(local); }
  Vec2 InverseTransformVector(Vec2 world) const { return WorldMatrix().Inverse().Vector(world); }

  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;

  // Changes whenever this transform or one of its ancestors changes, so systems that mirror
  // transforms (bodies, renderers) can tell a move by code from their own write-back. Each
  // transform counts its own changes and the version is the sum along the ancestors, so a move
  // costs one increment however many descendants the object has.
  uint32_t version() const;
  bool IsChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  void Touch() {
    ++version_;
    localDirty_ = true;
  }  // this and, through the sum, every descendant
  // After a change of parent: the version moves on by one from what it was before.
  void Rebase(uint32_t before);
  void FrameFromBelow(ParentFrame& frame, uint32_t version) const;

  // The version first, beside the owner: the sync with physics reads these for every body.
  GameObject& owner_;
  uint32_t version_ = 1;
  mutable bool localDirty_ = true;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Affine2 local_;  // the local matrix, made again after a change
};

}  // namespace engine
